// The keyboard on the real race scene: it drives through the scene's own steering pads, and
// Escape pauses, closes the advert the pause asks for, and resumes, all through the scene's
// own buttons.
#include <SDL.h>
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "frontend/desktop/DesktopApp.h"
#include "game/progress/Keys.h"
#include "platform/engine/Engine.h"
#include "platform/physics/RigidBody.h"
#include "platform/vehicle/ChaseCamera.h"
#include "platform/widgets/Button.h"
#include "scenes/SceneIndex.h"
#include "tests/frontend/SdlEvents.h"
#include "tests/frontend/TestUi.h"

namespace frontend {
namespace {

using testing::pushKey;

float followedSpeed(platform::Engine& engine) {
    for (const auto& object : engine.scene().objects()) {
        auto* camera = object->getComponent<platform::ChaseCamera>();
        if (camera == nullptr || camera->target() == nullptr) continue;
        auto* body = camera->target()->getComponent<platform::RigidBody>();
        return body ? glm::length(body->velocity) : 0.0f;
    }
    return 0.0f;
}

bool shown(platform::Engine& engine, const char* name) {
    const platform::SceneObject* object = engine.scene().find(name);
    return object != nullptr && object->activeInHierarchy();
}

TEST(RaceControls, KeyboardDrivesThroughThePadsAndEscapePausesAndResumes) {
    if (!testing::displayAvailable()) GTEST_SKIP() << "no display (run under xvfb-run)";
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    platform::Engine engine;
    scenes::registerGameScenes(engine);
    engine.store().setInt(game::keys::kLevels, 1);
    engine.loadSceneNow(scenes::kRaceScene);

    DesktopOptions options;
    options.fixedFrames = true;
    options.pauseWhenUnfocused = false;  // other windows on a shared test display take the focus
    options.windowWidth = 640;
    options.windowHeight = 360;
    float speedBefore = 0.0f;
    int frame = 0;
    options.afterFrame = [&](platform::Engine& e) {
        const platform::Button* throttle = e.scene().find("Throttle")->getComponent<platform::Button>();
        switch (++frame) {
            case 5:
                speedBefore = followedSpeed(e);
                pushKey(SDL_KEYDOWN, SDLK_UP);
                break;
            case 65:
                EXPECT_TRUE(throttle->held());
                EXPECT_GT(followedSpeed(e), speedBefore + 2.0f);  // a second of throttle
                pushKey(SDL_KEYUP, SDLK_UP);
                pushKey(SDL_KEYDOWN, SDLK_ESCAPE);
                break;
            case 67:
                EXPECT_TRUE(shown(e, "Pause_Penal"));
                // "Pause" also asks for an interstitial; the first Escape closes that.
                EXPECT_TRUE(e.ads().interstitialOpen());
                pushKey(SDL_KEYDOWN, SDLK_ESCAPE);
                break;
            case 69:
                EXPECT_FALSE(e.ads().interstitialOpen());
                EXPECT_TRUE(shown(e, "Pause_Penal"));
                EXPECT_FALSE(throttle->held());
                pushKey(SDL_KEYDOWN, SDLK_UP);  // now the arrows are for the panel ...
                break;
            case 71:
                EXPECT_FALSE(throttle->held());  // ... and do not drive
                pushKey(SDL_KEYUP, SDLK_UP);
                pushKey(SDL_KEYDOWN, SDLK_ESCAPE);
                break;
            case 73:
                EXPECT_FALSE(shown(e, "Pause_Penal"));
                EXPECT_EQ(e.audio().volume(), 1.0f);  // resumed by the scene's own button
                return false;
        }
        return frame < 200;
    };
    EXPECT_EQ(runDesktop(engine, options), 0);
    EXPECT_EQ(frame, 73);
    unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
}  // namespace frontend
