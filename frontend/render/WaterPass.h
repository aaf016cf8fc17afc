#pragma once
// The animated water surface: a grid centred ahead of the camera, fine near it and coarse
// toward the horizon, lifted by waves in the vertex shader, with the jet skis' wakes as foam
// from a map painted on the CPU. The grid is one triangle strip without indices: the software
// rasteriser's indexed path costs far more per vertex. Needs a current GL context.
#include <epoxy/gl.h>

#include <array>
#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "frontend/render/FrameView.h"
#include "frontend/render/ShaderSources.h"
#include "frontend/render/WakeFoamMap.h"

namespace frontend {

class GlObjects;
class WakeTrails;

// The water's noise texture, made on first use (from any thread) and kept for the process.
const std::vector<std::uint8_t>& tilingNoise();

class WaterPass {
public:
    static constexpr int kHalfCells = 56;     // cells from the centre to an edge
    static constexpr int kFineCells = 28;     // of which this many are fine
    static constexpr float kFineCell = 0.5f;  // metres
    static constexpr float kGrowth = 1.25f;   // each coarse cell this much larger than the last

    explicit WaterPass(GlObjects& gl) : gl_(gl) {}
    bool init(std::string* error);
    void buildAllPrograms();  // the lamp-lit one init leaves for a scene that needs it
    int draw(const FrameView& view, const WakeTrails& wakes);

    // Distance from the grid's centre of grid line i (0 at the centre, kHalfCells at the edge).
    static float lineOffset(int i);
    // A tiling noise texture the foam and the clouds are broken up with.
    GLuint noiseTexture() const { return noise_; }

private:
    GlObjects& gl_;
    GLuint noise_ = 0;
    GLuint foam_ = 0;
    GLuint vao_ = 0;
    GLuint vertexBuffer_ = 0;
    GLsizei vertexCount_ = 0;
    struct Uniforms {
        GLint viewProj = -1, time = -1, waterLevel = -1, center = -1, foamOrigin = -1, hasFoam = -1, boats = -1;
        GLint boatCount = -1;
    };
    WakeFoamMap foamMap_;
    // The cave's lamp is compiled in only where it shines: a software rasteriser runs every
    // branch for every pixel.
    struct Variant {
        GLuint program = 0;
        LightingUniforms lighting;
        Uniforms uniforms;
    };
    bool buildVariant(bool lamp, std::string* error);
    Variant variants_[2];
    std::array<glm::vec4, shaders::kMaxWakePoints> wake_{};
    std::array<glm::vec4, shaders::kMaxBoats> boats_{};
};

}  // namespace frontend
