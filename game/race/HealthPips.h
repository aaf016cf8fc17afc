#pragma once
// Hits left, counted at a glance: one pip per hit the jet ski can still take, lit, beside the
// health bar that the hits lower in uneven steps. It reads the bar, which decides the wreck.
#include <array>
#include <glm/glm.hpp>

#include "platform/engine/Component.h"

namespace platform {
class Image;
class Slider;
}  // namespace platform

namespace game {

class HealthPips : public platform::Component {
public:
    platform::Slider* bar = nullptr;
    std::array<platform::Image*, 4> pips{};  // left to right; the rightmost goes out first
    glm::vec4 litColor{1.0f, 0.25f, 0.25f, 1.0f};
    glm::vec4 outColor{0.30f, 0.32f, 0.36f, 0.85f};

    // How many more hits the bar's value leaves: each step it has not yet come down to.
    static int hitsLeft(float barValue);

    void start() override;
    void update() override;

private:
    void show(int hitsLeft);

    int shown_ = -1;
};

}  // namespace game
