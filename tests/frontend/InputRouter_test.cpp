/*
 * These tests drive the input router with pointer, key, stick and trigger calls, and read the
 * outcome from button click counts, held pads, the focused button, the engine's touches and tilt,
 * and the adverts. The fixture builds a small menu or race scene, hands it to the router and lays
 * it out at one fixed size. Clicks and focus moves are checked straight after the call that causes
 * them, while held pads, touches and tilt are read after beforeStep has passed them on. A change
 * on screen, such as a panel coming up, needs a new refreshLayout before the router is asked about
 * it.
 */
#include "frontend/desktop/InputRouter.h"

#include <gtest/gtest.h>

#include "frontend/render/OverlayLayout.h"
#include "platform/widgets/Button.h"
#include "tests/frontend/TestUi.h"

namespace frontend {
namespace {

// The router's layout and the click positions are both worked out from this one size; if they
// differed, a click would miss the button it is aimed at.
constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

class InputRouterTest : public ::testing::Test {
protected:
    // Can be called again within a test to change scene. The click counts in ui carry on across
    // calls, so later expectations include the earlier clicks.
    void build(bool race) {
        engine.buildScene([&](platform::Scene& scene) { race ? ui.buildRace(scene) : ui.buildMenu(scene); });
        router.sceneLoaded(engine.scene());
        router.refreshLayout(kWidth, kHeight);
    }
    // Window pixels with y growing downwards, as the pointer calls take them.
    glm::vec2 at(const std::string& name) { return testing::centreOf(engine.scene(), name, kWidth, kHeight); }
    void click(const std::string& name) { clickAt(at(name)); }
    void clickAt(glm::vec2 pixel) {
        router.pointerDown(TouchTracker::kMouseSource, pixel);
        router.pointerUp(TouchTracker::kMouseSource, pixel);
    }
    // The name must be in the current scene and carry a Button, as neither lookup is checked for
    // null.
    platform::Button& button(const std::string& name) {
        return *engine.scene().find(name)->getComponent<platform::Button>();
    }
    // Down and up with no beforeStep between them, which is enough for clicks and focus moves. A
    // test that needs a pad held calls controlPressed itself and releases it later.
    void press(Control control) {
        router.controlPressed(control, InputSource::Keyboard);
        router.controlReleased(control, InputSource::Keyboard);
    }
    void showPausePanel() {
        ui.pausePanel->setActive(true);
        router.refreshLayout(kWidth, kHeight);
    }

