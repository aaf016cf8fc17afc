#pragma once
// The waves the water's normals are made of: four swells that travel at the speed deep water
// gives their length, and two short ripples. Their phases are worked out here in double
// precision and wrapped to one cycle, so the waves stay smooth however long the game runs.
// Every wave fits a whole number of cycles along x and along z into one square tile, so the
// water can read them from a small map that repeats over the surface. Pure CPU.
#include <array>
#include <glm/glm.hpp>

namespace frontend {

inline constexpr int kSwells = 4;
inline constexpr int kRipples = 2;
inline constexpr int kWaves = kSwells + kRipples;
inline constexpr double kWaveTileMetres = 64.0;

// For each wave, swells first: xy = direction * cycles per metre, z = the phase in cycles at
// `seconds` (0..1), w = the slope at a crest per cycle per metre (so w * xy is the steepest
// slope, pointing along the direction). Each xy is a whole number of cycles per tile.
std::array<glm::vec4, kWaves> waterWaves(double seconds);

// The waves' vectors (direction * cycles per metre) as they were chosen, before they were
// moved onto the tile.
std::array<glm::dvec2, kWaves> chosenWaveVectors();

// The wave vector nearest `cyclesPerMetre` that makes whole cycles along x and z over a tile
// of `tileMetres`.
glm::dvec2 tiledWaveVector(glm::dvec2 cyclesPerMetre, double tileMetres);

}  // namespace frontend
