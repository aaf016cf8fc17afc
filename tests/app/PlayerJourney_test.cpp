// The game as a player meets it, through button presses only: the menu, the showroom, the
// forest's first level, the way back with "Next", and saving up for the second jet ski.
#include <gtest/gtest.h>

#include "app/Autopilot.h"
#include "app/RaceWatch.h"
#include "game/progress/Keys.h"
#include "platform/engine/Engine.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Text.h"
#include "scenes/Economy.h"
#include "scenes/SceneIndex.h"

namespace app {
namespace {

// Plays through the scene's buttons by name. Objects are looked up on each call, so no pointer is
// kept across a scene change.
class Player {
public:
    explicit Player(platform::Engine& engine) : engine_(engine) {}

    // Clicks only what a player could see: a button that is missing or hidden fails the test. The
    // asserts leave just this method, so the journey carries on after a failed press.
    void press(const std::string& name) {
        platform::SceneObject* object = engine_.scene().find(name);
        ASSERT_NE(object, nullptr) << name;
        ASSERT_TRUE(object->activeInHierarchy()) << name << " is not on screen";
        auto* button = object->getComponent<platform::Button>();
        ASSERT_NE(button, nullptr) << name;
        button->click();
    }
    // A name that is not in the scene counts as not shown, the same as a hidden object.
    bool shown(const std::string& name) {
        platform::SceneObject* object = engine_.scene().find(name);
        return object && object->activeInHierarchy();
    }
    // Time passes in whole frames of 1/60 s, so even the shortest positive wait runs one step.
    void wait(float seconds) {
        for (float t = 0; t < seconds; t += 1.0f / 60.0f) engine_.step(1.0f / 60.0f);
    }
    // Lets the autopilot drive the current race to its completion panel.
    void race(int level) {
        std::string error;
        auto pilot = Autopilot::forLevel(engine_, level, &error);
        ASSERT_TRUE(pilot) << error;
        RaceWatch watch(engine_, level);
        // At most 12000 frames, 200 s of game time; a race still running then fails the assert
        // below.
        for (int frame = 0; frame < 60 * 200 && watch.result() == RaceResult::Running; ++frame) {
            // The input goes in before the step, so the pilot decides on the state that the
            // previous step left.
            applyFrameInput(engine_, pilot->decide());
            engine_.step(1.0f / 60.0f);
        }
        ASSERT_EQ(watch.result(), RaceResult::Completed) << watch.summary();
    }

private:
    platform::Engine& engine_;
};

TEST(PlayerJourney, FromTheMenuThroughTheForestToTheSecondJetSki) {
    platform::Engine engine;
    scenes::registerGameScenes(engine);
    engine.loadSceneNow(scenes::kMenuScene);
    Player player(engine);
    player.wait(0.1f);

    player.press("PlayButton");
    player.wait(0.1f);
    player.press("SelectButton");  // jet ski 0, offered from the start
    EXPECT_EQ(engine.store().getInt(game::keys::kSelectedCar), 0);
    player.press("ForestMode");
    EXPECT_TRUE(player.shown("Forest_Level_Selection"));
    EXPECT_FALSE(player.shown("Lock1"));
    EXPECT_TRUE(player.shown("Lock2"));
    player.press("Level1");
    EXPECT_TRUE(player.shown("loading"));
    // The menu must still be active after 0.45 s and the race after about 0.1 s more, which pins
    // the length of the loading screen from both sides.
    player.wait(0.45f);
    EXPECT_EQ(engine.activeSceneIndex(), scenes::kMenuScene);
    player.wait(0.1f);
    ASSERT_EQ(engine.activeSceneIndex(), scenes::kRaceScene);

    player.race(1);
    player.press("Next");
    player.wait(0.1f);
    ASSERT_EQ(engine.activeSceneIndex(), scenes::kMenuScene);
    EXPECT_TRUE(player.shown("Forest_Level_Selection"));
    EXPECT_FALSE(player.shown("Lock2"));
    // One completed level opens just the next one: Lock2 is gone while Lock3 stays.
    EXPECT_TRUE(player.shown("Lock3"));

    // The rest of the forest, straight from the list that "Next" reopens each time.
    for (int level = 2; level <= 10; ++level) {
        player.press("Level" + std::to_string(level));
        // Longer than the 0.55 s in which the first load had to be done.
        player.wait(0.6f);
        ASSERT_EQ(engine.activeSceneIndex(), scenes::kRaceScene);
        player.race(level);
        player.press("Next");
        player.wait(0.1f);
    }
    // Ten completed races must have earned the price of jet ski 1 before the purchase is tried.
    ASSERT_GE(engine.store().getInt(game::keys::kCoinBalance), scenes::kJetSkiPrices[1]);

    player.press("Forest_Level_SelectionBack");
    player.press("ModeBack");
    player.press("PlayButton");
    player.wait(0.1f);
    player.press("RightButton");
    EXPECT_TRUE(player.shown("BuyButton"));
    // Read right before the purchase, so the difference is the price alone.
    const int before = engine.store().getInt(game::keys::kCoinBalance);
    player.press("BuyButton");
    EXPECT_EQ(engine.store().getInt(game::keys::carKey(1)), 1);
    EXPECT_EQ(engine.store().getInt(game::keys::kCoinBalance), before - scenes::kJetSkiPrices[1]);
    EXPECT_TRUE(player.shown("SelectButton"));
    // Buying does not stand in for choosing: the new jet ski is selected with its own press.
    player.press("SelectButton");
    EXPECT_EQ(engine.store().getInt(game::keys::kSelectedCar), 1);
}

}  // namespace
}  // namespace app
