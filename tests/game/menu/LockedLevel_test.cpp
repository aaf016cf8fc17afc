// A press on a locked level in the real menu: a knock, the padlock shakes and settles back,
// and no race starts.
#include "game/menu/LockedLevel.h"

#include <gtest/gtest.h>

#include <cmath>

#include "game/menu/LockedHint.h"
#include "game/progress/Keys.h"
#include "platform/engine/Engine.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/Text.h"
#include "scenes/SceneIndex.h"

namespace game {
namespace {

// The real menu, pressed by name a frame at a time.
class LockedLevelInMenu : public ::testing::Test {
protected:
    LockedLevelInMenu() {
        scenes::registerGameScenes(engine);
        engine.loadSceneNow(scenes::kMenuScene);
    }
    void click(const char* name) {
        platform::SceneObject* object = engine.scene().find(name);
        ASSERT_TRUE(object && object->activeInHierarchy()) << name;
        object->getComponent<platform::Button>()->click();
        engine.step(1.0f / 60.0f);
    }
    platform::Engine engine;
};

TEST_F(LockedLevelInMenu, APressKnocksAndShakesThePadlockAndStartsNothing) {
    for (const char* name : {"PlayButton", "SelectButton", "ForestMode"}) ASSERT_NO_FATAL_FAILURE(click(name));
    const auto& padlock = *engine.scene().find("Padlock2")->getComponent<platform::RectTransform>();
    const glm::vec2 rest = padlock.anchoredPosition;

    ASSERT_NO_FATAL_FAILURE(click("Lock2"));
    EXPECT_EQ(engine.audio().playCount("hit"), 1u);
    float widest = 0.0f;
    for (int frame = 0; frame < LockedLevel::kShakeFrames; ++frame) {
        widest = std::max(widest, std::abs(padlock.anchoredPosition.x - rest.x));
        EXPECT_EQ(padlock.anchoredPosition.y, rest.y);
        engine.step(1.0f / 60.0f);
    }
    EXPECT_GT(widest, LockedLevel::kShakeWidth * 0.5f);
    EXPECT_LE(widest, LockedLevel::kShakeWidth);
    EXPECT_EQ(padlock.anchoredPosition, rest);  // settled back

    // Pressed twice mid-shake and the list closed: the padlock is back in its place.
    ASSERT_NO_FATAL_FAILURE(click("Lock2"));
    ASSERT_NO_FATAL_FAILURE(click("Lock2"));
    ASSERT_NO_FATAL_FAILURE(click("Forest_Level_SelectionBack"));
    EXPECT_EQ(padlock.anchoredPosition, rest);
    EXPECT_EQ(engine.audio().playCount("hit"), 3u);

    for (int frame = 0; frame < 60; ++frame) engine.step(1.0f / 60.0f);
    EXPECT_EQ(engine.activeSceneIndex(), scenes::kMenuScene);
    EXPECT_EQ(engine.store().getInt(keys::kLevels, -1), -1);
}

// The line under the list names the level that opens the pressed one, for a while, the latest
// press's words; it goes with the list, and an open level's press starts the race without it.
TEST_F(LockedLevelInMenu, APressShowsWhatOpensTheLevelForAWhile) {
    const auto steps = [&](int frames) {
        for (int frame = 0; frame < frames; ++frame) engine.step(1.0f / 60.0f);
    };
    for (const char* name : {"PlayButton", "SelectButton", "CaveMode"}) ASSERT_NO_FATAL_FAILURE(click(name));
    platform::SceneObject& line = *engine.scene().find("Cave_Level_SelectionLockedHint");
    const auto words = [&] { return line.activeInHierarchy() ? line.getComponent<platform::Text>()->text() : ""; };
    EXPECT_EQ(words(), "") << "shown before any press";

    ASSERT_NO_FATAL_FAILURE(click("Lock14"));
    EXPECT_EQ(words(), "FINISH LEVEL 3 TO OPEN LEVEL 4");
    steps(LockedHint::kShowFrames / 2);
    ASSERT_NO_FATAL_FAILURE(click("Lock17"));  // the latest press's words, for the full time again
    EXPECT_EQ(words(), "FINISH LEVEL 6 TO OPEN LEVEL 7");
    steps(LockedHint::kShowFrames - 2);
    EXPECT_NE(words(), "");
    steps(2);
    EXPECT_EQ(words(), "");

    // Closed with the list while shown: it does not come back with the list.
    ASSERT_NO_FATAL_FAILURE(click("Lock12"));
    ASSERT_NO_FATAL_FAILURE(click("Cave_Level_SelectionBack"));
    steps(60);
    ASSERT_NO_FATAL_FAILURE(click("CaveMode"));
    EXPECT_EQ(words(), "");

    // The open level starts its race; nothing locked was pressed.
    ASSERT_NO_FATAL_FAILURE(click("Level11"));
    EXPECT_EQ(words(), "");
    constexpr int kCaveFirstLevel = 11;
    EXPECT_EQ(engine.store().getInt(keys::kLevels, -1), kCaveFirstLevel);
}

}  // namespace
}  // namespace game
