#pragma once
// A body the physics moves; a kinematic body is left where the game puts it.
// Each fixed step moves a non-kinematic body by its velocity; a solid collider it runs into
// pushes it back out and takes speed off it. Drivers (the jet-ski model) set the velocity.
#include <cstdint>
#include <glm/glm.hpp>

#include "game/platform/engine/Component.h"

namespace platform {

class PhysicsWorld;

class RigidBody : public Component {
public:
    bool isKinematic = false;
    glm::vec3 velocity{0.0f};
    // The body rides the water plane: it never moves up or down, and contacts push it sideways.
    bool keepHeight = false;
    float bounciness = 0.2f;       // share of the speed into a solid that comes back out of it
    float contactFriction = 0.3f;  // share of the speed along a solid lost on each step of contact

    RigidBody() = default;
    ~RigidBody() override;
    void onEnable() override;
    void onDisable() override;

private:
    friend class PhysicsWorld;
    PhysicsWorld* world_ = nullptr;  // set while registered
    glm::vec3 stepStart_{0.0f};      // where the current step found the body
    glm::vec3 pushed_{0.0f};         // how far contacts have moved it in the current step
};

}  // namespace platform
