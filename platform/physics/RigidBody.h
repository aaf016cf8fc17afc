#pragma once
// A body the physics moves; a kinematic body is left where the game puts it.
// Each fixed step moves a non-kinematic body by its velocity; a solid collider it runs into
// pushes it back out and takes speed off it. Drivers (the jet-ski model) set the velocity.
#include <cstdint>
#include <glm/glm.hpp>
#include <limits>

#include "platform/engine/Component.h"

namespace platform {

class PhysicsWorld;

class RigidBody : public Component {
public:
    bool isKinematic = false;
    glm::vec3 velocity{0.0f};
    // The body rides the water plane: it never moves up or down, and contacts push it sideways.
    bool keepHeight = false;
    float bounciness = 0.2f;  // share of the speed into a solid that comes back out of it
    // Speed along a solid lost per unit of speed taken off into it (a hard knock rubs more off
    // than a graze, and a hull sliding along a bank keeps most of its speed).
    float contactFriction = 0.3f;
    // The bounce never sends the body off a solid faster than this (m/s).
    float maxBounceSpeed = std::numeric_limits<float>::infinity();

    RigidBody() = default;
    ~RigidBody() override;
    void onEnable() override;
    void onDisable() override;

    // Whether a solid pushed the body in the last step, and the sum of the ways out of the
    // solids it met (the way it leaves each surface; zero when not touching).
    bool touchedSolid() const { return touchedSolid_; }
    glm::vec3 solidNormal() const { return solidNormal_; }

private:
    friend class PhysicsWorld;
    PhysicsWorld* world_ = nullptr;  // set while registered
    glm::vec3 stepStart_{0.0f};      // where the current step found the body
    glm::vec3 pushed_{0.0f};         // how far contacts have moved it in the current step
    bool touchedSolid_ = false;
    glm::vec3 solidNormal_{0.0f};
};

}  // namespace platform
