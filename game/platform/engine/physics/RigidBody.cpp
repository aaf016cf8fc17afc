/*
 * Adds the body to its scene's physics world when enabled; disabling and destruction both remove
 * it while world_ is set.
 */
#include "game/platform/engine/physics/RigidBody.h"

#include "game/platform/engine/core/Scene.h"
#include "game/platform/engine/physics/PhysicsWorld.h"

namespace platform {

RigidBody::~RigidBody() {
    if (world_) world_->remove(*this);
}

void RigidBody::onEnable() { scene().physics().add(*this); }

void RigidBody::onDisable() {
    if (world_) world_->remove(*this);
}

}  // namespace platform