    platform::Engine engine;
    testing::TestUi ui;
    // Declared after the engine because it is constructed from it; members are built in this order
    // and destroyed in reverse.
    InputRouter router{engine};
};

TEST_F(InputRouterTest, ClickIsPressAndReleaseOnTheSameButton) {
    build(false);
    click("Cave");
    EXPECT_EQ(ui.clicks["Cave"], 1);

    router.pointerDown(TouchTracker::kMouseSource, at("Cave"));
    router.pointerUp(TouchTracker::kMouseSource, at("Sea"));  // slid off onto another button
    router.pointerDown(TouchTracker::kMouseSource, at("Cave"));
    router.pointerUp(TouchTracker::kMouseSource, {5, 1075});  // released over nothing
    // Still the 1 from the plain click above: neither of the two slides added to it.
    EXPECT_EQ(ui.clicks["Cave"], 1);
    EXPECT_EQ(ui.clicks["Sea"], 0);

    router.pointerDown(42, at("Sea"));  // a finger on the touch screen
    router.pointerUp(42, at("Sea"));
    EXPECT_EQ(ui.clicks["Sea"], 1);
}

TEST_F(InputRouterTest, MouseDragReachesTheEngineAsOneTouchInPixelsFromTheBottomLeft) {
    build(false);
    router.pointerDown(TouchTracker::kMouseSource, {100, 1000});
    router.beforeStep();
    ASSERT_EQ(engine.input().touchCount(), 1);
    EXPECT_EQ(engine.input().touch(0).phase, platform::TouchPhase::Began);
    // The window's y is flipped: 1080 - 1000 = 80.
    EXPECT_EQ(engine.input().touch(0).position, glm::vec2(100, 80));
    router.pointerMove(TouchTracker::kMouseSource, {130, 990});
    router.beforeStep();
    EXPECT_EQ(engine.input().touch(0).phase, platform::TouchPhase::Moved);
    // x: 130 - 100 = 30. y: the flipped position goes from 80 to 1080 - 990 = 90, so moving up the
    // window gives +10.
    EXPECT_EQ(engine.input().touch(0).deltaPosition, glm::vec2(30, 10));  // right and up
    router.pointerUp(TouchTracker::kMouseSource, {130, 990});
    router.beforeStep();
    EXPECT_EQ(engine.input().touch(0).phase, platform::TouchPhase::Ended);
    // The Ended phase is there for one beforeStep; the next one drops the touch.
    router.beforeStep();
    EXPECT_EQ(engine.input().touchCount(), 0);
}

TEST_F(InputRouterTest, KeyboardAndGamepadHoldTheSceneSteeringPads) {
    build(true);
    ASSERT_TRUE(router.driving());
    struct Case {
        Control control;
        const char* pad;
    };
    // Each control is tried from both sources, and all four pads are looked at each time, so a
    // control that also held a neighbour's pad would fail here.
    for (const Case c : {Case{Control::Left, "Left"}, Case{Control::Right, "Right"}, Case{Control::Up, "Throttle"},
                         Case{Control::Down, "Brake"}}) {
        for (InputSource source : {InputSource::Keyboard, InputSource::Gamepad}) {
            router.controlPressed(c.control, source);
            router.beforeStep();
            for (const char* pad : {"Left", "Right", "Throttle", "Brake"}) {
                // Compared as std::string, since comparing two const char* would compare addresses
                // instead of the names.
                EXPECT_EQ(button(pad).held(), std::string(pad) == c.pad) << c.pad << " pressed, " << pad;
            }
            router.controlReleased(c.control, source);
            router.beforeStep();
            EXPECT_FALSE(button(c.pad).held()) << c.pad;
        }
    }
    // Stick sideways steers; the triggers are throttle and brake.
    router.padAxes(-0.8f, 0.0f, 0.9f, 0.0f);
    router.beforeStep();
    EXPECT_TRUE(button("Left").held());
    EXPECT_TRUE(button("Throttle").held());
    EXPECT_FALSE(button("Brake").held());
    router.padAxes(0.2f, 0.0f, 0.1f, 0.0f);  // inside the dead zone
    router.beforeStep();
    EXPECT_FALSE(button("Left").held());
    EXPECT_FALSE(button("Throttle").held());
    EXPECT_EQ(ui.clicks["Left"] + ui.clicks["Throttle"], 0);  // holding is not clicking
}

TEST_F(InputRouterTest, PointerHoldsAPadUntilReleasedAndLosingFocusLetsGo) {
    build(true);
    router.pointerDown(TouchTracker::kMouseSource, at("Throttle"));
    // A second pointer with its own id: each holds its own pad, so lifting the mouse must leave
    // this one held.
    router.pointerDown(7, at("Left"));
    router.beforeStep();
    EXPECT_TRUE(button("Throttle").held());
    EXPECT_TRUE(button("Left").held());
    router.pointerUp(TouchTracker::kMouseSource, at("Throttle"));
    router.beforeStep();
    EXPECT_FALSE(button("Throttle").held());
    EXPECT_TRUE(button("Left").held());
    router.controlPressed(Control::Right, InputSource::Keyboard);
    // Neither finger 7 nor the Right key is ever released by its own event, so this call alone has
    // to let both go.
    router.releaseAll();  // the window went to the background
    router.beforeStep();
    EXPECT_FALSE(button("Left").held());
    EXPECT_FALSE(button("Right").held());
}

TEST_F(InputRouterTest, ArrowsMoveTheFocusWhenNoRaceIsDriven) {
    build(true);
    engine.time().setTimeScale(0.0f);  // a finished race stands still: nothing to drive
    router.refreshLayout(kWidth, kHeight);
    EXPECT_FALSE(router.driving());
    // Time runs again, so that the panel alone accounts for the next "not driving".
    engine.time().setTimeScale(1.0f);
    showPausePanel();  // the pads stay in sight, but the arrows are for the panel now
    EXPECT_FALSE(router.driving());
    router.controlPressed(Control::Left, InputSource::Keyboard);
    router.beforeStep();
    EXPECT_FALSE(button("Left").held());
    router.controlReleased(Control::Left, InputSource::Keyboard);
    EXPECT_EQ(router.focused(), &button("Resume"));  // the focus starts on the panel on top
    press(Control::Down);
    EXPECT_EQ(router.focused(), &button("Home"));
    press(Control::Confirm);
    EXPECT_EQ(ui.clicks["Home"], 1);
    EXPECT_EQ(ui.clicks["Resume"], 0);

    // Braking as the panel comes up: the held key's repeats leave the focus where it lands.
    build(true);
    // Pressed while the race is still driven, so this first press is the brake and not a focus
    // move.
    router.controlPressed(Control::Down, InputSource::Keyboard);
    showPausePanel();
    router.controlPressed(Control::Down, InputSource::Keyboard, /*repeat=*/true);
    router.refreshLayout(kWidth, kHeight);
    EXPECT_EQ(router.focused(), &button("Resume"));
    router.controlReleased(Control::Down, InputSource::Keyboard);
    press(Control::Down);  // a new press moves at once
    EXPECT_EQ(router.focused(), &button("Home"));

    // A keyboard player keeps a focus: the next scene focuses its first button.
    build(false);
    EXPECT_EQ(router.focused(), &button("ModeBack"));
    click("Sea");  // using the mouse hides the focus ...
    EXPECT_EQ(router.focused(), nullptr);
    press(Control::Confirm);  // ... and the next key on a page only shows it, where the player clicked
    EXPECT_EQ(router.focused(), &button("Sea"));
    // The 1 is the mouse click; Confirm brought the focus back without pressing the button.
    EXPECT_EQ(ui.clicks["Sea"], 1);
    press(Control::Left);
    EXPECT_EQ(router.focused(), &button("Cave"));
    press(Control::Down);
    EXPECT_EQ(router.focused(), &button("Shop"));
    router.controlPressed(Control::Confirm, InputSource::Gamepad);
    router.controlPressed(Control::Confirm, InputSource::Keyboard, /*repeat=*/true);  // repeats do not click
    EXPECT_EQ(ui.clicks["Shop"], 1);

    router.padAxes(0.0f, -0.9f, 0.0f, 0.0f);  // a push of the stick moves once, not every frame
    router.padAxes(0.0f, -0.9f, 0.0f, 0.0f);
    // Negative stick y is up: from Shop back to Cave.
    EXPECT_EQ(router.focused(), &button("Cave"));
}

TEST_F(InputRouterTest, BackAndPausePressTheButtonOnScreen) {
    build(true);
    press(Control::Back);
    EXPECT_EQ(ui.clicks["Pause"], 1);
    press(Control::Pause);
    EXPECT_EQ(ui.clicks["Pause"], 2);
    showPausePanel();
    press(Control::Back);
    press(Control::Pause);
    EXPECT_EQ(ui.clicks["Resume"], 2);
    EXPECT_EQ(ui.clicks["Pause"], 2);  // covered by the panel

    build(false);
    press(Control::Back);
    EXPECT_EQ(ui.clicks["ModeBack"], 1);
    press(Control::Pause);  // nothing to pause in a menu
    int total = 0;
    for (const auto& [name, count] : ui.clicks) total += count;
    // Pause 2, Resume 2 and ModeBack 1, so the last press added nothing.
    EXPECT_EQ(total, 5);
}

// The advert takes the first press of any kind and closes on it; nothing reaches the game behind.
TEST_F(InputRouterTest, InterstitialClosesOnThePlayersFirstPress) {
    build(false);
    testing::makeAdsReady(engine);
    struct Case {
        const char* how;
        std::function<void()> close;
    };
    const Case cases[] = {
        {"close button", [&] { clickAt(interstitialCloseRect(kWidth, kHeight).center()); }},
        {"a click on a button behind it", [&] { click("Cave"); }},
        {"a drag",
         [&] {
             router.pointerDown(TouchTracker::kMouseSource, at("Cave"));
             router.pointerUp(TouchTracker::kMouseSource, at("Sea"));
         }},
        {"Escape", [&] { press(Control::Back); }},
        {"Enter", [&] { press(Control::Confirm); }},
        {"any other key or pad button", [&] { EXPECT_TRUE(router.closeInterstitial()); }},
    };
    // The cases share one scene and its click counts, so a click let through in one case would
    // fail the later ones too.
    for (const Case& c : cases) {
        engine.ads().showInterstitial(0);
        ASSERT_TRUE(engine.ads().interstitialOpen()) << c.how;
        press(Control::Right);  // the arrows do nothing behind it
        c.close();
        // Gives a press that leaked through the chance to show up as a touch before the count is
        // checked.
        router.beforeStep();
        EXPECT_FALSE(engine.ads().interstitialOpen()) << c.how;
        EXPECT_EQ(engine.input().touchCount(), 0) << c.how;
        EXPECT_EQ(ui.clicks["Cave"] + ui.clicks["Sea"], 0) << c.how;
        EXPECT_FALSE(router.closeInterstitial()) << "nothing left to close";
        // 130 steps of 0.25 s make 32.5 s; without the wait the next case's advert would not open.
        for (int i = 0; i < 130; ++i) engine.step(0.25f);  // past the service's cap between adverts
    }
    click("Cave");
    EXPECT_EQ(ui.clicks["Cave"], 1);
}

TEST_F(InputRouterTest, BannerCatchesClicksOnIt) {
    engine.buildScene([&](platform::Scene& scene) {
        platform::SceneObject& canvas = scenes::ui::canvas(scene, "Canvas");
        ui.button(scene, canvas, "UnderBanner", {0, 40}, {600, 80}, {0.5f, 0.0f});
    });
    router.sceneLoaded(engine.scene());
    router.refreshLayout(kWidth, kHeight);
    // Shows that the button takes clicks without the banner, so the unchanged count later is the
    // banner's doing.
    click("UnderBanner");
    EXPECT_EQ(ui.clicks["UnderBanner"], 1);
    testing::makeAdsReady(engine);
    engine.ads().showBanner(0);
    // Makes sure the click point lies on the banner; otherwise the last check would prove nothing.
    ASSERT_TRUE(bannerRect(kWidth, kHeight).contains(at("UnderBanner")));
    click("UnderBanner");
    EXPECT_EQ(ui.clicks["UnderBanner"], 1);
}

TEST_F(InputRouterTest, TiltFollowsKeysStickOrMouseOnlyWhenTiltSteeringIsOn) {
    build(true);
    router.mouseMoved({kWidth * 0.75f, 500});
    router.beforeStep();
    EXPECT_EQ(engine.input().tilt(), 0.0f);
    engine.vehicleKit().setTiltSteering(true);
    router.beforeStep();
    // The mouse is at x = 1440, half way from the centre (960) to the right edge: 480 / 960 = 0.5.
    EXPECT_NEAR(engine.input().tilt(), 0.5f, 1e-3f);
    router.padAxes(-0.6f, 0.0f, 0.0f, 0.0f);
    router.beforeStep();
    // The stick goes before the mouse, which has not moved from 0.75 of the width.
    EXPECT_NEAR(engine.input().tilt(), -0.6f, 1e-3f);
    router.controlPressed(Control::Right, InputSource::Keyboard);
    router.beforeStep();
    // A key goes before the stick and gives full tilt.
    EXPECT_EQ(engine.input().tilt(), 1.0f);
    router.releaseAll();
    // The mouse is a source of tilt too, so it has to leave the window as well for the tilt to
    // come back to 0.
    router.mouseLeft();
    router.beforeStep();
    EXPECT_EQ(engine.input().tilt(), 0.0f);
    showPausePanel();  // a panel over the race: nothing steers
    // With the mouse back in the window, the 0 below is down to the panel and not to a missing
    // mouse.
    router.mouseEntered();
    router.beforeStep();
    EXPECT_EQ(engine.input().tilt(), 0.0f);
}

}  // namespace
}  // namespace frontend
