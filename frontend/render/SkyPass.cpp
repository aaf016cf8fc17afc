#include "frontend/render/SkyPass.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <glm/gtc/type_ptr.hpp>
#include <vector>

#include "frontend/render/GlObjects.h"
#include "frontend/render/Shader.h"
#include "frontend/render/ShaderSources.h"
#include "frontend/render/WaterPass.h"

namespace frontend {
namespace {

// The noise and, on top, a third of it at three times the frequency, shifted: whole multiples
// of the tile, so the sum still tiles.
std::vector<std::uint8_t> cloudOctaves(const std::vector<std::uint8_t>& noise, int size) {
    std::vector<std::uint8_t> out(noise.size());
    const int shift = size * 37 / 100;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const int fine = ((3 * y + shift) % size) * size + (3 * x + shift) % size;
            const float value =
                0.65f * noise[static_cast<std::size_t>(y * size + x)] + 0.35f * noise[static_cast<std::size_t>(fine)];
            out[static_cast<std::size_t>(y * size + x)] = static_cast<std::uint8_t>(value + 0.5f);
        }
    }
    return out;
}

}  // namespace

float skyBottom(const glm::mat4& inverse, glm::vec3 cameraPosition) {
    // How far above the camera the far plane is at a point of the screen: linear in x and y.
    auto height = [&](float x, float y) {
        const glm::vec4 far = inverse * glm::vec4(x, y, 1.0f, 1.0f);
        return far.y / far.w - cameraPosition.y;
    };
    const float h0 = height(0.0f, 0.0f);
    const float perX = height(1.0f, 0.0f) - h0, perY = height(0.0f, 1.0f) - h0;
    if (perY <= 1e-4f * (std::abs(h0) + std::abs(perX) + 1.0f)) return -1.0f;  // up is not up the screen
    const float left = -(h0 - perX) / perY, right = -(h0 + perX) / perY;
    constexpr float kMargin = 0.02f;  // a few pixels
    return std::max(std::min(left, right) - kMargin, -1.0f);
}

bool SkyPass::init(std::string* error) {
    program_ = buildProgram(gl_, shaders::kSkyVertex, shaders::kSkyFragment, error);
    if (!program_) return false;
    vao_ = gl_.vertexArray();  // core profile draws need a bound array, even an empty one
    lighting_.locate(program_);
    invViewProj_ = glGetUniformLocation(program_, "uInvViewProj");
    bottom_ = glGetUniformLocation(program_, "uBottom");
    cloudDrift_ = glGetUniformLocation(program_, "uCloudDrift");
    cloudLight_ = glGetUniformLocation(program_, "uCloudLight");
    glUseProgram(program_);
    glUniform1i(glGetUniformLocation(program_, "uClouds"), 0);
    glUseProgram(0);

    constexpr int size = kTilingNoiseSize;
    clouds_ = gl_.texture();
    glBindTexture(GL_TEXTURE_2D, clouds_);
    // No smaller levels: the clouds are magnified wherever they show (they fade out before the
    // horizon, where one pixel would cover several texels), and a filter without levels lets
    // the rasteriser skip working out a level for each pixel.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, size, size, 0, GL_RED, GL_UNSIGNED_BYTE,
                 cloudOctaves(tilingNoise(), size).data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    return true;
}

int SkyPass::draw(const FrameView& view) {
    const glm::mat4 inverse = glm::inverse(view.viewProjection);
    const float bottom = skyBottom(inverse, view.cameraPosition);
    if (bottom >= 1.0f) return 0;  // looking down at the water: no sky in view
    glUseProgram(program_);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, clouds_);
    lighting_.set(view);
    glUniformMatrix4fv(invViewProj_, 1, GL_FALSE, glm::value_ptr(inverse));
    glUniform1f(bottom_, bottom);
    // Drift wraps with the tile, so it keeps its precision however long the game runs.
    const double seconds = view.waveSeconds;
    glUniform2f(cloudDrift_, static_cast<float>(std::fmod(seconds * 0.0006, 1.0)),
                static_cast<float>(std::fmod(seconds * 0.0003, 1.0)));
    const Lighting& l = view.lighting;
    const glm::vec3 cloudLight = l.skyAmbient * l.skyAmbient + l.sunColor * l.sunColor * 0.7f;  // linear
    glUniform3fv(cloudLight_, 1, glm::value_ptr(cloudLight));
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    // The meshes' winding would cull the full-screen triangle: it faces the other way.
    glDisable(GL_CULL_FACE);
    glBindVertexArray(vao_);
    gl_.draws().drawing();
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glEnable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
    return 1;
}

}  // namespace frontend
