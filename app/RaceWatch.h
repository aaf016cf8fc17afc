#pragma once
// Reads how a race stands from what the race scene shows: the completion, failure and fail
// panels, the clock, the coins left on the course and the hits taken.
#include <string>

namespace platform {
class Engine;
class SceneObject;
}  // namespace platform

namespace game {
class JetSky_Colliders;
class Level_Manager;
}  // namespace game

namespace app {

enum class RaceResult { Running, Completed, Failed };

class RaceWatch {
public:
    RaceWatch(platform::Engine& engine, int level);
    RaceResult result() const;
    float secondsLeft() const;
    int coinsCollected() const;
    int hits() const;
    // "level 7: completed, 41.20 s left, 5 coins, 1 hits, best 18.80 s"
    std::string summary() const;

private:
    int coinsLeft() const;

    platform::Engine& engine_;
    int level_;
    game::Level_Manager* manager_ = nullptr;
    platform::SceneObject* complete_ = nullptr;
    platform::SceneObject* failPanel_ = nullptr;
    platform::SceneObject* course_ = nullptr;
    int coinsAtStart_ = 0;
};

const char* toString(RaceResult result);

}  // namespace app
