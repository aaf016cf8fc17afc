// The arrows alone reach every button a player can focus, on every panel of the real game, at a
// wide and a tall window. The panels are not listed here: the test starts from the main menu
// and the race's panels, presses every button it finds and keeps every new panel that comes
// up (by the buttons it shows), so a page added to the menu is walked too.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "frontend/desktop/FocusNavigator.h"
#include "frontend/desktop/InputRouter.h"
#include "frontend/render/UiLayout.h"
#include "game/progress/Keys.h"
#include "game/race/Game_Play.h"
#include "platform/engine/Engine.h"
#include "platform/widgets/Button.h"
#include "scenes/Economy.h"
#include "scenes/SceneIndex.h"
#include "tests/frontend/RaceStates.h"

namespace frontend {
namespace {

struct WindowShape {
    int width, height;
};
const WindowShape kShapes[] = {{1280, 720}, {900, 1200}};

// Enough for the second jet ski and the shop's first offer, not for the third or the second:
// both the green BUY and the grey one come up.
constexpr int kCoins = scenes::kJetSkiPrices[1] + 500;
constexpr std::size_t kMostPresses = 6;
constexpr std::size_t kMostPanels = 120;

struct Start {
    const char* name;
    int level;                                           // 0: the menu; otherwise this level's race
    std::function<void(platform::Engine&, int)> action;  // what the race does on each frame
    std::vector<std::string> presses;
};

const std::vector<Start>& starts() {
    static const std::vector<Start> list = {
        {"menu", 0, nullptr, {}},
        {"paused", 1, nullptr, {"Pause"}},
        {"complete", 2, testing::finishRace, {}},
        {"wrecked", 12, testing::rideIntoOpenWater, {}},
        {"time up", 22, testing::runOutOfTime, {}},
    };
    return list;
}

class FocusGraph : public ::testing::Test {
protected:
    // A fresh game brought to the start, then the presses made in turn; false when a press
    // found its button gone or the game left the start's scene.
    bool reach(const Start& start, const std::vector<std::string>& presses) {
        engine = std::make_unique<platform::Engine>();
        scenes::registerGameScenes(*engine);
        engine->store().setInt(game::keys::kCoinBalance, kCoins);
        if (start.level > 0) {
            engine->store().setInt(game::keys::kLevels, start.level);
            engine->loadSceneNow(scenes::kRaceScene);
        } else {
            engine->loadSceneNow(scenes::kMenuScene);
        }
        sceneIndex = engine->activeSceneIndex();
        frame = 0;
        step(start, 20);
        for (const std::string& name : start.presses) press(name);
        for (const std::string& name : presses) {
            if (!press(name)) return false;
            step(start, 2);
        }
        step(start, 240);
        return engine->activeSceneIndex() == sceneIndex && !engine->device().quitRequested();
    }
    bool press(const std::string& name) {
        platform::SceneObject* object = engine->scene().find(name);
        auto* button = object ? object->getComponent<platform::Button>() : nullptr;
        if (!button || !button->isActiveAndEnabled()) return false;
        button->click();
        return true;
    }
    void step(const Start& start, int frames) {
        for (int i = 0; i < frames; ++i) {
            ++frame;
            if (start.action) start.action(*engine, frame);
            engine->step(1.0f / 60.0f);
        }
    }
    // The buttons a click reaches now, with something to do when pressed: what the walk presses.
    std::vector<std::string> pressable() {
        UiLayout layout;
        layout.build(engine->scene(), kShapes[0].width, kShapes[0].height);
        std::vector<platform::Button*> shown;
        layout.focusOrder(shown);
        std::vector<std::string> names;
        for (const platform::Button* b : shown) {
            if (!b->onClick.empty()) names.push_back(b->sceneObject().name());
        }
        return names;
    }

