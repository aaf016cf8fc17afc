#pragma once
// Draws one of the meshes the renderer generates, with a scene-owned material.
#include <glm/glm.hpp>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Material.h"

namespace platform {

class MeshRenderer : public Component {
public:
    std::string mesh;  // "jetski0", "gate", "coin", "rock", ...
    Material* material = nullptr;
    glm::vec4 color{1.0f};
};

}  // namespace platform
