// The HOW TO PLAY page on the real menu scene: offered by itself once, on a first start over
// the main panel, then only from its button; it names the controls as bound when it opens.
#include "game/menu/HowToPlay.h"

#include <gtest/gtest.h>

#include "game/progress/Keys.h"
#include "game/race/Game_Play.h"
#include "platform/engine/Engine.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Text.h"
#include "scenes/SceneIndex.h"

namespace scenes {
namespace {

using platform::BindingSlot;
using platform::ControlAction;

class HowToPlayTest : public ::testing::Test {
protected:
    void SetUp() override { registerGameScenes(engine); }
    void TearDown() override { game::Game_Play::N = 0; }
    void startMenu() {
        engine.loadSceneNow(kMenuScene);
        engine.step(1.0f / 60.0f);
    }
    bool shown(const char* name) { return engine.scene().find(name)->activeInHierarchy(); }
    void click(const char* name) { engine.scene().find(name)->getComponent<platform::Button>()->click(); }
    std::string text(const char* name) { return engine.scene().find(name)->getComponent<platform::Text>()->text(); }

    platform::Engine engine;
};

TEST_F(HowToPlayTest, IsOfferedOnceOnAFirstStartAndThenOnlyWhenAsked) {
    engine.settings().edit().howToPlayOffered = false;  // a first start, as the settings file says
    startMenu();
    EXPECT_TRUE(shown("HowToPlay_Panel"));
    EXPECT_FALSE(shown("Main_Penal"));
    EXPECT_TRUE(engine.settings().values().howToPlayOffered);
    click("HowToPlayBack");
    EXPECT_FALSE(shown("HowToPlay_Panel"));
    EXPECT_TRUE(shown("Main_Penal"));

    startMenu();  // the next start
    EXPECT_FALSE(shown("HowToPlay_Panel"));
    EXPECT_TRUE(shown("Main_Penal"));

    // Asked for, it names the throttle key bound now.
    engine.settings().edit().bindings.bind(ControlAction::Throttle, BindingSlot::Key, "Space");
    click("HowToPlayButton");
    EXPECT_TRUE(shown("HowToPlay_Panel"));
    EXPECT_FALSE(shown("Main_Penal"));
    EXPECT_EQ(text("HowToPlayControl0Action"), "THROTTLE");
    EXPECT_EQ(text("HowToPlayControl0Keys"), "SPACE or W");
    EXPECT_EQ(text("HowToPlayControl3Pad"), "START");
}

// A first start that went straight into a race comes back to its level list; the page waits
// for a start on the main panel.
TEST_F(HowToPlayTest, WaitsWhileTheMenuReopensALevelList) {
    engine.settings().edit().howToPlayOffered = false;
    engine.store().setInt(game::keys::kLevels, 3);
    game::Game_Play::N = 1;
    startMenu();
    EXPECT_TRUE(shown("Forest_Level_Selection"));
    EXPECT_FALSE(shown("HowToPlay_Panel"));
    EXPECT_FALSE(engine.settings().values().howToPlayOffered);
    startMenu();
    EXPECT_TRUE(shown("HowToPlay_Panel"));
}

}  // namespace
}  // namespace scenes
