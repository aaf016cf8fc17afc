#pragma once
// The wave map's texels worked out on the CPU: for every texel centre of the tile, the sum of
// the swells' slopes in red and green and of the ripples' in blue and alpha, each byte
// 0.5 + slope * 0.5 / the steepest slope it stands for. The waves make whole cycles over the
// tile, so each one's phase along a row grows by the same fraction of a turn from texel to
// texel: it is kept as a 32-bit count of 2^-32 turns, which wraps exactly where the wave
// repeats and never loses precision however far into the tile or the session. The storage is
// made once; `paint` allocates nothing. Pure CPU.
#include <array>
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "frontend/render/ShaderSources.h"
#include "frontend/render/WaterWaves.h"

namespace frontend {

class WaveMapTexels {
public:
    static constexpr int kTexels = shaders::kWaveMapTexels;

    WaveMapTexels();
    // Works out the map of `waves` (as `waterWaves` gives them) into the texels.
    void paint(const std::array<glm::vec4, kWaves>& waves);
    // kTexels rows of kTexels RGBA8 texels, row z = 0 first, the bytes in red, green, blue,
    // alpha order.
    const std::uint32_t* data() const { return texels_.data(); }

private:
    std::vector<std::uint32_t> texels_;
};

}  // namespace frontend
