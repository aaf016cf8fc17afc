// The water's waves: swells run at the speed deep water gives their length, and the phases
// stay as smooth ten hours into a session as in its first second.
#include "frontend/render/WaterWaves.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace frontend
