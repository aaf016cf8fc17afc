#pragma once
// The light, fog, sky and water colours of a view, chosen by the environment on show: sunny
// forest, dim cave lit by a lamp near the rider, bright hazy sea, or the camera's own clear
// colour when no environment is shown (the menu). Pure CPU. Colours are sRGB.
#include <glm/glm.hpp>

namespace frontend {

enum class Environment { None, Forest, Cave, Sea };

struct Lighting {
    glm::vec3 sunDirection{0.0f, 1.0f, 0.0f};  // toward the sun, unit length
    glm::vec3 sunColor{1.0f};
    glm::vec3 skyAmbient{0.4f};
    glm::vec3 groundAmbient{0.2f};
    glm::vec3 fogColor{0.7f};
    float fogDensity = 0.002f;  // per metre, squared-exponential fog
    bool drawSky = true;
    glm::vec3 skyZenith{0.3f, 0.5f, 0.9f};
    glm::vec3 skyHorizon{0.8f, 0.9f, 1.0f};
    float cloudCover = 0.4f;
    glm::vec3 waterDeep{0.02f, 0.15f, 0.25f};
    glm::vec3 waterShallow{0.05f, 0.4f, 0.45f};
    glm::vec3 lampColor{0.0f};  // a light that travels with the camera's target
    float lampRange = 1.0f;
};

Lighting lightingFor(Environment environment, glm::vec3 clearColor);

}  // namespace frontend