    // From the first focus, every focusable button is reached by the four arrows.
    void expectArrowsReachEverything(int width, int height) {
        InputRouter router(*engine);
        router.sceneLoaded(engine->scene());
        router.refreshLayout(width, height);
        if (router.driving()) return;  // the arrows steer
        const std::span<platform::Button* const> targets = router.focusTargets();
        if (targets.empty()) return;
        ASSERT_NE(router.focused(), nullptr) << "nothing is focused on the panel's first frame";
        const auto first = std::find(targets.begin(), targets.end(), router.focused());
        ASSERT_NE(first, targets.end());
        std::vector<bool> reached(targets.size(), false);
        std::deque<int> next{static_cast<int>(first - targets.begin())};
        reached[static_cast<std::size_t>(next.front())] = true;
        while (!next.empty()) {
            const int at = next.front();
            next.pop_front();
            for (Control arrow : {Control::Left, Control::Right, Control::Up, Control::Down}) {
                const int to = moveFocus(router.focusRects(), router.focusGroups(), at, arrow);
                if (to >= 0 && !reached[static_cast<std::size_t>(to)]) {
                    reached[static_cast<std::size_t>(to)] = true;
                    next.push_back(to);
                }
            }
        }
        for (std::size_t i = 0; i < targets.size(); ++i) {
            EXPECT_TRUE(reached[i]) << targets[i]->sceneObject().name() << " cannot be reached from "
                                    << router.focused()->sceneObject().name() << " with the arrows";
            EXPECT_TRUE(takesFocus(*targets[i])) << targets[i]->sceneObject().name();
        }
    }

