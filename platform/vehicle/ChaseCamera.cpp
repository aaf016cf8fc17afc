/*
 * Places a camera behind and above a target and turns it toward a point over the target's origin.
 * Both the jump in snap and the easing in lateUpdate start from wantedPosition, and each computes
 * the rotation from the position just set, so the aim fits where the camera now stands.
 */
#include "platform/vehicle/ChaseCamera.h"

#include <cmath>

#include "platform/engine/SceneObject.h"
#include "platform/services/Time.h"

namespace platform {

void ChaseCamera::setTarget(SceneObject* target) {
    target_ = target;
    // Set before snap, which reads them through wantedPosition.
    viewDistance_ = distance;
    viewHeight_ = height;
    if (target_) snap();
}

void ChaseCamera::snap() {
    const glm::vec3 position = wantedPosition();
    transform().setPosition(position);
    transform().setRotation(lookRotation(position));
}

void ChaseCamera::setView(float viewDistance, float viewHeight) {
    viewDistance_ = viewDistance;
    viewHeight_ = viewHeight;
}

// Behind the target's heading, flattened so the camera does not pitch with the hull.
glm::vec3 ChaseCamera::wantedPosition() const {
    const Transform& t = target_->transform();
    glm::vec3 back = -t.forward();
    back.y = 0.0f;
    const float length = glm::length(back);
    // A target pointing straight up or down has no flat heading to normalize, so world -Z stands
    // in.
    back = length > 1e-4f ? back / length : glm::vec3(0.0f, 0.0f, -1.0f);
    return t.position() + back * viewDistance_ + glm::vec3(0.0f, viewHeight_, 0.0f);
}

glm::quat ChaseCamera::lookRotation(const glm::vec3& from) const {
    const glm::vec3 aim = target_->transform().position() + glm::vec3(0.0f, lookHeight, 0.0f);
    const glm::vec3 toAim = aim - from;
    const float length = glm::length(toAim);
    if (length < 1e-4f) return transform().rotation();
    return glm::quatLookAtLH(toAim / length, glm::vec3(0.0f, 1.0f, 0.0f));
}

void ChaseCamera::lateUpdate() {
    if (!target_) return;
    const glm::vec3 wanted = wantedPosition();
    const glm::vec3 current = transform().position();
    // Tested before the time step, so a teleport is followed even while time is frozen.
    if (glm::length(wanted - current) > snapDistance) {
        snap();
        return;
    }
    const float dt = time().deltaTime();
    if (!(dt > 0.0f)) return;
    // With sharpness 5 and dt 0.02 this closes 1 - exp(-0.1), about 9.5% of the gap; two steps of
    // 0.01 leave the same remainder.
    const float follow = 1.0f - std::exp(-followSharpness * dt);
    const float turn = 1.0f - std::exp(-turnSharpness * dt);
    const glm::vec3 position = current + (wanted - current) * follow;
    transform().setPosition(position);
    transform().setRotation(glm::slerp(transform().rotation(), lookRotation(position), turn));
}

}  // namespace platform
