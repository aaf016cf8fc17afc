#include "frontend/render/WaveMapTexels.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>

namespace frontend {
namespace {

static_assert(std::endian::native == std::endian::little, "a texel's bytes are red first in memory");
static_assert(std::has_single_bit(static_cast<unsigned>(WaveMapTexels::kTexels)), "a texel is a whole unit of turn");

// The phases are counted in 2^-32 turns: a wave with one cycle over the tile moves this many
// units from one texel to the next.
constexpr double kUnitsPerTurn = 4294967296.0;
constexpr std::uint32_t kUnitsPerTexel = static_cast<std::uint32_t>(kUnitsPerTurn / WaveMapTexels::kTexels);

constexpr int kTexels = WaveMapTexels::kTexels;

// The wave's height above its trough (0 trough .. 2 crest) `units` past a crest: a smoothed
// triangle within 2% of the cosine, a handful of operations run on a vector of texels at once.
inline float heightAboveTrough(std::uint32_t units) {
    // Flipping the top bit makes the turn's fraction a signed count from the trough, -1..1.
    const float fromTrough =
        static_cast<float>(static_cast<std::int32_t>(units ^ 0x80000000u)) * (1.0f / 2147483648.0f);
    const float t = std::fabs(fromTrough);
    return t * t * (6.0f - 4.0f * t);
}

// 0..1 to a byte, rounded to the nearest step as the GPU writes a colour. Clamped as a whole
// number: a float clamp keeps the compiler from running the texels side by side.
inline std::uint32_t toByte(float v) {
    const auto step = static_cast<std::int32_t>(v * 255.0f + 0.5f);
    return static_cast<std::uint32_t>(std::clamp(step, 0, 255));
}

struct TileWaves {
    std::array<std::uint32_t, kWaves> firstRow;  // units at the tile's first texel centre
    std::array<std::uint32_t, kWaves> stepX;     // units from one texel to the next along x
    std::array<std::uint32_t, kWaves> stepZ;     // and along z
    std::array<float, kWaves> slopeX, slopeZ;    // a crest's slope, in the bytes' scale
    std::array<float, 4> bias;                   // each byte's value with every wave at its trough
};

// One row's sums of a pair of channels, a wave at a time: six waves in one loop would not
// fit the vector registers.
struct RowSums {
    std::array<float, kTexels> x, z;
};

inline void addWave(RowSums& sums, std::uint32_t units, std::uint32_t step, float slopeX, float slopeZ) {
    for (int i = 0; i < kTexels; ++i) {
        const float h = heightAboveTrough(units);
        sums.x[static_cast<std::size_t>(i)] += h * slopeX;
        sums.z[static_cast<std::size_t>(i)] += h * slopeZ;
        units += step;
    }
}

// Built for AVX2 as well on x86-64, taken where the processor has it: twice the texels an
// instruction. Other processors get the one build the compiler makes for them.
#if defined(__x86_64__) && defined(__GNUC__)
#define JETSKI_AVX2_CLONE __attribute__((target_clones("avx2", "default")))
#else
#define JETSKI_AVX2_CLONE
#endif
JETSKI_AVX2_CLONE void paintTile(const TileWaves& w, std::uint32_t* texels) {
    RowSums swell, ripple;
    for (int z = 0; z < kTexels; ++z) {
        swell.x.fill(w.bias[0]);
        swell.z.fill(w.bias[1]);
        ripple.x.fill(w.bias[2]);
        ripple.z.fill(w.bias[3]);
        const auto uz = static_cast<std::uint32_t>(z);
        for (std::size_t i = 0; i < kWaves; ++i) {
            addWave(i < kSwells ? swell : ripple, w.firstRow[i] + uz * w.stepZ[i], w.stepX[i], w.slopeX[i],
                    w.slopeZ[i]);
        }
        std::uint32_t* row = texels + static_cast<std::size_t>(z) * kTexels;
        for (std::size_t x = 0; x < kTexels; ++x) {
            row[x] =
                toByte(swell.x[x]) | toByte(swell.z[x]) << 8 | toByte(ripple.x[x]) << 16 | toByte(ripple.z[x]) << 24;
        }
    }
}

}  // namespace

WaveMapTexels::WaveMapTexels() : texels_(static_cast<std::size_t>(kTexels) * kTexels, 0x80808080u) {}

void WaveMapTexels::paint(const std::array<glm::vec4, kWaves>& waves) {
    TileWaves tile{};
    tile.bias = {0.5f, 0.5f, 0.5f, 0.5f};
    for (std::size_t i = 0; i < kWaves; ++i) {
        const glm::vec4& wave = waves[i];
        // Whole cycles over the tile along x and z; negative ones wrap the same way.
        const auto cyclesX = static_cast<std::uint32_t>(std::lround(wave.x * kWaveTileMetres));
        const auto cyclesZ = static_cast<std::uint32_t>(std::lround(wave.y * kWaveTileMetres));
        const auto phase = static_cast<std::uint32_t>(static_cast<std::uint64_t>(std::llround(wave.z * kUnitsPerTurn)));
        tile.stepX[i] = cyclesX * kUnitsPerTexel;
        tile.stepZ[i] = cyclesZ * kUnitsPerTexel;
        // Texel centres, half a texel in from the tile's corner.
        tile.firstRow[i] = cyclesX * (kUnitsPerTexel / 2) + cyclesZ * (kUnitsPerTexel / 2) - phase;
        const float toBytes = 0.5f / (i < kSwells ? shaders::kSwellMaxSlope : shaders::kRippleMaxSlope);
        tile.slopeX[i] = wave.w * wave.x * toBytes;
        tile.slopeZ[i] = wave.w * wave.y * toBytes;
        const std::size_t first = i < kSwells ? 0 : 2;
        tile.bias[first] -= tile.slopeX[i];
        tile.bias[first + 1] -= tile.slopeZ[i];
    }
    paintTile(tile, texels_.data());
}

}  // namespace frontend
