// A player on the keyboard finishes the first forest levels: a scripted driver that sees only
// what is on screen (its jet ski and the gate shown next) steers toward that gate with the
// arrow keys, through the desktop's own key map and input router into the race's steering pads.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "app/RaceWatch.h"
#include "frontend/desktop/ControlMap.h"
#include "frontend/desktop/InputRouter.h"
#include "game/progress/Keys.h"
#include "game/race/Check_Points.h"
#include "game/race/LevelComplete.h"
#include "platform/engine/Engine.h"
#include "scenes/CourseGeometry.h"
#include "scenes/SceneIndex.h"

namespace frontend {
namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr float kFrame = 1.0f / 60.0f;
constexpr int kReactionFrames = 12;

// Presses and releases keys as SDL would report them to the window, one state change at a time.
class Keyboard {
public:
    explicit Keyboard(InputRouter& router) : router_(router) {}
    void hold(SDL_Keycode key, bool down) {
        bool& held = key == SDLK_LEFT ? left_ : key == SDLK_RIGHT ? right_ : up_;
        if (held == down) return;
        held = down;
        if (down && key != SDLK_UP) ++steers_;
        const std::optional<Control> control = ControlMap().forKey(key, KMOD_NONE, ControlContext::Race);
        ASSERT_TRUE(control);
        if (down) {
            router_.controlPressed(*control, InputSource::Keyboard);
        } else {
            router_.controlReleased(*control, InputSource::Keyboard);
        }
    }
    int steers() const { return steers_; }

private:
    InputRouter& router_;
    bool left_ = false, right_ = false, up_ = false;
    int steers_ = 0;
};

// The gate the player is to pass next: the one checkpoint on the water, or the finish after the last.
const platform::SceneObject* nextGate(platform::Scene& scene, int level) {
    const platform::SceneObject* course = scene.find("L" + std::to_string(level));
    const platform::SceneObject* finish = nullptr;
    for (const platform::SceneObject* child : course->children()) {
        if (!child->activeInHierarchy() || child->destroyPending()) continue;
        if (child->getComponent<game::Check_Points>()) return child;
        if (child->getComponent<game::LevelComplete>()) finish = child;
    }
    return finish;
}

struct Outcome {
    app::RaceResult result = app::RaceResult::Running;
    std::string summary;
    int steers = 0;
};

Outcome driveByKeyboard(int level, int vehicle) {
    platform::Engine engine;
    scenes::registerGameScenes(engine);
    engine.store().setInt(game::keys::kLevels, level);
    engine.store().setInt(game::keys::kSelectedCar, vehicle);
    engine.loadSceneNow(scenes::kRaceScene);
    InputRouter router(engine);
    router.sceneLoaded(engine.scene());
    router.refreshLayout(kWidth, kHeight);
    Keyboard keys(router);
    app::RaceWatch watch(engine, level);
    const platform::SceneObject& jetSki = *engine.scene().find("JetSki" + std::to_string(vehicle));

    for (int frame = 0; frame < 60 * 120 && watch.result() == app::RaceResult::Running; ++frame) {
        // A person looks and reacts about five times a second, and keeps a key down in between.
        const bool looks = frame % kReactionFrames == 0;
        if (const platform::SceneObject* gate = looks && router.driving() ? nextGate(engine.scene(), level) : nullptr) {
            const glm::vec3 toGate = gate->transform().position() - jetSki.transform().position();
            const float error =
                scenes::headingDifference(scenes::headingOf(toGate), scenes::headingOf(jetSki.transform().forward()));
            keys.hold(SDLK_UP, std::abs(error) < 100.0f);
            keys.hold(SDLK_RIGHT, error > 4.0f);
            keys.hold(SDLK_LEFT, error < -4.0f);
        }
        router.beforeStep();
        engine.step(kFrame);
        router.refreshLayout(kWidth, kHeight);
    }
    return {watch.result(), watch.summary(), keys.steers()};
}

TEST(KeyboardDriver, SteeringTowardTheNextGateFinishesTheFirstLevelOfEachEnvironment) {
    for (int level : {1, 2, 3, 11, 21}) {
        for (int vehicle = 0; vehicle < 3; ++vehicle) {
            const Outcome outcome = driveByKeyboard(level, vehicle);
            SCOPED_TRACE(outcome.summary + " with jet ski " + std::to_string(vehicle));
            EXPECT_EQ(outcome.result, app::RaceResult::Completed);
            EXPECT_GE(outcome.steers, 2);  // it steered, with the arrow keys alone
        }
    }
}

}  // namespace
}  // namespace frontend
