#include "frontend/render/SkyPass.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <iterator>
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

bool SkyPass::buildVariant(bool sunDisc, std::string* error) {
    Variant& v = variants_[sunDisc ? 1 : 0];
    v.program = buildProgram(gl_, shaders::kSkyVertex, shaders::kSkyFragment, error,
                             sunDisc ? "#define SUN_DISC 1\n" : "#define SUN_DISC 0\n");
    if (!v.program) return false;
    v.lighting.locate(v.program);
    v.skyViewProj = glGetUniformLocation(v.program, "uSkyViewProj");
    v.cloudDrift = glGetUniformLocation(v.program, "uCloudDrift");
    v.cloudLight = glGetUniformLocation(v.program, "uCloudLight");
    glUseProgram(v.program);
    glUniform1i(glGetUniformLocation(v.program, "uClouds"), 0);
    glUseProgram(0);
    return true;
}

bool SkyPass::init(std::string* error) {
    if (!buildVariant(false, error)) return false;

    // Band by band from the horizon up, each a strip around the dome; two repeated vertices
    // join a band to the next with triangles of no area.
    constexpr int kRings = static_cast<int>(std::size(kRingDegrees));
    auto at = [](int ring, int around) {
        const float height = glm::radians(kRingDegrees[ring]);
        const float turn = glm::two_pi<float>() * static_cast<float>(around % kAround) / kAround;
        return glm::vec3(std::cos(height) * std::sin(turn), std::sin(height), std::cos(height) * std::cos(turn));
    };
    std::vector<glm::vec3> vertices;
    vertices.reserve(static_cast<std::size_t>((kRings - 1) * (2 * kAround + 4)));
    for (int ring = 0; ring + 1 < kRings; ++ring) {
        if (ring > 0) vertices.push_back(at(ring + 1, 0));
        for (int around = 0; around <= kAround; ++around) {
            vertices.push_back(at(ring + 1, around));
            vertices.push_back(at(ring, around));
        }
        if (ring + 2 < kRings) vertices.push_back(at(ring, kAround));
    }
    vertexCount_ = static_cast<GLsizei>(vertices.size());
    vao_ = gl_.fixedPoints(glm::value_ptr(vertices[0]), vertices.size(), 3);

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

bool SkyPass::sunDiscInView(const FrameView& view) {
    // The frustum's four sides pass through the camera: a direction more than the disc's
    // radius outside one of them shows none of the disc.
    const float margin = -std::sin(glm::radians(kSunDiscDegrees));
    for (int side = 0; side < 4; ++side) {
        if (glm::dot(glm::vec3(view.frustum[static_cast<std::size_t>(side)]), view.lighting.sunDirection) < margin)
            return false;
    }
    return true;
}

int SkyPass::draw(const FrameView& view) {
    const float bottom = skyBottom(glm::inverse(view.viewProjection), view.cameraPosition);
    if (bottom >= 1.0f) return 0;  // looking down at the water: no sky in view
    std::string error;
    const bool disc = sunDiscInView(view) && (variants_[1].program || buildVariant(true, &error));
    const Variant& v = variants_[disc ? 1 : 0];
    glUseProgram(v.program);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, clouds_);
    v.lighting.set(view);
    // Turned with the camera but not moved: the dome stays around it however far it goes.
    const glm::mat4 skyViewProj = view.projection * glm::mat4(glm::mat3(view.view));
    glUniformMatrix4fv(v.skyViewProj, 1, GL_FALSE, glm::value_ptr(skyViewProj));
    // Drift wraps with the tile, so it keeps its precision however long the game runs.
    const double seconds = view.waveSeconds;
    glUniform2f(v.cloudDrift, static_cast<float>(std::fmod(seconds * 0.0006, 1.0)),
                static_cast<float>(std::fmod(seconds * 0.0003, 1.0)));
    const Lighting& l = view.lighting;
    const glm::vec3 cloudLight = l.skyAmbient * l.skyAmbient + l.sunColor * l.sunColor * 0.7f;  // linear
    glUniform3fv(v.cloudLight, 1, glm::value_ptr(cloudLight));
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    // Seen from inside, the dome's faces would be culled by the meshes' winding.
    glDisable(GL_CULL_FACE);
    glBindVertexArray(vao_);
    gl_.draws().drawing();
    glDrawArrays(GL_TRIANGLE_STRIP, 0, vertexCount_);
    glBindVertexArray(0);
    glEnable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
    return 1;
}

}  // namespace frontend
