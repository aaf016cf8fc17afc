// The wave map's texture holds the slopes of the waves WaterWaves describes, swells and
// ripples apart, at every texel of the tile and at any moment: flat water from the start,
// then what was painted last, uploaded whole; skipped without a display.
#include "frontend/render/WaveMap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>
#include <vector>

#include "frontend/render/GlObjects.h"
#include "frontend/render/OffscreenContext.h"

namespace frontend {
namespace {

struct Slopes {
    glm::dvec2 swell{0.0}, ripple{0.0};
};

// The waves' slopes at `p` with a true cosine: the map's own is within 2% of it.
Slopes analyticSlopes(const std::array<glm::vec4, kWaves>& waves, glm::dvec2 p) {
    Slopes out;
    for (int i = 0; i < kWaves; ++i) {
        const glm::dvec2 k(waves[i].x, waves[i].y);
        const glm::dvec2 slope = waves[i].w * std::cos(2.0 * std::numbers::pi * (glm::dot(p, k) - waves[i].z)) * k;
        (i < kSwells ? out.swell : out.ripple) += slope;
    }
    return out;
}

double steepestSum(const std::array<glm::vec4, kWaves>& waves, int first, int count) {
    double sum = 0.0;
    for (int i = first; i < first + count; ++i) sum += waves[i].w * glm::length(glm::dvec2(waves[i].x, waves[i].y));
    return sum;
}

TEST(WaveMap, TheBytesHoldTheSteepestSlopesTheWavesCanAddUpTo) {
    const std::array<glm::vec4, kWaves> waves = waterWaves(0.0);
    EXPECT_LE(steepestSum(waves, 0, kSwells), shaders::kSwellMaxSlope);
    EXPECT_LE(steepestSum(waves, kSwells, kRipples), shaders::kRippleMaxSlope);
}

TEST(WaveMap, EveryTexelHoldsTheSwellsAndRipplesSlopesAtItsCentre) {
    OffscreenContext context;
    std::string error;
    if (!context.open(64, 64, &error)) GTEST_SKIP() << error;
    GlObjects gl;
    WaveMap map;
    ASSERT_TRUE(map.init(gl, &error)) << error;
    constexpr int n = WaveMap::kTexels;
    std::vector<std::uint8_t> texels(static_cast<std::size_t>(n * n * 4));
    auto readBack = [&] {
        glBindTexture(GL_TEXTURE_2D, map.texture());
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
    };

    // Until the first waves are painted and uploaded, the map is flat water.
    readBack();
    EXPECT_TRUE(std::all_of(texels.begin(), texels.end(), [](std::uint8_t b) { return b == 128; }))
        << "flat before the first waves";

    constexpr double texel = WaveMap::kMetres / n;
    // Within the cosine's stand-in (2% of each wave) and a byte's step.
    const double swellTolerance = 0.02 * shaders::kSwellMaxSlope + shaders::kSwellMaxSlope / 127.0;
    const double rippleTolerance = 0.02 * shaders::kRippleMaxSlope + shaders::kRippleMaxSlope / 127.0;
    std::vector<std::uint8_t> previous;
    for (const double seconds : {0.0, 7.3, 36000.25}) {
        const std::array<glm::vec4, kWaves> waves = waterWaves(seconds);
        map.paint(waves);
        glActiveTexture(GL_TEXTURE2);
        map.bindAndUpload();
        glActiveTexture(GL_TEXTURE0);
        readBack();
        ASSERT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        EXPECT_NE(texels, previous) << "the waves moved by " << seconds << " s";
        previous = texels;

        double worstSwell = 0.0, worstRipple = 0.0, steepest = 0.0;
        for (int z = 0; z < n; ++z) {
            for (int x = 0; x < n; ++x) {
                const std::uint8_t* t = &texels[static_cast<std::size_t>((z * n + x) * 4)];
                auto decode = [t](int channel, float maxSlope) { return (t[channel] / 255.0 * 2.0 - 1.0) * maxSlope; };
                const glm::dvec2 swell(decode(0, shaders::kSwellMaxSlope), decode(1, shaders::kSwellMaxSlope));
                const glm::dvec2 ripple(decode(2, shaders::kRippleMaxSlope), decode(3, shaders::kRippleMaxSlope));
                const Slopes expected = analyticSlopes(waves, {(x + 0.5) * texel, (z + 0.5) * texel});
                worstSwell = std::max(worstSwell, glm::length(swell - expected.swell));
                worstRipple = std::max(worstRipple, glm::length(ripple - expected.ripple));
                steepest = std::max(steepest, glm::length(expected.swell));
            }
        }
        EXPECT_LT(worstSwell, swellTolerance) << "at " << seconds << " s";
        EXPECT_LT(worstRipple, rippleTolerance) << "at " << seconds << " s";
        EXPECT_GT(steepest, 10.0 * swellTolerance) << "the swells are there to be seen";
    }
}

}  // namespace
}  // namespace frontend
