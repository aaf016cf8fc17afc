#pragma once
// The animated water surface: a flat grid centred on the camera, square rings a few metres
// wide near it and wider toward the horizon, whose waves live in the normals of each pixel,
// with the jet skis' wakes and shadows from a map painted on the CPU. A software rasteriser
// pays for every vertex on one thread and for every small triangle at its pixels, so the grid
// holds only what fog and fades need to follow the distance, in cells about as wide as they
// are far: it is one triangle strip without indices, whose path costs far less per vertex.
// Needs a current GL context.
#include <epoxy/gl.h>

#include <array>
#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "frontend/render/FrameView.h"
#include "frontend/render/ShaderSources.h"
#include "frontend/render/WakeFoamMap.h"
#include "frontend/render/WaveMap.h"

namespace frontend {

class GlObjects;
class WakeTrails;

// Value noise that tiles, kTilingNoiseSize squared bytes: the grain of the foam and the sky's
// clouds. Made on first use (from any thread) and kept for the process.
inline constexpr int kTilingNoiseSize = 256;
const std::vector<std::uint8_t>& tilingNoise();

class WaterPass {
public:
    static constexpr int kRings = 13;         // square rings from the centre to the edge, 1.9 km away
    static constexpr int kFineRings = 2;      // of which this many are fine
    static constexpr float kFineCell = 4.0f;  // metres
    static constexpr float kGrowth = 1.6f;    // each coarse ring this much wider than the last
    // Cells along each side of every ring: a cell is about half as wide as it is far from the
    // centre, so the far water is a few long cells across the screen, not dozens of slivers.
    static constexpr int kSideCells = 4;

    explicit WaterPass(GlObjects& gl) : gl_(gl) {}
    bool init(std::string* error);
    void buildAllPrograms();  // the lamp-lit one init leaves for a scene that needs it
    bool buildNextProgram();  // one of them, false when none is left
    // Before the scene: works this frame's waves out into the wave map's texels on the CPU; it
    // sends GL nothing and leaves `framebuffer`, the scene's, bound. `draw` uploads them.
    void prepare(const FrameView& view, GLuint framebuffer);
    // Returns the draw calls made; `byCells` reads the wakes' map only where they reach.
    int draw(const FrameView& view, const WakeTrails& wakes, bool byCells = true);

    // Half the side of ring boundary i (0 at the centre, kRings at the edge).
    static float lineOffset(int i);

private:
    GlObjects& gl_;
    GLuint foam_ = 0;
    GLuint vao_ = 0;
    GLsizei vertexCount_ = 0;
    struct Uniforms {
        GLint viewProj = -1, waterLevel = -1, center = -1, foamOrigin = -1;
        GLint bodyDeep = -1, bodyShallow = -1, skyLow = -1, skyHigh = -1, glitter = -1, foamColor = -1, fog = -1;
        GLint lampWater = -1, lamp = -1;
    };
    WakeFoamMap foamMap_;
    WaveMap waveMap_;
    // The cave's lamp is compiled in only where it shines, and the wake's map is read only
    // in the cells of the grid its painted texels reach: a software rasteriser runs every
    // branch for every pixel.
    struct Variant {
        GLuint program = 0;
        LightingUniforms lighting;
        Uniforms uniforms;
    };
    static constexpr int kLampBit = 1, kClearBit = 2;  // clear: without the wake's map
    bool buildVariant(int variant, std::string* error);
    static void setColours(const Uniforms& uniforms, const Lighting& lighting);
    void setFrame(const Variant& v, const FrameView& view, glm::vec2 center) const;
    // Splits the grid into the strips of the cells the wakes' map reaches and the strips of
    // the rest; false when it reaches none.
    bool splitAroundWakes(glm::vec2 center);
    Variant variants_[4];
    static constexpr int kAround = 4 * kSideCells;                 // cells around a ring
    static constexpr GLint kRingVertices = 2 * (kAround + 1) + 2;  // with the two that join it to the next
    static glm::vec2 aroundRing(int i);                            // point i around the ring of half side 1
    // Every other cell of every ring a strip of its own, with the clear ones between.
    static constexpr int kMaxStrips = 2 * kRings * (kAround / 2 + 1) + 2;
    std::array<float, kRings + 1> radii_{};  // half sides of the ring boundaries
    int nextProgram_ = 1;                    // buildNextProgram's place among variants 1 to 3
    struct Strips {
        std::array<GLint, kMaxStrips> first{};
        std::array<GLsizei, kMaxStrips> count{};
        GLsizei size = 0;
        void add(GLint f, GLsizei c) {
            first[static_cast<std::size_t>(size)] = f;
            count[static_cast<std::size_t>(size)] = c;
            ++size;
        }
    };
    Strips wakeStrips_, clearStrips_;
    std::array<glm::vec4, shaders::kMaxWakePoints> wake_{};
    std::array<glm::vec4, shaders::kMaxBoats> boats_{};
    bool foamUploaded_ = false;  // the texture holds a painted map (else the empty one)
};

}  // namespace frontend
