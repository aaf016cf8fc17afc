#pragma once
// Position and rotation of a scene object, relative to its parent, with world-space views.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace platform {

class SceneObject;

// World axes: X right, Y up, Z forward; a positive turn about Y swings forward toward +X.
class Transform {
public:
    explicit Transform(SceneObject& owner) : owner_(owner) {}

    glm::vec3 localPosition{0.0f};
    glm::quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale{1.0f};

    glm::vec3 position() const;
    void setPosition(const glm::vec3& world);
    glm::quat rotation() const;
    void setRotation(const glm::quat& world);

    glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }

    // Turns the object about its own axes by Euler angles in degrees (z, then x, then y).
    void rotate(const glm::vec3& eulerDegrees);
    // Turns the object about a world axis through a world point, position and rotation both.
    void rotateAround(const glm::vec3& point, const glm::vec3& axis, float degrees);

    glm::mat4 localToWorld() const;

private:
    Transform* parentTransform() const;
    SceneObject& owner_;
};

// A quaternion from Euler angles in degrees, applied z first, then x, then y.
glm::quat eulerDegrees(const glm::vec3& degrees);

}  // namespace platform
