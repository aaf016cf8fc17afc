#pragma once
// Textures and materials are scene-owned render data; a texture here is a named colour pattern
// that the renderer turns into pixels.
#include <glm/glm.hpp>
#include <string>

namespace platform {

struct Texture {
    int id = -1;
    std::string name;
    glm::vec3 color{1.0f};
    std::string pattern = "plain";  // "plain", "stripes", "flames", "camo", ...
};

struct Material {
    std::string name;
    const Texture* mainTexture = nullptr;
    glm::vec4 tint{1.0f};
};

}  // namespace platform
