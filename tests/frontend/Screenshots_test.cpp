// Screenshots of the real menu and race scenes in the desktop window (under Xvfb in CI), kept
// under JETSKI_SCREENSHOT_DIR for people to look at. Each picture is checked: the panel it
// should show is on screen, the picture is not blank, and it differs from every other one.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "frontend/desktop/DesktopApp.h"
#include "frontend/render/UiLayout.h"
#include "game/progress/Keys.h"
#include "game/race/JetSky_Colliders.h"
#include "game/race/LevelComplete.h"
#include "game/race/Level_Manager.h"
#include "game/race/RaceScene.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "platform/widgets/Button.h"
#include "scenes/CourseCache.h"
#include "scenes/CourseGeometry.h"
#include "scenes/SceneIndex.h"
#include "scenes/SceneMath.h"
#include "tests/frontend/RaceStates.h"
#include "tests/frontend/SdlEvents.h"
#include "tests/frontend/TestImages.h"
#include "tests/frontend/TestUi.h"

namespace frontend {
namespace {

using testing::colliderTagged;
using testing::findComponent;
using testing::finishRace;
using testing::rideIntoOpenWater;
using testing::runOutOfTime;

// JETSKI_SCREENSHOT_SIZE (such as "900x1200") takes the pictures at another window size, with
// the file names carrying the size, for a look at other window shapes.
struct WindowSize {
    int width = 960;
    int height = 540;
    std::string suffix;
};

WindowSize windowSize() {
    WindowSize size;
    const char* asked = std::getenv("JETSKI_SCREENSHOT_SIZE");
    int w = 0, h = 0;
    if (asked && std::sscanf(asked, "%dx%d", &w, &h) == 2 && w > 0 && h > 0) {
        size = {w, h, std::string("_") + asked};
    }
    return size;
}

// A tap on a named button, as SDL would report it, at the place it is drawn.
// The first object of this name at any depth under `root`.
platform::SceneObject* findBelow(const platform::SceneObject& root, std::string_view name) {
    for (platform::SceneObject* child : root.children()) {
        if (child->name() == name) return child;
        if (platform::SceneObject* found = findBelow(*child, name)) return found;
    }
    return nullptr;
}

void tap(platform::Engine& engine, const std::string& name) {
    UiLayout layout;
    layout.build(engine.scene(), engine.screen().width(), engine.screen().height());
    const platform::SceneObject* object = engine.scene().find(name);
    ASSERT_NE(object, nullptr) << name;
    const std::optional<ScreenRect> rect = layout.rectOf(*object);
    ASSERT_TRUE(rect.has_value()) << name << " is not on screen";
    testing::pushClick(rect->center());
}

void pressEscape() { testing::pushKey(SDL_KEYDOWN, SDLK_ESCAPE); }

struct Shot {
    std::string name;
    int level = 0;                                             // 0: the menu; otherwise this level's race
    std::vector<std::pair<int, std::string>> taps;             // after frame n, tap this button
    std::function<void(platform::Engine&, int frame)> action;  // what the race does to get there
    int frame = 0;                                             // the frame captured
    std::string shown;                                         // the object that must be on screen
    std::string reachable;                                     // a button of the panel that a tap must reach
    bool keepAdverts = false;  // otherwise an interstitial is closed (Escape) as soon as it opens
};

// The jet ski meets the first collider with this tag, `times` times over.
void jetSkiTouches(platform::Engine& engine, std::string_view tag, int times) {
    auto* jetSki = findComponent<game::JetSky_Colliders>(engine.scene());
    platform::Collider* other = colliderTagged(engine.scene(), tag);
    ASSERT_TRUE(jetSki && other);
    for (int i = 0; i < times; ++i) jetSki->onTriggerEnter(*other);
}

void hitFourObstacles(platform::Engine& engine, int frame) {
    if (frame == 10) jetSkiTouches(engine, game::kObstacleTag, 4);
}

// The sign that flashes after a hit, with its words.
void hitOneObstacle(platform::Engine& engine, int frame) {
    if (frame == 10) jetSkiTouches(engine, game::kObstacleTag, 1);
}

// Racing at the sea lane's edge: the warning is up before open water ends the run.
void headForTheSeaEdge(platform::Engine& engine, int frame) {
    if (frame != 10) return;
    const scenes::CourseDef& course = *scenes::shippedCourse(engine.store().getInt(game::keys::kLevels), nullptr);
    const scenes::LaneFrame lane = scenes::laneFrameAt(course, 80.0f);
    const float heading = lane.heading + 60.0f;
    platform::SceneObject& jetSki = *engine.scene().find("JetSki0");
    jetSki.transform().setPosition(lane.position + scenes::headingRight(lane.heading) * (lane.halfWidth - 14.0f));
    jetSki.transform().setRotation(scenes::headingRotation(heading));
    jetSki.getComponent<platform::RigidBody>()->velocity = scenes::headingDirection(heading) * 16.0f;
    engine.scene().find("Throttle")->getComponent<platform::Button>()->setHeld(true);
}

// A key held down lights up the steering pad it holds.
void holdLeftAndThrottle(platform::Engine&, int frame) {
    if (frame != 10) return;
    testing::pushKey(SDL_KEYDOWN, SDLK_LEFT);
    testing::pushKey(SDL_KEYDOWN, SDLK_UP);
}

std::vector<Shot> shots() {
    constexpr int kSettle = 70;  // panels slide in over about a second
    const std::vector<std::pair<int, std::string>> toModes{{2, "PlayButton"}, {kSettle, "SelectButton"}};
    auto toList = [&](const char* mode) {
        auto taps = toModes;
        taps.push_back({2 * kSettle, mode});
        return taps;
    };
    return {
        {"menu_main", 0, {}, nullptr, kSettle, "Main_Penal", "PlayButton"},
        {"menu_showroom", 0, {{2, "PlayButton"}}, nullptr, kSettle, "Vechile_Selection", "SelectButton"},
        {"menu_showroom_next_jetski",
         0,
         {{2, "PlayButton"}, {kSettle, "RightButton"}},
         nullptr,
         2 * kSettle,
         "Vechile_Selection",
         "ShowroomBack"},
        {"menu_showroom_not_enough_coins",
         0,
         {{2, "PlayButton"}, {kSettle, "RightButton"}, {kSettle + 5, "BuyButton"}},
         nullptr,
         2 * kSettle,
         "NotEnoughPanel",
         "NotEnoughOk"},
        {"menu_offer", 0, {{2, "ShopNext"}}, nullptr, kSettle, "Buy2", "Buy2Button"},
        {"menu_offer_coins_low",
         0,
         {{2, "ShopNext"}, {10, "Buy2Button"}},
         nullptr,
         kSettle,
         "Coins_Low",
         "Coins_LowOk"},
        {"menu_mode_selection", 0, toModes, nullptr, 2 * kSettle, "mode_Selection", "ForestMode"},
        {"menu_levels_forest", 0, toList("ForestMode"), nullptr, 3 * kSettle, "Forest_Level_Selection", "Level1"},
        {"menu_levels_cave", 0, toList("CaveMode"), nullptr, 3 * kSettle, "Cave_Level_Selection",
         "Cave_Level_SelectionBack"},
        {"menu_levels_sea", 0, toList("SeaMode"), nullptr, 3 * kSettle, "Sea_Level_Selection",
         "Sea_Level_SelectionBack"},
        {"menu_exit_question", 0, {{2, "ExitButton"}}, nullptr, kSettle, "Exit_Penal", "ExitNo"},
        {"menu_settings", 0, {{2, "SettingsButton"}}, nullptr, kSettle, "Settings_Panel", "ControlsButton"},
        {"menu_how_to_play", 0, {{2, "HowToPlayButton"}}, nullptr, kSettle, "HowToPlay_Panel", "HowToPlayBack"},
        {"menu_controls",
         0,
         {{2, "SettingsButton"}, {kSettle, "ControlsButton"}},
         nullptr,
         2 * kSettle,
         "Controls_Panel",
         "ControlsReset"},
        {"race_forest", 1, {}, nullptr, 90, "Canvas", "Pause"},
        {"race_cave", 11, {}, nullptr, 90, "Canvas", "Throttle"},
        {"race_sea", 21, {}, nullptr, 90, "Canvas", "Left"},
        {"race_paused", 1, {{30, "Pause"}}, nullptr, 45, "Pause_Penal", "Resume"},
        // The completion asks for an interstitial: first the advert, then the panel behind it.
        {"race_complete_advert", 2, {}, finishRace, 10 + 60 * 4 + 20, "complete", "", true},
        {"race_complete", 2, {}, finishRace, 10 + 60 * 4 + 20, "complete", "Next"},
        {"race_steering", 1, {}, holdLeftAndThrottle, 40, "Left", "Left"},
        {"race_cave_hit", 11, {}, hitOneObstacle, 30, "Warning", "Pause"},
        {"race_sea_edge_warning", 21, {}, headForTheSeaEdge, 22, "EdgeWarning", "Pause"},
        {"race_out_of_the_lane", 12, {}, rideIntoOpenWater, 30, "Fail_panel", "Restart"},
        {"race_wrecked", 3, {}, hitFourObstacles, 30, "Fail_panel", "Home"},
        {"race_time_up", 22, {}, runOutOfTime, 40, "Level_Fail", "Home"},
    };
}

TEST(Screenshots, MenuAndRaceScenes) {
    if (!testing::displayAvailable()) GTEST_SKIP() << "no display (run under xvfb-run)";
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    std::vector<std::pair<std::string, testing::Picture>> taken;
    const WindowSize size = windowSize();
    const int kWidth = size.width;
    const int kHeight = size.height;
    for (const Shot& shot : shots()) {
        SCOPED_TRACE(shot.name);
        platform::Engine engine;
        scenes::registerGameScenes(engine);
        if (shot.level > 0) {
            engine.store().setInt(game::keys::kLevels, shot.level);
            engine.loadSceneNow(scenes::kRaceScene);
        } else {
            engine.loadSceneNow(scenes::kMenuScene);
        }
        DesktopOptions options;
        options.windowWidth = kWidth;
        options.windowHeight = kHeight;
        options.screenshotPath = testing::screenshotDir() + "/" + shot.name + size.suffix + ".png";
        options.screenshotFrame = shot.frame;
        int frame = 0;
        options.afterFrame = [&](platform::Engine& e) {
            ++frame;
            if (!shot.keepAdverts && e.ads().interstitialOpen()) pressEscape();
            for (const auto& [when, button] : shot.taps) {
                if (when == frame) tap(e, button);
            }
            if (shot.action) shot.action(e, frame);
            return !::testing::Test::HasFatalFailure();
        };
        ASSERT_EQ(runDesktop(engine, options), 0);

        const platform::SceneObject* shown = engine.scene().find(shot.shown);
        ASSERT_NE(shown, nullptr);
        EXPECT_TRUE(shown->activeInHierarchy()) << shot.shown << " is not shown";
        EXPECT_EQ(engine.ads().interstitialOpen(), shot.keepAdverts);
        testing::Picture picture = testing::loadPng(options.screenshotPath);
        ASSERT_EQ(picture.width, kWidth);
        ASSERT_EQ(picture.height, kHeight);
        EXPECT_GT(picture.distinctColours({0, 0}, {kWidth, kHeight}, 4), 40) << "a blank picture";
        // The panel's own area has something drawn on it (labels, buttons), not one flat colour.
        UiLayout layout;
        layout.build(engine.scene(), kWidth, kHeight);
        const ScreenRect area =
            layout.rectOf(*shown).value_or(ScreenRect{0, 0, static_cast<float>(kWidth), static_cast<float>(kHeight)});
        EXPECT_GT(picture.distinctColours({area.x, area.y}, {area.x + area.width, area.y + area.height}, 3), 8);
        if (!shot.reachable.empty()) {
            // Found on the shown panel, so a button of the same name elsewhere does not count.
            platform::SceneObject* object = findBelow(*shown, shot.reachable);
            if (object == nullptr) object = engine.scene().find(shot.reachable);
            const std::optional<ScreenRect> rect = object ? layout.rectOf(*object) : std::nullopt;
            EXPECT_TRUE(rect.has_value()) << shot.reachable << " is not on screen";
            if (rect) {
                EXPECT_EQ(layout.hitTest(rect->center()), object->getComponent<platform::Button>())
                    << "a tap on " << shot.reachable << " does not reach it";
            }
        }
        for (const auto& [name, earlier] : taken) {
            EXPECT_GT(picture.meanDifference(earlier), 0.5) << "looks the same as " << name;
        }
        taken.emplace_back(shot.name, std::move(picture));
    }
    unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
}  // namespace frontend