    std::unique_ptr<platform::Engine> engine;
    int sceneIndex = -1;
    int frame = 0;
};

std::string keyOf(std::vector<std::string> names) {
    std::sort(names.begin(), names.end());
    std::string key;
    for (const std::string& n : names) key += n + " ";
    return key;
}

// A keyboard player on the menu, from its first focus (PLAY), or from the level list the menu reopens
// back from a race: where each row's keys leave the
// focus (Tab walks the waters cards, side by side or stacked). Back lands on the card or button that led off the page;
// Down goes to the layout's button below, whatever move came before (no name: that neighbour of where the focus was
// before the last key, worked out from the layout).
TEST_F(FocusGraph, KeysLeaveTheFocusWhereThePlayerExpects) {
    using C = Control;
    struct Case {
        const char* what;
        std::vector<Control> keys;
        const char* focused;
        int racedLevel = 0;  // left with "Next" or "Home": the menu opens on this level's list
    };
    constexpr int kForestLevel = 3, kCaveLevel = 15, kSeaLevel = 25;
    const Case cases[] = {
        {"Back from the forest's levels", {C::Confirm, C::Confirm, C::Confirm, C::Back}, "ForestMode"},
        {"Back from the cave's levels", {C::Confirm, C::Confirm, C::FocusNext, C::Confirm, C::Back}, "CaveMode"},
        {"Back from the sea's levels",
         {C::Confirm, C::Confirm, C::FocusNext, C::FocusNext, C::Confirm, C::Back},
         "SeaMode"},
        {"Back from a level list after a move there",
         {C::Confirm, C::Confirm, C::FocusNext, C::Confirm, C::Right, C::Back},
         "CaveMode"},
        {"Back off the waters to the main menu", {C::Confirm, C::Confirm, C::Back}, "PlayButton"},
        {"Down from SETTINGS, come to from PLAY by Up", {C::Up, C::Down}, nullptr},
        {"Down from SETTINGS, come to from PLAY by Right", {C::Right, C::Down}, nullptr},
        {"Down from SETTINGS, come back to from SOUND ON", {C::Up, C::Right, C::Left, C::Down}, nullptr},
        {"Back from the forest's levels after a race", {C::Back}, "ForestMode", kForestLevel},
        {"Back from the cave's levels after a race", {C::Back}, "CaveMode", kCaveLevel},
        {"Back from the sea's levels after a race", {C::Back}, "SeaMode", kSeaLevel},
        {"Back from the sea's levels after a race, after a move there", {C::Left, C::Back}, "SeaMode", kSeaLevel},
        {"Back twice after a race", {C::Back, C::Back}, "PlayButton", kSeaLevel},
        {"Back from a list opened by its card after a race",
         {C::Back, C::Back, C::Confirm, C::Confirm, C::FocusNext, C::Confirm, C::Back},
         "CaveMode",
         kSeaLevel},
    };
    for (const WindowShape& shape : kShapes) {
        for (const Case& c : cases) {
            SCOPED_TRACE(::testing::Message() << c.what << " at " << shape.width << "x" << shape.height);
            engine = std::make_unique<platform::Engine>();
            scenes::registerGameScenes(*engine);
            if (c.racedLevel > 0) {
                engine->store().setInt(game::keys::kLevels, c.racedLevel);
                game::Game_Play::N = 1;
            }
            engine->loadSceneNow(scenes::kMenuScene);
            InputRouter router(*engine);
            router.sceneLoaded(engine->scene());
            const auto frames = [&](int count) {  // long enough for a page to slide in
                for (int i = 0; i < count; ++i) {
                    router.refreshLayout(shape.width, shape.height);
                    router.beforeStep();
                    engine->step(1.0f / 60.0f);
                }
                router.refreshLayout(shape.width, shape.height);
            };
            const auto focusedName = [&] {
                return router.focused() ? router.focused()->sceneObject().name() : std::string("nothing");
            };
            frames(40);
            if (c.racedLevel > 0) {
                // Nothing finished yet: the list's first level is the open one, and focused.
                constexpr int kLevelsPerList = 10;
                const int firstOfList = (c.racedLevel - 1) / kLevelsPerList * kLevelsPerList + 1;
                ASSERT_EQ(focusedName(), "Level" + std::to_string(firstOfList));
            } else {
                ASSERT_EQ(focusedName(), "PlayButton");
            }
            std::string expected = c.focused ? c.focused : "";
            for (std::size_t k = 0; k < c.keys.size(); ++k) {
                const Control key = c.keys[k];
                if (!c.focused && k + 1 == c.keys.size()) {
                    const auto targets = router.focusTargets();
                    const auto at = std::find(targets.begin(), targets.end(), router.focused());
                    ASSERT_NE(at, targets.end());
                    const int below = moveFocus(router.focusRects(), router.focusGroups(),
                                                static_cast<int>(at - targets.begin()), Control::Down);
                    expected = targets[static_cast<std::size_t>(below)]->sceneObject().name();
                }
                router.controlPressed(key, InputSource::Keyboard);
                router.controlReleased(key, InputSource::Keyboard);
                frames(40);
            }
            EXPECT_EQ(focusedName(), expected);
        }
    }
}

TEST_F(FocusGraph, TheArrowsReachEveryButtonOfEveryPanel) {
    std::size_t panels = 0;
    std::set<std::string> seen;
    for (const Start& start : starts()) {
        std::deque<std::vector<std::string>> paths{{}};
        while (!paths.empty()) {
            const std::vector<std::string> path = paths.front();
            paths.pop_front();
            if (!reach(start, path)) continue;
            const std::vector<std::string> buttons = pressable();
            if (!seen.insert(std::string(start.name) + ": " + keyOf(buttons)).second) continue;
            ++panels;
            ASSERT_LE(panels, kMostPanels) << "the walk does not end";
            std::string trace = start.name;
            for (const std::string& p : path) trace += " > " + p;
            SCOPED_TRACE(trace);
            for (const WindowShape& shape : kShapes) {
                SCOPED_TRACE(::testing::Message() << shape.width << "x" << shape.height);
                expectArrowsReachEverything(shape.width, shape.height);
            }
            if (path.size() == kMostPresses) continue;
            for (const std::string& name : buttons) {
                std::vector<std::string> longer = path;
                longer.push_back(name);
                paths.push_back(std::move(longer));
            }
        }
    }
    // The menu's pages and dialogs and the race's panels, each with its variants.
    EXPECT_GE(panels, 20u);
}

}  // namespace
}  // namespace frontend
