// Keyboard and gamepad focus on the real menu and race scenes: it starts on the main action or
// the safe answer, stays inside the dialog on top, and Back closes that dialog first.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "frontend/desktop/InputRouter.h"
#include "game/progress/Keys.h"
#include "game/progress/Progress.h"
#include "game/race/Game_Play.h"
#include "platform/engine/Engine.h"
#include "platform/settings/ControlBindings.h"
#include "platform/widgets/Button.h"
#include "scenes/Economy.h"
#include "scenes/SceneIndex.h"
#include "tests/frontend/RaceStates.h"
#include "tests/frontend/TestUi.h"

namespace frontend {
namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

class MenuFocusTest : public ::testing::Test {
protected:
    void SetUp() override {
        scenes::registerGameScenes(engine);
        engine.onSceneLoaded = [this](platform::Scene& scene) { router.sceneLoaded(scene); };
    }
    // NEXT leaves a note for the menu that outlives the scenes; the next test starts without it.
    void TearDown() override { game::Game_Play::N = 0; }

    void load(int sceneIndex) {
        engine.loadSceneNow(sceneIndex);
        router.sceneLoaded(engine.scene());
        settle();
    }
    // Frames pass as the window runs them: the engine steps, then the layout is refreshed.
    void settle(int frames = 60) {
        for (int i = 0; i < frames; ++i) {
            router.beforeStep();
            engine.step(1.0f / 60.0f);
            router.refreshLayout(kWidth, kHeight);
        }
    }
    void press(Control control) {
        router.controlPressed(control, InputSource::Keyboard);
        router.controlReleased(control, InputSource::Keyboard);
        settle(2);
    }
    // A press and release of the mouse on the centre of the named button, as the window gives it.
    void clickWithMouse(const std::string& name) {
        const glm::vec2 centre = testing::centreOf(engine.scene(), name, kWidth, kHeight);
        router.pointerDown(TouchTracker::kMouseSource, centre);
        router.pointerUp(TouchTracker::kMouseSource, centre);
        settle(2);
    }
    std::string focused() const { return router.focused() ? router.focused()->sceneObject().name() : "nothing"; }
    bool shown(const std::string& name) {
        const platform::SceneObject* object = engine.scene().find(name);
        return object && object->activeInHierarchy();
    }
    // Every arrow, Tab and shoulder press keeps the focus on one of `allowed`.
    void expectFocusStaysOn(const std::set<std::string>& allowed) {
        for (Control control : {Control::Left, Control::Up, Control::Right, Control::Down, Control::FocusNext,
                                Control::FocusNext, Control::FocusNext, Control::FocusPrevious, Control::Down,
                                Control::Left, Control::Left, Control::Up, Control::Up}) {
            router.controlPressed(control, InputSource::Gamepad);
            router.controlReleased(control, InputSource::Gamepad);
            EXPECT_TRUE(allowed.count(focused())) << "the focus went to " << focused();
        }
    }

