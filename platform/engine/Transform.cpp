/*
 * Stores a pose relative to the parent and derives world values on demand. Each world getter
 * recurses up through the parents, so nothing is cached or can go stale, and the cost grows with
 * the depth of the tree. The world setters do the reverse: they undo the parent's pose and write
 * the local fields.
 */
#include "platform/engine/Transform.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/engine/SceneObject.h"

namespace platform {

glm::quat eulerDegrees(const glm::vec3& degrees) {
    const glm::vec3 r = glm::radians(degrees);
    const glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
    const glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
    const glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    // The rightmost factor acts first. With (90, 90, 0) the X turn takes +Z to -Y, and the Y turn
    // then leaves it there.
    return qy * qx * qz;
}

Transform* Transform::parentTransform() const {
    SceneObject* parent = owner_.parent();
    return parent ? &parent->transform() : nullptr;
}

glm::vec3 Transform::position() const {
    const Transform* parent = parentTransform();
    if (!parent) return localPosition;
    return glm::vec3(parent->localToWorld() * glm::vec4(localPosition, 1.0f));
}

void Transform::setPosition(const glm::vec3& world) {
    const Transform* parent = parentTransform();
    // Needs a parent matrix that can be inverted, so no scale above the object may be zero. With a
    // parent at (10, 0, 0) scaled by 2, the world point (14, 0, 0) is stored as (2, 0, 0).
    localPosition = parent ? glm::vec3(glm::inverse(parent->localToWorld()) * glm::vec4(world, 1.0f)) : world;
}

glm::quat Transform::rotation() const {
    const Transform* parent = parentTransform();
    return parent ? parent->rotation() * localRotation : localRotation;
}

void Transform::setRotation(const glm::quat& world) {
    const Transform* parent = parentTransform();
    // Normalizing keeps rounding errors from building up when the rotation is read, turned and
    // written back repeatedly.
    localRotation = glm::normalize(parent ? glm::inverse(parent->rotation()) * world : world);
}

void Transform::rotate(const glm::vec3& eulerDegreesStep) {
    // The step is multiplied on the right, which makes it a turn about the object's own axes; on
    // the left it would turn about the parent's.
    localRotation = glm::normalize(localRotation * eulerDegrees(eulerDegreesStep));
}

void Transform::rotateAround(const glm::vec3& point, const glm::vec3& axis, float degrees) {
    // The axis must not be zero, since it is normalized. A 90 degree turn about Y through the
    // origin takes (1, 0, 0) to (0, 0, -1).
    const glm::quat turn = glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
    setPosition(point + turn * (position() - point));
    setRotation(turn * rotation());
}

glm::mat4 Transform::localToWorld() const {
    // Scale acts first, then rotation, then translation, so the offset from the parent is not
    // affected by the object's own scale.
    glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition) * glm::mat4_cast(localRotation) *
                      glm::scale(glm::mat4(1.0f), localScale);
    const Transform* parent = parentTransform();
    return parent ? parent->localToWorld() * local : local;
}

}  // namespace platform
