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

// The wave's height (-1 trough .. 1 crest) `units` past a crest: a smoothed triangle within
// 2% of the cosine, a handful of operations the compiler runs on four texels at a time.
inline float height(std::uint32_t units) {
    // Flipping the top bit makes the turn's fraction a signed count from the trough, -1..1.
    const float fromTrough =
        static_cast<float>(static_cast<std::int32_t>(units ^ 0x80000000u)) * (1.0f / 2147483648.0f);
    const float t = std::fabs(fromTrough);
    return t * t * (6.0f - 4.0f * t) - 1.0f;
}

// 0..1 to a byte, rounded to the nearest step as the GPU writes a colour. Clamped as a whole
// number: a float clamp keeps the compiler from running the texels side by side.
inline std::uint32_t toByte(float v) {
    const auto step = static_cast<std::int32_t>(v * 255.0f + 0.5f);
    return static_cast<std::uint32_t>(std::clamp(step, 0, 255));
}

struct RowWaves {
    std::array<std::uint32_t, kWaves> start;   // units at the row's first texel centre
    std::array<std::uint32_t, kWaves> step;    // units from one texel to the next along the row
    std::array<float, kWaves> slopeX, slopeZ;  // a crest's slope, in the bytes' scale
};

void paintRow(std::uint32_t* row, const RowWaves& w) {
    static_assert(kSwells == 4 && kRipples == 2, "a texel sums the waves one by one");
    for (int x = 0; x < WaveMapTexels::kTexels; ++x) {
        const auto ux = static_cast<std::uint32_t>(x);
        float swellX = 0.5f, swellZ = 0.5f, rippleX = 0.5f, rippleZ = 0.5f;
        // Spelled out wave by wave: a loop over the waves keeps the compiler from running the
        // texels side by side.
        auto add = [&](std::size_t i, float& sumX, float& sumZ) {
            const float h = height(w.start[i] + ux * w.step[i]);
            sumX += h * w.slopeX[i];
            sumZ += h * w.slopeZ[i];
        };
        add(0, swellX, swellZ);
        add(1, swellX, swellZ);
        add(2, swellX, swellZ);
        add(3, swellX, swellZ);
        add(4, rippleX, rippleZ);
        add(5, rippleX, rippleZ);
        row[x] = toByte(swellX) | toByte(swellZ) << 8 | toByte(rippleX) << 16 | toByte(rippleZ) << 24;
    }
}

}  // namespace

WaveMapTexels::WaveMapTexels() : texels_(static_cast<std::size_t>(kTexels) * kTexels, 0x80808080u) {}

void WaveMapTexels::paint(const std::array<glm::vec4, kWaves>& waves) {
    RowWaves row{};
    std::array<std::uint32_t, kWaves> stepZ{}, firstRow{};
    for (int i = 0; i < kWaves; ++i) {
        const glm::vec4& wave = waves[static_cast<std::size_t>(i)];
        // Whole cycles over the tile along x and z; negative ones wrap the same way.
        const auto cyclesX = static_cast<std::uint32_t>(std::lround(wave.x * kWaveTileMetres));
        const auto cyclesZ = static_cast<std::uint32_t>(std::lround(wave.y * kWaveTileMetres));
        const auto phase = static_cast<std::uint32_t>(static_cast<std::uint64_t>(std::llround(wave.z * kUnitsPerTurn)));
        const auto at = static_cast<std::size_t>(i);
        row.step[at] = cyclesX * kUnitsPerTexel;
        stepZ[at] = cyclesZ * kUnitsPerTexel;
        // Texel centres, half a texel in from the tile's corner.
        firstRow[at] = cyclesX * (kUnitsPerTexel / 2) + cyclesZ * (kUnitsPerTexel / 2) - phase;
        const float toBytes = 0.5f / (i < kSwells ? shaders::kSwellMaxSlope : shaders::kRippleMaxSlope);
        row.slopeX[at] = wave.w * wave.x * toBytes;
        row.slopeZ[at] = wave.w * wave.y * toBytes;
    }
    for (int z = 0; z < kTexels; ++z) {
        for (std::size_t i = 0; i < kWaves; ++i) row.start[i] = firstRow[i] + static_cast<std::uint32_t>(z) * stepZ[i];
        paintRow(texels_.data() + static_cast<std::size_t>(z) * kTexels, row);
    }
}

}  // namespace frontend
