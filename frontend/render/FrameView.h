#pragma once
// What every 3D pass of a frame shares: the camera, its frustum and the light of the scene;
// setting its uniforms needs a current GL context.
#include <epoxy/gl.h>

#include <array>
#include <glm/glm.hpp>

#include "frontend/render/Lighting.h"

namespace frontend {

struct FrameView {
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
    glm::mat4 viewProjection{1.0f};
    glm::vec3 cameraPosition{0.0f};
    std::array<glm::vec4, 6> frustum{};  // planes, inside where dot(plane, (p, 1)) >= 0
    Lighting lighting;
    glm::vec3 lampPosition{0.0f};
    bool hasWater = false;
    float waterLevel = 0.0f;
    float waveSeconds = 0.0f;  // real time: waves keep rolling while the game is frozen
    // Beyond this distance the fog hides everything and the background is the fog's own
    // colour (no sky behind it), so scenery there need not be drawn.
    float hiddenBeyond = 1e30f;
    float sceneSeconds = 0.0f;

    bool sphereVisible(glm::vec3 center, float radius) const {
        for (const glm::vec4& plane : frustum) {
            if (glm::dot(glm::vec3(plane), center) + plane.w < -radius) return false;
        }
        return true;
    }
};

// The light and fog uniforms every lit program declares, located once after linking so a
// frame never looks a uniform up by name.
class LightingUniforms {
public:
    void locate(GLuint program);
    void set(const FrameView& view) const;  // the program must be in use

private:
    GLint cameraPos_ = -1, sunDir_ = -1, sunColor_ = -1, skyAmbient_ = -1, groundAmbient_ = -1, fogColor_ = -1;
    GLint fogDensity_ = -1, lampPos_ = -1, lampColor_ = -1, lampRange_ = -1, skyZenith_ = -1, skyHorizon_ = -1;
    GLint waterDeep_ = -1, waterShallow_ = -1, drawSky_ = -1, cloudCover_ = -1;
};

}  // namespace frontend
