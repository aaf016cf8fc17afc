#pragma once
// A box or sphere volume on a scene object; triggers report overlaps, solids push back.
// It takes part in the physics while it is enabled and its object is shown. The box follows
// its object's world rotation and scale; a sphere takes the largest scale of the three axes.
// It moves with the nearest RigidBody on its object or above it; without one it is static.
#include <cstdint>
#include <glm/glm.hpp>

#include "platform/engine/Component.h"
#include "platform/physics/PhysicsGeometry.h"

namespace platform {

class PhysicsWorld;
class RigidBody;

class Collider : public Component {
public:
    enum class Shape { Box, Sphere };
    Shape shape = Shape::Box;
    bool isTrigger = false;
    glm::vec3 center{0.0f};
    glm::vec3 size{1.0f};  // box: full extents in the object's local axes
    float radius = 0.5f;   // sphere

    Collider() = default;
    ~Collider() override;
    void onEnable() override;
    void onDisable() override;

    // The volume in world space as the object stands now, or as it would at `objectPose`.
    WorldShape worldShape() const;
    WorldShape worldShape(const Pose& objectPose) const;
    // The body this collider moves with, or null for a static collider.
    RigidBody* attachedBody() const { return body_; }

private:
    friend class PhysicsWorld;
    friend class StaticIndex;
    PhysicsWorld* world_ = nullptr;  // set while registered
    RigidBody* body_ = nullptr;
    std::uint32_t serial_ = 0;                // stable identity of the collider for contact pairs
    std::uint32_t slot_ = 0;                  // its place in the world's list
    std::uint32_t staticSlot_ = 0xffffffffu;  // its place in the static index, while static
};

}  // namespace platform
