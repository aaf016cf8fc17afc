#pragma once
// Damage on the player's jet ski: obstacle hits lower the health bar in four fixed steps and
// the fourth fails the run; open water fails it at once.
#include <array>

#include "platform/engine/Component.h"

namespace platform {
class SceneObject;
class Slider;
}  // namespace platform

namespace game {

class RaceReport;

class JetSky_Colliders : public platform::Component {
public:
    static constexpr float kWarningSeconds = 1.0f;
    // The health bar after the first, second, third and fourth hit; it starts at 100.
    static constexpr std::array<float, 4> kHealthAfterHit{90.0f, 50.0f, 30.0f, 0.0f};

private:
    int demage = 0;  // obstacle hits since the scene was loaded

public:
    platform::SceneObject* Fail_panel = nullptr;
    platform::SceneObject* Warning = nullptr;
    platform::Slider* sliderhealth = nullptr;  // range must cover 0 to 100
    RaceReport* report = nullptr;              // plays the hit and fail sounds, names the cause

    void start() override;
    void onTriggerEnter(platform::Collider& other) override;
    platform::Routine Warning_wait();
    // Obstacle hits taken so far, for the runner's summary line.
    int hits() const { return demage; }

private:
    void takeObstacleHit();
    void lowerHealth(float value);
    void fallInWater();
};

}  // namespace game
