/*
 * Joins the scene's physics world on enable and leaves it on disable or destruction, if still
 * registered.
 */
#include "platform/physics/RigidBody.h"

#include "platform/engine/Scene.h"
#include "platform/physics/PhysicsWorld.h"

namespace platform {

RigidBody::~RigidBody() {
    if (world_) world_->remove(*this);
}

void RigidBody::onEnable() { scene().physics().add(*this); }

void RigidBody::onDisable() {
    if (world_) world_->remove(*this);
}

}  // namespace platform
