// The wave map worked out on the CPU holds, at every texel centre, the same sums of the
// waves' slopes as the formula worked in double precision, to a byte's step: for the game's
// waves at any moment, waves running against either axis, and phases at the edge of a cycle.
#include "frontend/render/WaveMapTexels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace frontend {
namespace {

// The map's formula (the smoothed triangle for a cosine) in double precision, in byte steps.
std::array<double, 4> referenceSteps(const std::array<glm::vec4, kWaves>& waves, int x, int z) {
    constexpr double texel = kWaveTileMetres / WaveMapTexels::kTexels;
    const double px = (x + 0.5) * texel, pz = (z + 0.5) * texel;
    std::array<double, 4> sums{0.0, 0.0, 0.0, 0.0};
    for (int i = 0; i < kWaves; ++i) {
        const glm::dvec4 w(waves[static_cast<std::size_t>(i)]);
        const double turns = px * w.x + pz * w.y - w.z;
        const double t = std::abs((turns - std::floor(turns)) * 2.0 - 1.0);
        const double height = t * t * (6.0 - 4.0 * t) - 1.0;
        const int first = i < kSwells ? 0 : 2;
        sums[static_cast<std::size_t>(first)] += w.w * height * w.x;
        sums[static_cast<std::size_t>(first + 1)] += w.w * height * w.y;
    }
    std::array<double, 4> steps{};
    for (std::size_t c = 0; c < 4; ++c) {
        const double maxSlope = c < 2 ? shaders::kSwellMaxSlope : shaders::kRippleMaxSlope;
        steps[c] = std::clamp(0.5 + sums[c] * 0.5 / maxSlope, 0.0, 1.0) * 255.0;
    }
    return steps;
}

// The largest difference, in byte steps, between the map and the reference over every texel.
double worstStep(const WaveMapTexels& map, const std::array<glm::vec4, kWaves>& waves) {
    constexpr int n = WaveMapTexels::kTexels;
    double worst = 0.0;
    for (int z = 0; z < n; ++z) {
        for (int x = 0; x < n; ++x) {
            const std::uint32_t texel = map.data()[static_cast<std::size_t>(z * n + x)];
            const std::array<double, 4> expected = referenceSteps(waves, x, z);
            for (std::size_t c = 0; c < 4; ++c) {
                const double byte = static_cast<double>((texel >> (8 * c)) & 0xffu);
                worst = std::max(worst, std::abs(byte - expected[c]));
            }
        }
    }
    return worst;
}

TEST(WaveMapTexels, EveryTexelIsWithinAStepOfTheFormulaInDoublePrecision) {
    WaveMapTexels map;
    for (const double seconds : {0.0, 7.3, 36000.25}) {
        const std::array<glm::vec4, kWaves> waves = waterWaves(seconds);
        map.paint(waves);
        EXPECT_LE(worstStep(map, waves), 1.0) << "at " << seconds << " s";
    }
    // Waves against both axes with phases just short of a whole cycle and at none, and the
    // steepest sums the bytes hold: a sign or half a turn lost shows as whole rows off.
    std::array<glm::vec4, kWaves> edges = waterWaves(0.0);
    const float phases[kWaves] = {0.99999994f, 0.0f, 0.5f, 0.25f, 0.99999994f, 0.75f};
    for (int i = 0; i < kWaves; ++i) {
        glm::vec4& w = edges[static_cast<std::size_t>(i)];
        w.x = -std::abs(w.x);
        w.y = i % 2 ? std::abs(w.y) : -std::abs(w.y);
        w.z = phases[i];
    }
    map.paint(edges);
    EXPECT_LE(worstStep(map, edges), 1.0) << "against the axes";
}

TEST(WaveMapTexels, CalmWaterIsTheMiddleOfEveryByteUntilPainted) {
    WaveMapTexels map;
    constexpr std::size_t count = static_cast<std::size_t>(WaveMapTexels::kTexels) * WaveMapTexels::kTexels;
    EXPECT_TRUE(std::all_of(map.data(), map.data() + count, [](std::uint32_t t) { return t == 0x80808080u; }));
    std::array<glm::vec4, kWaves> calm = waterWaves(3.0);
    for (glm::vec4& w : calm) w.w = 0.0f;
    map.paint(calm);
    EXPECT_TRUE(std::all_of(map.data(), map.data() + count, [](std::uint32_t t) { return t == 0x80808080u; }));
}

}  // namespace
}  // namespace frontend
