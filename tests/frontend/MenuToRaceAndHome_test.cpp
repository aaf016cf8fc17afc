// A player's round trip in the real window, with synthesised mouse clicks and keys only: from
// the main menu through the showroom and the forest list into level 1, then pause and "Home"
// back to the menu. The race's first frame shows it set up: its clock, its gates, its course.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "frontend/desktop/DesktopApp.h"
#include "game/race/LevelTable.h"
#include "platform/engine/Engine.h"
#include "platform/services/NumberFormat.h"
#include "platform/widgets/Text.h"
#include "scenes/SceneIndex.h"
#include "tests/frontend/SdlEvents.h"
#include "tests/frontend/TestUi.h"

namespace frontend {
namespace {

using testing::pushClick;

bool shown(platform::Engine& engine, const std::string& name) {
    const platform::SceneObject* object = engine.scene().find(name);
    return object != nullptr && object->activeInHierarchy();
}

std::string textOf(platform::Engine& engine, const std::string& name) {
    const platform::SceneObject* object = engine.scene().find(name);
    const platform::Text* text = object ? object->getComponent<platform::Text>() : nullptr;
    return text ? text->text() : "(none)";
}

// What the HUD shows, as one line.
struct Hud {
    std::string clock, gatesLeft, gates;
    bool courseShown = false;
    bool operator==(const Hud&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Hud& hud) {
    return out << "clock " << hud.clock << ", gates " << hud.gatesLeft << " / " << hud.gates << ", course "
               << (hud.courseShown ? "shown" : "hidden");
}
Hud hudOf(platform::Engine& engine) {
    return {textOf(engine, "Timertext"), textOf(engine, "Rchk"), textOf(engine, "Tchk"), shown(engine, "L1")};
}

TEST(MenuToRaceAndHome, ClicksTakeThePlayerIntoARaceAndHomeBringsThemBack) {
    if (!testing::displayAvailable()) GTEST_SKIP() << "no display (run under xvfb-run)";
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    platform::Engine engine;
    scenes::registerGameScenes(engine);
    engine.loadSceneNow(scenes::kMenuScene);

    DesktopOptions options;
    options.fixedFrames = true;
    options.pauseWhenUnfocused = false;  // other windows on a shared test display take the focus
    options.windowWidth = 960;
    options.windowHeight = 540;

    // Each step waits for its panel to be on screen and settled, then clicks.
    struct Step {
        const char* waitFor;  // shown before the click
        const char* click;
    };
    const std::vector<Step> steps = {{"Main_Penal", "PlayButton"},
                                     {"CarSelectionPanel", "SelectButton"},
                                     {"mode_Selection", "ForestMode"},
                                     {"Forest_Level_Selection", "Level1"},
                                     {"Pause", "Pause"}};
    std::size_t next = 0;
    int settled = 0;
    bool sawRace = false;
    Hud firstRaceFrame;
    bool pressedHome = false;
    bool backHome = false;
    int frame = 0;
    options.afterFrame = [&](platform::Engine& e) {
        ++frame;
        if (e.activeSceneIndex() == scenes::kRaceScene && !sawRace) {
            sawRace = true;
            firstRaceFrame = hudOf(e);  // as drawn: nothing runs between the drawing and this
        }
        if (pressedHome && e.activeSceneIndex() == scenes::kMenuScene) {
            backHome = true;
            return false;
        }
        if (e.ads().interstitialOpen()) {  // the pause asks for one; Escape closes it
            testing::pushKey(SDL_KEYDOWN, SDLK_ESCAPE);
            return frame < 3000;
        }
        const int w = e.screen().width();
        const int h = e.screen().height();
        if (next < steps.size()) {
            settled = shown(e, steps[next].waitFor) ? settled + 1 : 0;
            if (settled == 40) {  // slide-ins are over well within 40 frames
                pushClick(testing::centreOf(e.scene(), steps[next].click, w, h));
                ++next;
                settled = 0;
            }
        } else if (!pressedHome && shown(e, "Pause_Penal")) {
            if (++settled == 10) {
                pushClick(testing::centreOf(e.scene(), "Home", w, h));
                pressedHome = true;
            }
        }
        return frame < 3000;
    };
    EXPECT_EQ(runDesktop(engine, options), 0);
    unsetenv("SDL_AUDIODRIVER");

    EXPECT_EQ(next, steps.size());
    EXPECT_TRUE(sawRace);
    const game::LevelRow level = *game::levelRow(1);
    platform::NumberBuffer buffer;
    const std::string clock(platform::formatWhole(level.countdown, buffer));
    const std::string gates(platform::formatInt(level.checkpoints, buffer));
    EXPECT_EQ(firstRaceFrame, (Hud{clock, gates, gates, true}));
    EXPECT_TRUE(backHome);
    EXPECT_EQ(engine.activeSceneIndex(), scenes::kMenuScene);
    EXPECT_EQ(engine.time().timeScale(), 1.0f);
    EXPECT_EQ(engine.audio().volume(), 1.0f);  // "Home" turns the sound back on
}

}  // namespace
}  // namespace frontend
