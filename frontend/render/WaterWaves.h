#pragma once
// The waves the water's normals are made of: four swells that travel at the speed deep water
// gives their length, and two short ripples. Their phases are worked out here in double
// precision and wrapped to one cycle, so the waves stay smooth however long the game runs.
// Pure CPU.
#include <array>
#include <glm/glm.hpp>

namespace frontend {

inline constexpr int kSwells = 4;
inline constexpr int kRipples = 2;
inline constexpr int kWaves = kSwells + kRipples;

// For each wave, swells first: xy = direction * cycles per metre, z = the phase in cycles at
// `seconds` (0..1), w = the slope at a crest per cycle per metre (so w * xy is the steepest
// slope, pointing along the direction).
std::array<glm::vec4, kWaves> waterWaves(double seconds);

}  // namespace frontend
