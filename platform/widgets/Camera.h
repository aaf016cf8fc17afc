#pragma once
// A view into the scene; the scene names its main camera.
#include <glm/glm.hpp>

#include "platform/engine/Component.h"

namespace platform {

class Camera : public Component {
public:
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClip = 0.3f;
    float farClip = 2000.0f;
    glm::vec3 clearColor{0.5f, 0.7f, 0.9f};
};

}  // namespace platform
