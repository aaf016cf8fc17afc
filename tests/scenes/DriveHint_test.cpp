// The "how to drive" card at the start of a race, on the real race scene: it names what the
// player has bound, fades after a few seconds or at the first throttle press, and goes when
// the run ends; the note of the best run shows only while its ghost races.
#include "game/race/DriveHint.h"

#include <gtest/gtest.h>

#include <string>

#include "game/progress/Keys.h"
#include "game/race/GhostTrack.h"
#include "game/race/Level_Manager.h"
#include "game/race/RaceReport.h"
#include "platform/engine/Engine.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Text.h"
#include "scenes/RaceScene.h"
#include "scenes/SceneIndex.h"

namespace scenes {
namespace {

using platform::BindingSlot;
using platform::ControlAction;

// The first test calls driveHintColumns directly on changed bindings; the others load the race
// scene through the fixture and look at its objects by name. Time is counted in steps of this
// fixed length, so no wall clock is involved. Bindings, the best run and the ghost setting are
// written to the engine before load(), and the test then reads what the scene shows.
constexpr float kFrame = 1.0f / 60.0f;

TEST(DriveHintColumns, NameTheBoundKeysAndButtonsAsThePlayerReadsThem) {
    struct Case {
        const char* what;
        // Each change starts from fresh defaults, so no case inherits a binding from the one
        // before it.
        void (*change)(platform::ControlBindings&);
        std::size_t column;
        const char* keys;
        const char* pad;
    };
    const Case cases[] = {
        {"defaults: throttle", [](platform::ControlBindings&) {}, 0, "UP or W", "D-PAD UP"},
        {"defaults: steering", [](platform::ControlBindings&) {}, 1, "LEFT / RIGHT or A / D", "D-PAD LEFT / RIGHT"},
        {"defaults: pause", [](platform::ControlBindings&) {}, 3, "P", "START"},
        {"a rebound throttle, second key cleared",
         [](platform::ControlBindings& b) {
             b.set(ControlAction::Throttle, BindingSlot::Key, "Left Shift");
             b.set(ControlAction::Throttle, BindingSlot::SecondKey, "");
             b.set(ControlAction::Throttle, BindingSlot::Pad, "a");
         },
         0, "LEFT SHIFT", "A"},
        {"one steering side unbound keeps its place",
         [](platform::ControlBindings& b) {
             // The side without a second key becomes a dash instead of dropping out, so D still
             // reads as the right-hand side. The shared "D-PAD" prefix stands once, in front of
             // LEFT, and X follows without it.
             b.set(ControlAction::SteerLeft, BindingSlot::SecondKey, "");
             b.set(ControlAction::SteerRight, BindingSlot::Pad, "x");
         },
         1, "LEFT / RIGHT or - / D", "D-PAD LEFT / X"},
        {"nothing bound",
         [](platform::ControlBindings& b) {
             for (BindingSlot slot : platform::kBindingSlots) b.set(ControlAction::Brake, slot, "");
         },
         2, "-", "-"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        platform::ControlBindings bindings = platform::ControlBindings::defaults();
        c.change(bindings);
        const auto columns = game::driveHintColumns(bindings);
        EXPECT_EQ(columns[c.column].keys, c.keys);
        EXPECT_EQ(columns[c.column].pad, c.pad);
    }
}

class DriveHintTest : public ::testing::Test {
protected:
    void SetUp() override {
        // This flag is static and outlives the fixture, so TearDown puts it back to false for the
        // tests that follow.
        game::Level_Manager::Timecheck = true;
        registerGameScenes(engine);
        // Level 1 here has to match the level the best run is kept under in the ghost test.
        engine.store().setInt(game::keys::kLevels, 1);
    }
    void TearDown() override { game::Level_Manager::Timecheck = false; }

    void load() {
        engine.loadSceneNow(kRaceScene);
        frames(2);
    }
    void frames(int count) {
        for (int i = 0; i < count; ++i) engine.step(kFrame);
    }
    // Adding a half rounds to the nearest frame: one second may divide to just under 60, and plain
    // truncation would then lose a frame.
    void seconds(float s) { frames(static_cast<int>(s / kFrame + 0.5f)); }
    // An object the scene lacks counts as not shown, and so does one under an inactive parent.
    // text() and hint() have no such check and need the object to exist.
    bool shown(const char* name) {
        const platform::SceneObject* object = engine.scene().find(name);
        return object && object->activeInHierarchy();
    }
    std::string text(const char* name) { return engine.scene().find(name)->getComponent<platform::Text>()->text(); }
    // Looked up on each call, so no reference is held from a scene that load() has since replaced.
    game::DriveHint& hint() { return *engine.scene().find("DriveHint")->getComponent<game::DriveHint>(); }

    platform::Engine engine;
};

TEST_F(DriveHintTest, ShowsThePlayersOwnThrottleKeyAndFadesAfterAFewSeconds) {
    // Only the first key slot is replaced, so W stays as the second key and the card reads "SPACE
    // or W".
    engine.settings().edit().bindings.bind(ControlAction::Throttle, BindingSlot::Key, "Space");
    load();
    EXPECT_TRUE(shown("DriveHint"));
    EXPECT_EQ(text("DriveHint0Action"), "THROTTLE");
    EXPECT_EQ(text("DriveHint0Keys"), "SPACE or W");
    seconds(game::DriveHint::kShowSeconds - 0.5f);
    EXPECT_TRUE(shown("DriveHint"));
    EXPECT_FLOAT_EQ(hint().opacity(), 1.0f);
    // The last check stood half a second before the fade was due, so one more second lands about
    // half a second into it, with the opacity between the two ends.
    seconds(1.0f);
    EXPECT_TRUE(shown("DriveHint"));
    EXPECT_GT(hint().opacity(), 0.0f);
    EXPECT_LT(hint().opacity(), 1.0f);
    seconds(game::DriveHint::kFadeSeconds);
    EXPECT_FALSE(shown("DriveHint"));
}

TEST_F(DriveHintTest, TheFirstThrottlePressFadesItQuickly) {
    load();
    seconds(1.0f);
    engine.scene().find(kThrottlePad)->getComponent<platform::Button>()->setHeld(true);
    frames(2);
    EXPECT_TRUE(shown("DriveHint"));
    EXPECT_LT(hint().opacity(), 1.0f);
    // Letting go does not bring it back.
    engine.scene().find(kThrottlePad)->getComponent<platform::Button>()->setHeld(false);
    // Two frames of the quick fade have already run, so its full length from here carries it past
    // the end.
    seconds(game::DriveHint::kQuickFade);
    EXPECT_FALSE(shown("DriveHint"));
}

TEST_F(DriveHintTest, APauseHidesItAndHoldsItsSecondsUntilTheRaceRunsAgain) {
    load();
    seconds(1.0f);
    engine.scene().find("Pause")->getComponent<platform::Button>()->click();
    // This wait is as long as the card's whole life. Were paused seconds counted, the card would
    // be gone after Resume instead of back at full opacity.
    seconds(game::DriveHint::kShowSeconds + game::DriveHint::kFadeSeconds);
    EXPECT_TRUE(shown("DriveHint"));
    // While paused the object stays active and only its opacity drops to zero, so shown() alone
    // would not reveal that it is hidden.
    EXPECT_EQ(hint().opacity(), 0.0f);
    engine.scene().find("Resume")->getComponent<platform::Button>()->click();
    frames(2);
    EXPECT_FLOAT_EQ(hint().opacity(), 1.0f);
}

// The sign after a hit flashes where the card stands: the card makes way for it for good.
TEST_F(DriveHintTest, MakesWayForTheSignAfterAHit) {
    load();
    seconds(1.0f);
    EXPECT_TRUE(shown("DriveHint"));
    engine.scene().find("Warning")->setActive(true);
    frames(1);
    EXPECT_FALSE(shown("DriveHint"));
    engine.scene().find("Warning")->setActive(false);
    frames(2);
    EXPECT_FALSE(shown("DriveHint"));
}

TEST_F(DriveHintTest, GoesAtOnceWhenTheRunEnds) {
    load();
    // The failure is reported directly, without a crash, and a single frame follows, which leaves
    // no room for a fade.
    engine.scene().find("GameManager")->getComponent<game::RaceReport>()->fail(game::RaceReport::Failure::Wrecked);
    frames(1);
    EXPECT_FALSE(shown("DriveHint"));
}

TEST_F(DriveHintTest, NamesTheBestRunOnlyWhileItsGhostRaces) {
    game::GhostTrack track;
    track.add({0.0f, 0.0f, 0.0f});
    track.add({0.0f, 0.1f, 0.0f});
    // The time is in milliseconds: 14440 is shown as 14.44 s.
    engine.bests().keep(1, {14440, 1, track.encode()});
    load();
    EXPECT_TRUE(shown("Ghost"));
    EXPECT_TRUE(shown("BestRunNote"));
    EXPECT_EQ(text("BestRunNoteText"), "RACING YOUR BEST: 14.44 s");

    // The best run is still stored, so the setting alone takes away both the ghost and its note on
    // the second load.
    engine.settings().edit().ghost = false;
    load();
    EXPECT_FALSE(shown("Ghost"));
    EXPECT_FALSE(shown("BestRunNote"));
}

}  // namespace
}  // namespace scenes
