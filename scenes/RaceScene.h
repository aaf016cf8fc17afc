#pragma once
// Scene 1: the race. The 30 course objects, their start markers and the three environments
// are built hidden, only the stored level's course with its gates, coins, obstacles, banks and
// scenery in it, and only its environment with its look; the race set-up shows those two.
#include <vector>

#include "game/race/ButtonNames.h"

namespace platform {
class AudioSource;
class Scene;
class SceneObject;
class Slider;
class Text;
}  // namespace platform

namespace game {
class DriveHint;
class Game_Play;
class Level_Manager;
class LevelComplete;
class RaceReport;
}  // namespace game

namespace scenes {

void buildRaceScene(platform::Scene& scene);

// Names of the on-screen steering pads; the desktop keyboard and the autopilot hold them.
inline constexpr const char* kLeftPad = game::buttons::kSteerLeft.data();
inline constexpr const char* kRightPad = game::buttons::kSteerRight.data();
inline constexpr const char* kThrottlePad = game::buttons::kThrottle.data();
inline constexpr const char* kBrakePad = game::buttons::kBrake.data();

// What the pieces of the race scene hand each other while it is built.
struct RaceParts {
    game::Level_Manager* manager = nullptr;
    game::Game_Play* gamePlay = nullptr;
    game::RaceReport* report = nullptr;
    std::vector<platform::SceneObject*> jetSkis;
    platform::SceneObject* canvas = nullptr;
    platform::SceneObject* complete = nullptr;
    platform::Text* bestTime = nullptr;  // the completion panel's best-time value; its caption is "BestTimeCaption"
    platform::Text* runTime = nullptr;   // the completion panel's time of this run
    platform::SceneObject* particals = nullptr;
    platform::SceneObject* failPanel = nullptr;
    platform::SceneObject* warning = nullptr;
    platform::SceneObject* edgeWarning = nullptr;  // open water within a second
    platform::AudioSource* edgeWarningSound = nullptr;
    platform::Slider* health = nullptr;
    platform::AudioSource* checkpointSound = nullptr;
    platform::AudioSource* coinSound = nullptr;
    platform::AudioSource* completeSound = nullptr;
    platform::SceneObject* controls[4] = {};  // left, right, throttle, brake
    game::DriveHint* driveHint = nullptr;
};

void buildRaceHud(platform::Scene& scene, RaceParts& parts);
void buildRaceCourses(platform::Scene& scene, RaceParts& parts);
void buildJetSkis(platform::Scene& scene, RaceParts& parts);
// Recorders on the jet skis, the best run's ghost and the completion panel's best line.
void buildBestRun(platform::Scene& scene, RaceParts& parts);
inline constexpr float kGhostOpacity = 0.4f;

}  // namespace scenes
