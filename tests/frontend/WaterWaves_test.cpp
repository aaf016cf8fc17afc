// The water's waves: swells run at the speed deep water gives their length, the phases stay
// as smooth ten hours into a session as in its first second, and every wave repeats over the
// wave map's tile while staying close to the wave it was chosen to be.
#include "frontend/render/WaterWaves.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace frontend {
namespace {

// Cycles the phase moved from `from` to `to`, assuming less than half a cycle either way.
float phaseStep(float from, float to) {
    float step = to - from;
    return step - std::round(step);
}

TEST(WaterWaves, SwellsTravelAtDeepWaterSpeedAndStaySmoothInALongSession) {
    constexpr double kStep = 0.1;
    const std::array<glm::vec4, kWaves> start = waterWaves(0.0), next = waterWaves(kStep);
    for (int i = 0; i < kSwells; ++i) {
        const float cyclesPerMetre = glm::length(glm::vec2(start[i]));
        const double length = 1.0 / cyclesPerMetre;
        const double speed = phaseStep(start[i].z, next[i].z) / kStep / cyclesPerMetre;
        EXPECT_NEAR(speed, std::sqrt(9.81 * length / (2.0 * std::numbers::pi)), 0.02) << "swell " << i;
    }
    constexpr double kTenHours = 36000.0;
    const std::array<glm::vec4, kWaves> late = waterWaves(kTenHours), later = waterWaves(kTenHours + kStep);
    for (int i = 0; i < kWaves; ++i) {
        EXPECT_GE(late[i].z, 0.0f);
        EXPECT_LT(late[i].z, 1.0f);
        EXPECT_NEAR(phaseStep(late[i].z, later[i].z), phaseStep(start[i].z, next[i].z), 1e-5f) << "wave " << i;
        EXPECT_NE(phaseStep(start[i].z, next[i].z), 0.0f) << "wave " << i << " moves";
    }
}

TEST(WaterWaves, EveryWaveRepeatsOverTheTileWithin3PercentAnd3AndAHalfDegreesOfItsChoice) {
    const std::array<glm::dvec2, kWaves> chosen = chosenWaveVectors();
    const std::array<glm::vec4, kWaves> waves = waterWaves(1234.5);
    for (int i = 0; i < kWaves; ++i) {
        const glm::dvec2 tiled(waves[i].x, waves[i].y);
        // Whole cycles over the tile, exactly: the map's edges meet without a seam.
        const glm::dvec2 cyclesPerTile = tiled * kWaveTileMetres;
        EXPECT_EQ(cyclesPerTile, glm::round(cyclesPerTile)) << "wave " << i;
        EXPECT_NEAR(glm::length(tiled) / glm::length(chosen[i]), 1.0, 0.03) << "wave " << i << " length";
        const double turn = std::acos(std::min(1.0, glm::dot(glm::normalize(tiled), glm::normalize(chosen[i]))));
        EXPECT_LT(turn * 180.0 / std::numbers::pi, 3.5) << "wave " << i << " direction";
    }
}

}  // namespace
}  // namespace frontend
