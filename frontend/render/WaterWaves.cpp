#include "frontend/render/WaterWaves.h"

#include <cmath>
#include <numbers>

namespace frontend {
namespace {

constexpr double kGravity = 9.81;

struct Swell {
    glm::dvec2 direction;
    double length;  // metres from crest to crest
    double height;  // metres from the middle to a crest
};
constexpr Swell kSwellTable[kSwells] = {
    {{0.8, 0.6}, 9.0, 0.09}, {{-0.5, 0.87}, 6.3, 0.06}, {{0.2, -0.98}, 4.1, 0.04}, {{-0.9, -0.3}, 2.7, 0.025}};

struct Ripple {
    glm::dvec2 direction;
    double radiansPerMetre;
    double radiansPerSecond;
    double slope;
};
constexpr Ripple kRippleTable[kRipples] = {{{0.8, 0.6}, 4.0, 2.3, 0.08}, {{-0.42, 0.91}, 5.5, 2.9, 0.08}};

double wrapped(double cycles) { return cycles - std::floor(cycles); }

}  // namespace

std::array<glm::vec4, kWaves> waterWaves(double seconds) {
    constexpr double kTau = 2.0 * std::numbers::pi;
    std::array<glm::vec4, kWaves> out{};
    for (int i = 0; i < kSwells; ++i) {
        const Swell& s = kSwellTable[i];
        const double cyclesPerMetre = 1.0 / s.length;
        const double cyclesPerSecond = std::sqrt(kGravity * kTau / s.length) / kTau;
        out[i] = glm::vec4(glm::vec2(glm::normalize(s.direction) * cyclesPerMetre),
                           static_cast<float>(wrapped(cyclesPerSecond * seconds)), static_cast<float>(kTau * s.height));
    }
    for (int i = 0; i < kRipples; ++i) {
        const Ripple& r = kRippleTable[i];
        const double cyclesPerMetre = r.radiansPerMetre / kTau;
        // These ripples run against their direction.
        out[kSwells + i] = glm::vec4(glm::vec2(r.direction * cyclesPerMetre),
                                     static_cast<float>(wrapped(-r.radiansPerSecond / kTau * seconds)),
                                     static_cast<float>(r.slope / cyclesPerMetre));
    }
    return out;
}

}  // namespace frontend