    platform::Engine engine;
    InputRouter router{engine};
};

// A keyboard player's first Enter on every page is its main action: never BACK.
TEST_F(MenuFocusTest, EveryPageStartsOnItsMainAction) {
    const std::string firstBinding = "Bind_" + std::string(platform::kControlActions[0].id) + "_" +
                                     std::string(platform::idOf(platform::kBindingSlots[0]));
    struct Case {
        const char* page;
        std::vector<std::string> presses;
        int forestStatus, caveStatus, seaStatus, coins;
        std::string expected;
    };
    const Case cases[] = {
        {"main menu", {}, 0, 0, 0, 0, "PlayButton"},
        {"showroom", {"PlayButton"}, 0, 0, 0, 0, "SelectButton"},
        {"jet ski for sale", {"PlayButton", "RightButton"}, 0, 0, 0, scenes::kJetSkiPrices[1], "BuyButton"},
        {"mode selection", {"PlayButton", "SelectButton"}, 0, 0, 0, 0, "ForestMode"},
        {"first forest level", {"PlayButton", "SelectButton", "ForestMode"}, 0, 0, 0, 0, "Level1"},
        {"forest, four won", {"PlayButton", "SelectButton", "ForestMode"}, 4, 0, 0, 0, "Level5"},
        {"cave, none won", {"PlayButton", "SelectButton", "CaveMode"}, 10, 0, 0, 0, "Level11"},
        {"sea, all open", {"PlayButton", "SelectButton", "SeaMode"}, 10, 10, 9, 0, "Level30"},
        {"settings", {"SettingsButton"}, 0, 0, 0, 0, "VolumeDown"},
        {"controls", {"SettingsButton", "ControlsButton"}, 0, 0, 0, 0, firstBinding},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        engine.store().setInt(game::progress::unlockStatusKey(0), c.forestStatus);
        engine.store().setInt(game::progress::unlockStatusKey(1), c.caveStatus);
        engine.store().setInt(game::progress::unlockStatusKey(2), c.seaStatus);
        engine.store().setInt(game::keys::kCoinBalance, c.coins);
        load(scenes::kMenuScene);  // the focus shows from the first frame, and follows each page
        for (const std::string& name : c.presses) {
            ASSERT_TRUE(shown(name)) << name;
            engine.scene().find(name)->getComponent<platform::Button>()->click();
            settle();
        }
        EXPECT_EQ(focused(), c.expected);
    }
}

// The moves a player guesses from the layout, in turn from each page's first focus: the next
// row down, the button in line, and back the way they came by Up, Left or Right (also after a
// press that found nothing that way, Down on the bottom row). Down always goes to the button
// below in the layout: from SETTINGS to SHARE, also when the focus came up from PLAY.
TEST_F(MenuFocusTest, ArrowsGoWhereTheLayoutPoints) {
    struct Case {
        const char* page;
        std::vector<std::string> presses;
        int coins;
        std::vector<std::pair<Control, std::string>> moves;
    };
    const Case cases[] = {
        {"main menu",
         {},
         0,
         {{Control::Down, "HowToPlayButton"}, {Control::Down, "MoreButton"},     {Control::Down, "MoreButton"},
          {Control::Up, "HowToPlayButton"},   {Control::Up, "PlayButton"},       {Control::Up, "SettingsButton"},
          {Control::Down, "ShareButton"},     {Control::Up, "SettingsButton"},   {Control::Down, "ShareButton"},
          {Control::Left, "MoreButton"},      {Control::Up, "HowToPlayButton"},  {Control::Down, "MoreButton"},
          {Control::Right, "ShareButton"},    {Control::Up, "HowToPlayButton"},  {Control::Down, "MoreButton"},
          {Control::Left, "RateUsButton"},    {Control::Up, "HowToPlayButton"},  {Control::Up, "PlayButton"},
          {Control::Left, "ShopNext"},        {Control::Up, "ExitButton"},       {Control::Right, "SettingsButton"},
          {Control::Right, "SoundOn"},        {Control::Left, "SettingsButton"}, {Control::Left, "ExitButton"},
          {Control::Down, "ShopNext"},        {Control::Right, "PlayButton"}}},
        {"settings",
         {"SettingsButton"},
         0,
         {{Control::Down, "MusicDown"},       {Control::Down, "EffectsDown"},    {Control::Down, "Fullscreen"},
          {Control::Down, "Vsync"},           {Control::Down, "Picture"},        {Control::Down, "GhostSetting"},
          {Control::Down, "SteeringSetting"}, {Control::Down, "ControlsButton"}, {Control::Up, "SteeringSetting"},
          {Control::Up, "GhostSetting"},      {Control::Up, "Picture"},          {Control::Up, "Vsync"},
          {Control::Up, "Fullscreen"},        {Control::Up, "EffectsDown"},      {Control::Up, "MusicDown"},
          {Control::Up, "VolumeDown"},        {Control::Right, "VolumeUp"},      {Control::Down, "MusicUp"},
          {Control::Down, "EffectsUp"},       {Control::Left, "EffectsDown"},    {Control::Right, "EffectsUp"},
          {Control::Down, "Fullscreen"},      {Control::Up, "EffectsUp"}}},
        {"showroom",
         {"PlayButton"},
         0,
         {{Control::Right, "RightButton"},
          {Control::Up, "Colour02"},
          {Control::Down, "RightButton"},
          {Control::Left, "SelectButton"}}},  // the swatches' card stands over the arrow, not left of it
        {"second jet ski, out of reach",
         {"PlayButton", "RightButton"},
         0,
         {{Control::Left, "LeftButton"}, {Control::Right, "RightButton"}}},
        {"last jet ski, out of reach",
         {"PlayButton", "RightButton", "RightButton"},
         0,
         {{Control::Right, "Colour20"},
          {Control::Left, "LeftButton"},
          {Control::Up, "ShowroomBack"},
          {Control::Down, "LeftButton"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        engine.store().setInt(game::keys::kCoinBalance, c.coins);
        load(scenes::kMenuScene);
        for (const std::string& name : c.presses) {
            ASSERT_TRUE(shown(name)) << name;
            engine.scene().find(name)->getComponent<platform::Button>()->click();
            settle();
        }
        for (const auto& [arrow, expected] : c.moves) {
            const std::string from = focused();
            press(arrow);
            EXPECT_EQ(focused(), expected) << "arrow " << static_cast<int>(arrow) << " from " << from;
        }
    }
}

TEST_F(MenuFocusTest, TheExitQuestionStartsOnNoAndKeepsTheFocusAndClicks) {
    load(scenes::kMenuScene);
    EXPECT_EQ(focused(), "PlayButton");  // from the first frame: the first Enter plays

    // EXIT pressed from the keyboard: the question opens with its safe answer focused.
    engine.scene().find("ExitButton")->getComponent<platform::Button>()->click();
    settle();
    EXPECT_EQ(focused(), "ExitNo");
    expectFocusStaysOn({"ExitNo", "ExitYes"});

    // The page behind is dimmed and takes no clicks.
    router.pointerDown(TouchTracker::kMouseSource, testing::centreOf(engine.scene(), "PlayButton", kWidth, kHeight));
    router.pointerUp(TouchTracker::kMouseSource, testing::centreOf(engine.scene(), "PlayButton", kWidth, kHeight));
    settle(2);
    EXPECT_FALSE(shown("Vechile_Selection"));

    press(Control::Back);  // answers NO
    EXPECT_FALSE(shown("Exit_Penal"));
    EXPECT_TRUE(shown("Main_Penal"));
    EXPECT_FALSE(engine.device().quitRequested());
}

TEST_F(MenuFocusTest, BackClosesNotEnoughCoinsBeforeThePageBehind) {
    load(scenes::kMenuScene);
    // The shop's first offer with no coins.
    engine.scene().find("ShopNext")->getComponent<platform::Button>()->click();
    settle(2);
    engine.scene().find("Buy2Button")->getComponent<platform::Button>()->click();
    settle(2);
    ASSERT_TRUE(shown("Coins_Low"));
    press(Control::Down);
    EXPECT_EQ(focused(), "Coins_LowOk");
    expectFocusStaysOn({"Coins_LowOk"});
    press(Control::Back);
    EXPECT_FALSE(shown("Coins_Low"));
    EXPECT_FALSE(shown("Exit_Penal"));  // the first Back did not reach the main page's exit question
    EXPECT_EQ(focused(), "PlayButton");

    press(Control::Confirm);  // presses PLAY
    ASSERT_TRUE(shown("Vechile_Selection"));
    EXPECT_EQ(focused(), "SelectButton");  // the free starter is offered first
    engine.scene().find("RightButton")->getComponent<platform::Button>()->click();
    settle();
    clickWithMouse("BuyButton");  // no coins
    settle();
    ASSERT_TRUE(shown("NotEnoughPanel"));
    press(Control::Confirm);  // the mouse hid the ring, yet the box's one button answers at once
    EXPECT_FALSE(shown("NotEnoughPanel"));
    // The grey BUY is out of the arrows' way: the focus lands on browsing on, not on BACK.
    EXPECT_EQ(focused(), "RightButton");
    clickWithMouse("BuyButton");
    ASSERT_TRUE(shown("NotEnoughPanel"));
    ASSERT_TRUE(shown("Vechile_Selection"));
    press(Control::Down);
    EXPECT_EQ(focused(), "NotEnoughOk");
    expectFocusStaysOn({"NotEnoughOk"});

    press(Control::Back);
    EXPECT_EQ(focused(), "RightButton");
    EXPECT_FALSE(shown("NotEnoughPanel"));
    EXPECT_TRUE(shown("Vechile_Selection"));
    press(Control::Back);
    EXPECT_FALSE(shown("Vechile_Selection"));
    EXPECT_TRUE(shown("Main_Penal"));
}

// A keyboard player whose focus stood on a button that is not the page's first when a dialog
// came up over it (EXIT pressed, or Back anywhere on the main page) comes back to that button
// when the dialog closes, whichever way it is closed.
TEST_F(MenuFocusTest, ClosingADialogGivesTheFocusBackToTheButtonItCovered) {
    const struct {
        const char* name;
        const char* focusedBefore;
        Control open;  // Confirm presses the focused button, Back asks the exit question
        Control close;
    } cases[] = {
        {"EXIT, closed with Back", "ExitButton", Control::Confirm, Control::Back},
        {"EXIT, answered NO", "ExitButton", Control::Confirm, Control::Confirm},
        {"Back on SETTINGS, closed with Back", "SettingsButton", Control::Back, Control::Back},
        {"Back on the sound button, answered NO", "SoundOn", Control::Back, Control::Confirm},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        load(scenes::kMenuScene);
        press(Control::Down);  // the focus shows
        for (int step = 0; step < 40 && focused() != c.focusedBefore; ++step) press(Control::FocusNext);
        ASSERT_EQ(focused(), c.focusedBefore);
        press(c.open);
        ASSERT_TRUE(shown("Exit_Penal"));
        EXPECT_EQ(focused(), "ExitNo");
        press(c.close);
        EXPECT_FALSE(shown("Exit_Penal"));
        EXPECT_FALSE(engine.device().quitRequested());
        EXPECT_EQ(focused(), c.focusedBefore);
    }
}

TEST_F(MenuFocusTest, AFailPanelKeepsTheFocusOffTheRaceControls) {
    engine.store().setInt(game::keys::kLevels, 12);
    load(scenes::kRaceScene);
    for (int frame = 1; frame <= 40; ++frame) {
        testing::rideIntoOpenWater(engine, frame);
        settle(1);
    }
    ASSERT_TRUE(shown("Fail_panel"));
    press(Control::Down);
    EXPECT_EQ(focused(), "Restart");
    expectFocusStaysOn({"Restart", "Home"});
}

// On every end panel the first key does something, even after the mouse hid the focus ring: an
// arrow moves from the way on, Confirm presses it, and Back goes home.
TEST_F(MenuFocusTest, EndPanelsAnswerTheFirstKey) {
    const struct {
        const char* panel;
        void (*end)(platform::Engine&, int);
        const char* afterLeft;
        int afterConfirm;  // RESTART runs the race again, NEXT goes to the menu's level list
    } ends[] = {{"Level_Fail", testing::runOutOfTime, "Home", scenes::kRaceScene},
                {"Fail_panel", testing::rideIntoOpenWater, "Home", scenes::kRaceScene},
                {"complete", testing::finishRace, "Restart", scenes::kMenuScene}};
    const auto raceTo = [this](const char* panel, void (*end)(platform::Engine&, int)) {
        engine.store().setInt(game::keys::kLevels, 2);
        load(scenes::kRaceScene);
        clickWithMouse("SteeringMode");
        clickWithMouse("SteeringMode");
        for (int frame = 1; frame <= 400 && !shown(panel); ++frame) {
            end(engine, frame);
            settle(1);
        }
        ASSERT_TRUE(shown(panel));
        settle(30);
        if (engine.ads().interstitialOpen()) engine.ads().closeInterstitial();
        ASSERT_EQ(focused(), "nothing");
    };
    for (const auto& end : ends) {
        SCOPED_TRACE(end.panel);
        raceTo(end.panel, end.end);
        press(Control::Left);
        EXPECT_EQ(focused(), end.afterLeft);
        router.controlPressed(Control::Back, InputSource::Gamepad);
        settle(3);
        EXPECT_EQ(engine.activeSceneIndex(), scenes::kMenuScene);
        EXPECT_EQ(engine.time().timeScale(), 1.0f);

        raceTo(end.panel, end.end);
        router.controlPressed(Control::Confirm, InputSource::Gamepad);
        settle(3);
        EXPECT_EQ(engine.activeSceneIndex(), end.afterConfirm);
        EXPECT_FALSE(shown(end.panel));
    }
}

}  // namespace
}  // namespace frontend
