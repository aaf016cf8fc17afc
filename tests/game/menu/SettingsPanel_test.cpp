// The Settings panel's buttons change the player's settings within their ranges, the menu's
// sound button sets the saved mute, and a muted player finds the menu saying so at start.
#include "game/menu/SettingsPanel.h"

#include <gtest/gtest.h>

#include "game/progress/Keys.h"
#include "game/race/ChangeControl.h"
#include "platform/engine/Engine.h"
#include "platform/services/VehicleKit.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Text.h"
#include "scenes/SceneIndex.h"

namespace game {
namespace {

// The real menu scene on an engine of its own, with one frame already run before a test touches
// it. The helpers use what find returns without a check, and find gives nullptr for an absent
// object, so each name passed in has to exist in the menu scene.
struct Menu {
    platform::Engine engine;
    Menu() {
        scenes::registerGameScenes(engine);
        engine.loadSceneNow(scenes::kMenuScene);
        engine.step(1.0f / 60.0f);
    }
    void click(const char* name) { engine.scene().find(name)->getComponent<platform::Button>()->click(); }
    // Reads the Text on the button's first child, so a button whose label isn't its front child
    // can't be checked this way.
    std::string label(const char* button) {
        return std::string(engine.scene().find(button)->children().front()->getComponent<platform::Text>()->text());
    }
    // Takes the parents into account: an object that is active itself but sits in a hidden panel
    // counts as not shown.
    bool shown(const char* name) { return engine.scene().find(name)->activeInHierarchy(); }
};

TEST(SettingsPanel, ButtonsStepTheSettingsWithinTheirRangesAndTheLabelsFollow) {
    Menu menu;
    menu.click("SettingsButton");
    ASSERT_TRUE(menu.shown("Settings_Panel"));
    EXPECT_FALSE(menu.shown("Main_Penal"));
    for (int i = 0; i < 3; ++i) menu.click("VolumeUp");
    EXPECT_EQ(menu.engine.settings().values().volume, 100);
    // Twelve presses must cover the whole way from 100 to 0, which any step of 9 or more does (12
    // x 9 = 108); the surplus presses show that the value stops at 0.
    for (int i = 0; i < 12; ++i) menu.click("VolumeDown");
    EXPECT_EQ(menu.engine.settings().values().volume, 0);
    // Music and effects step the same way, each on its own and leaving the master alone.
    const platform::SettingsValues defaults;
    // One press each, in opposite directions, so a button wired to the wrong volume shows. The 100
    // expected for effects holds only while their default lies within one step of the top.
    menu.click("MusicDown");
    menu.click("EffectsUp");
    menu.engine.step(1.0f / 60.0f);
    EXPECT_EQ(menu.engine.settings().values().musicVolume, defaults.musicVolume - game::SettingsPanel::kVolumeStep);
    EXPECT_EQ(menu.engine.settings().values().effectsVolume, 100);
    EXPECT_EQ(std::string(menu.engine.scene().find("MusicValue")->getComponent<platform::Text>()->text()),
              std::to_string(defaults.musicVolume - game::SettingsPanel::kVolumeStep) + "%");
    for (int i = 0; i < 12; ++i) menu.click("MusicDown");
    for (int i = 0; i < 12; ++i) menu.click("EffectsDown");
    EXPECT_EQ(menu.engine.settings().values().musicVolume, 0);
    EXPECT_EQ(menu.engine.settings().values().effectsVolume, 0);
    for (int i = 0; i < 12; ++i) menu.click("MusicUp");
    EXPECT_EQ(menu.engine.settings().values().musicVolume, 100);
    // The master was left at 0 above, so any music or effects press that leaked into it would show
    // here.
    EXPECT_EQ(menu.engine.settings().values().volume, 0);

    // The order is that of the presses from the default picture setting: the first gives 50%, the
    // fourth AUTO. A different default would shift the whole list.
    const char* pictures[] = {"50%", "75%", "100%", "AUTO"};
    for (const char* expected : pictures) {
        menu.click("Picture");
        menu.engine.step(1.0f / 60.0f);
        EXPECT_EQ(menu.label("Picture"), expected);
    }
    menu.click("SteeringSetting");
    menu.click("GhostSetting");
    menu.engine.step(1.0f / 60.0f);
    EXPECT_EQ(menu.label("SteeringSetting"), "TILT");
    EXPECT_EQ(menu.label("GhostSetting"), "OFF");
    EXPECT_TRUE(menu.engine.settings().values().tiltSteering);

    menu.click("SettingsBack");
    EXPECT_TRUE(menu.shown("Main_Penal"));
    EXPECT_FALSE(menu.shown("Settings_Panel"));
}

TEST(ControlsPanel, ResetPutsEveryBindingBackAndLeavingStopsListening) {
    Menu menu;
    menu.click("SettingsButton");
    menu.click("ControlsButton");
    ASSERT_TRUE(menu.shown("Controls_Panel"));
    // Gives the reset something to undo; on untouched bindings the comparison with the defaults
    // would pass even if the button did nothing.
    menu.engine.settings().edit().bindings.bind(platform::ControlAction::Throttle, platform::BindingSlot::Key, "I");
    menu.click("ControlsReset");
    EXPECT_EQ(menu.engine.settings().values().bindings, platform::ControlBindings::defaults());
    EXPECT_EQ(menu.engine.settings().message(), "Every control is back to its default");

    // No pad button is ever pressed, so the panel is still waiting for one when ControlsBack is
    // clicked, and leaving is the only thing that can end the listening.
    menu.click("Bind_brake_pad");
    menu.engine.step(1.0f / 60.0f);
    EXPECT_EQ(menu.label("Bind_brake_pad"), "PRESS A BUTTON");
    menu.click("ControlsBack");
    EXPECT_FALSE(menu.engine.settings().listening());
    EXPECT_TRUE(menu.shown("Settings_Panel"));
}

TEST(SettingsPanel, TheSoundButtonSetsTheSavedMuteAndTheNextMenuShowsIt) {
    platform::SettingsValues muted;
    {
        Menu menu;
        menu.click("SoundOn");
        EXPECT_TRUE(menu.engine.settings().values().muted);
        // Copied out because the first menu's engine, and its settings with it, ends with this
        // block.
        muted = menu.engine.settings().values();
    }
    Menu next;
    next.engine.settings().replace(muted);
    // The constructor has already loaded the menu with default settings, so the scene is loaded
    // again for its start to find the mute.
    next.engine.loadSceneNow(scenes::kMenuScene);
    next.engine.step(1.0f / 60.0f);
    EXPECT_TRUE(next.shown("SoundOff"));
    EXPECT_FALSE(next.shown("SoundOn"));
    next.click("SoundOff");
    EXPECT_FALSE(next.engine.settings().values().muted);
}

TEST(SettingsPanel, RacesStartInTheSteeringModeTheSettingsChose) {
    for (bool tilt : {false, true}) {
        platform::Engine engine;
        // Starts the kit in the opposite mode, so a match at the end can only come from the race's
        // start having set it.
        engine.vehicleKit().setTiltSteering(!tilt);
        engine.settings().edit().tiltSteering = tilt;
        scenes::registerGameScenes(engine);
        engine.store().setInt(keys::kLevels, 1);
        engine.loadSceneNow(scenes::kRaceScene);
        engine.step(1.0f / 60.0f);
        EXPECT_EQ(engine.vehicleKit().tiltSteering(), tilt);
        // The mode number runs against the flag: 0 stands for tilt and 1 for the buttons.
        EXPECT_EQ(ChangeControl::ChangeControll, tilt ? 0 : 1);
    }
}

}  // namespace
}  // namespace game
