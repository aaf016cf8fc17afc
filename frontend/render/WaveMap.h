#pragma once
// The slopes of the water's waves over one tile of the surface, worked out once a frame on the
// CPU (`WaveMapTexels`) and uploaded into a small texture that repeats over the whole water:
// each water pixel then reads one texel instead of working out six waves. Swell slopes are in
// red and green, ripple slopes in blue and alpha (each pair 0.5 for flat), so the water fades
// each with its own distance. On a software rasteriser a render pass into the map costs ten
// times what the waves' sums do on the CPU, and the upload far less than either. Its texture
// is made once, in `init`, flat; the texels' storage with the map. Needs a current GL context.
#include <epoxy/gl.h>

#include <array>
#include <glm/glm.hpp>
#include <string>

#include "frontend/render/WaterWaves.h"
#include "frontend/render/WaveMapTexels.h"

namespace frontend {

class GlObjects;

class WaveMap {
public:
    static constexpr int kTexels = WaveMapTexels::kTexels;
    static constexpr float kMetres = static_cast<float>(kWaveTileMetres);

    bool init(GlObjects& gl, std::string* error);
    // Works out the waves (as `waterWaves` gives them) on the CPU; no GL call.
    void paint(const std::array<glm::vec4, kWaves>& waves) {
        texels_.paint(waves);
        uploaded_ = false;
    }
    // Binds the map's texture to the active unit and uploads the waves last painted into it,
    // unless they are there already (the menu's warm-up draws the water a second time).
    void bindAndUpload();
    GLuint texture() const { return texture_; }

private:
    WaveMapTexels texels_;
    GLuint texture_ = 0;
    bool uploaded_ = true;  // the texture holds the texels (flat at first)
};

}  // namespace frontend
