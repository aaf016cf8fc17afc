/*
 * Turns two fixed tables of waves into the six vectors the wave map's shader takes, for a given
 * time. The tables give each wave a direction and length, tiledWaveVector nudges these to fit the
 * repeating tile, and waterWaves adds phase and steepness. Only the phase depends on time.
 */
#include "frontend/render/WaterWaves.h"

#include <cmath>
#include <numbers>

namespace frontend {
namespace {

constexpr double kGravity = 9.81;
constexpr double kTau = 2.0 * std::numbers::pi;

struct Swell {
    glm::dvec2 direction;
    double length;  // metres from crest to crest
    double height;  // metres from the middle to a crest
};
// Each wave must be short enough to keep at least one whole cycle per tile along x or z after
// rounding: a zero vector would make waterWaves divide by zero.
constexpr Swell kSwellTable[kSwells] = {
    {{0.8, 0.6}, 9.0, 0.09}, {{-0.5, 0.87}, 6.3, 0.06}, {{0.2, -0.98}, 4.1, 0.04}, {{-0.9, -0.3}, 2.7, 0.025}};

struct Ripple {
    glm::dvec2 direction;
    double radiansPerMetre;
    double radiansPerSecond;
    double slope;
};
constexpr Ripple kRippleTable[kRipples] = {{{0.8, 0.6}, 4.0, 2.3, 0.08}, {{-0.42, 0.91}, 5.5, 2.9, 0.08}};

// floor also brings negative values into range, -0.25 becoming 0.75, which the backward-running
// ripples need.
double wrapped(double cycles) { return cycles - std::floor(cycles); }

}  // namespace

// The 9 m swell makes 5.69 by 4.27 cycles over 64 m, rounded to 6 by 4, which turns it slightly
// and shortens it to about 8.88 m.
glm::dvec2 tiledWaveVector(glm::dvec2 cyclesPerMetre, double tileMetres) {
    return glm::round(cyclesPerMetre * tileMetres) / tileMetres;
}

std::array<glm::dvec2, kWaves> chosenWaveVectors() {
    std::array<glm::dvec2, kWaves> out{};
    for (int i = 0; i < kSwells; ++i) {
        // The table's directions are not all of unit length, (-0.9, -0.3) being about 0.95, so
        // they are normalized to let length alone set the spacing.
        out[i] = glm::normalize(kSwellTable[i].direction) / kSwellTable[i].length;
    }
    for (int i = 0; i < kRipples; ++i) {
        out[kSwells + i] = kRippleTable[i].direction * (kRippleTable[i].radiansPerMetre / kTau);
    }
    return out;
}

std::array<glm::vec4, kWaves> waterWaves(double seconds) {
    static const std::array<glm::dvec2, kWaves> tiled = [] {
        std::array<glm::dvec2, kWaves> vectors = chosenWaveVectors();
        for (glm::dvec2& v : vectors) v = tiledWaveVector(v, kWaveTileMetres);
        return vectors;
    }();
    std::array<glm::vec4, kWaves> out{};
    for (int i = 0; i < kSwells; ++i) {
        // The speed and the steepness follow the length the tile gave the swell.
        const double cyclesPerMetre = glm::length(tiled[i]);
        const double length = 1.0 / cyclesPerMetre;
        // Deep-water dispersion, angular frequency = sqrt(g * 2 pi / length): 8.88 m gives about
        // 0.42 cycles a second, or 3.7 m/s.
        const double cyclesPerSecond = std::sqrt(kGravity * kTau / length) / kTau;
        out[i] = glm::vec4(glm::vec2(tiled[i]), static_cast<float>(wrapped(cyclesPerSecond * seconds)),
                           static_cast<float>(kTau * kSwellTable[i].height));
    }
    for (int i = 0; i < kRipples; ++i) {
        const Ripple& r = kRippleTable[i];
        // Dividing the slope by the tiled frequency cancels when the shader's side multiplies it
        // back, so the table's 0.08 survives the rounding.
        const double cyclesPerMetre = glm::length(tiled[kSwells + i]);
        // These ripples run against their direction.
        out[kSwells + i] =
            glm::vec4(glm::vec2(tiled[kSwells + i]), static_cast<float>(wrapped(-r.radiansPerSecond / kTau * seconds)),
                      static_cast<float>(r.slope / cyclesPerMetre));
    }
    return out;
}

}  // namespace frontend
