#pragma once
// A body the physics moves; a kinematic body is left where the game puts it.
#include <glm/glm.hpp>

#include "game/platform/engine/Component.h"

namespace platform {

class RigidBody : public Component {
public:
    bool isKinematic = false;
    glm::vec3 velocity{0.0f};
};

}  // namespace platform
