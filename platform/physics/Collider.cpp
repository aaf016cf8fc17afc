/*
 * Enters a collision volume into the scene's physics world while its component is enabled, and
 * turns its local settings into a world-space shape. The shape is computed afresh from a pose on
 * each call, so callers can also ask for it at a pose the object does not have yet.
 */
#include "platform/physics/Collider.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Scene.h"
#include "platform/physics/PhysicsWorld.h"

namespace platform {

// A scene being torn down deletes components without onDisable, so leave the world here too.
Collider::~Collider() {
    if (world_) world_->remove(*this);
}

void Collider::onEnable() { scene().physics().add(*this); }

void Collider::onDisable() {
    if (world_) world_->remove(*this);
}

WorldShape Collider::worldShape() const { return worldShape(worldPose(sceneObject())); }

WorldShape Collider::worldShape(const Pose& pose) const {
    WorldShape out;
    // The local centre is scaled and rotated with the object before its position is added.
    out.center = pose.position + pose.rotation * (pose.scale * center);
    if (shape == Shape::Sphere) {
        const glm::vec3 scale = glm::abs(pose.scale);
        out.kind = WorldShape::Kind::Sphere;
        // A radius of 0.5 under scale (1, 3, 2) becomes 1.5; taking absolute values lets mirrored
        // scales work too.
        out.radius = std::abs(radius) * std::max({scale.x, scale.y, scale.z});
    } else {
        out.kind = WorldShape::Kind::Box;
        out.axes = glm::mat3_cast(pose.rotation);
        out.half = 0.5f * glm::abs(size * pose.scale);
    }
    return out;
}

}  // namespace platform
