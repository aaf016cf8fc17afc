/*
 * Checks a race gate by calling its trigger handler directly, with no physics involved. A player's
 * collider makes it show the next gate, play its sound and take one off the stored checkpoint
 * count at once, while the gate itself leaves the scene only when the frame ends. That delay is
 * why the tests look at the state both before and after a step, and why one gate can be entered
 * twice in a frame.
 */
#include "game/race/Check_Points.h"

#include <gtest/gtest.h>

#include <climits>

#include "game/progress/Keys.h"
#include "platform/engine/Engine.h"
#include "tests/game/race/RaceTestScene.h"

namespace game {
namespace {

// One gate with all it refers to, plus colliders to send into it. The next gate starts hidden, so
// its being active later is the gate's doing.
struct GateScene {
    Check_Points* gate = nullptr;
    platform::SceneObject* next = nullptr;
    platform::AudioSource* sound = nullptr;
    platform::Collider* player = nullptr;
    platform::Collider* secondPlayer = nullptr;  // a jet ski with two "Player" colliders
    platform::Collider* obstacle = nullptr;
    platform::Collider* untagged = nullptr;

    explicit GateScene(platform::Engine& engine) {
        engine.buildScene([&](platform::Scene& s) {
            next = &racetest::hiddenObject(s, "Gate 2");
            sound = &racetest::sound(s, "checkpoint");
            gate = &s.create("Gate 1").addComponent<Check_Points>();
            gate->next1 = next;
            gate->chack_point = sound;
            player = &racetest::taggedCollider(s, "Player");
            secondPlayer = &racetest::taggedCollider(s, "Player");
            obstacle = &racetest::taggedCollider(s, "Hurdal");
            untagged = &racetest::taggedCollider(s, "Untagged");
        });
        // Runs a first frame so that the gate is past its start before a test calls the handler.
        engine.step(0.02f);
    }
};

TEST(CheckPointsTest, PlayerPassingRevealsTheNextGateAndCountsOneOff) {
    platform::Engine engine;
    engine.store().setInt(keys::kChk, 2);
    GateScene race(engine);
    race.gate->onTriggerEnter(*race.player);
    EXPECT_TRUE(race.next->activeSelf());
    EXPECT_EQ(race.sound->playCount(), 1);
    EXPECT_EQ(engine.store().getInt(keys::kChk), 1);
    EXPECT_NE(engine.scene().find("Gate 1"), nullptr) << "leaves at the end of the frame";
    engine.step(0.02f);
    EXPECT_EQ(engine.scene().find("Gate 1"), nullptr);
    EXPECT_TRUE(race.next->activeSelf());
}

TEST(CheckPointsTest, OtherCollidersChangeNothing) {
    platform::Engine engine;
    engine.store().setInt(keys::kChk, 2);
    GateScene race(engine);
    race.gate->onTriggerEnter(*race.obstacle);
    // Two different tags, so a check that merely excluded obstacles would still fail.
    race.gate->onTriggerEnter(*race.untagged);
    engine.step(0.02f);
    EXPECT_FALSE(race.next->activeSelf());
    EXPECT_EQ(race.sound->playCount(), 0);
    EXPECT_EQ(engine.store().getInt(keys::kChk), 2);
    EXPECT_NE(engine.scene().find("Gate 1"), nullptr);
}

// Entries aren't merged: with no step between the two calls the gate is still there, and each one
// counts and plays the sound again.
TEST(CheckPointsTest, EveryPlayerColliderEnteringBeforeTheGateLeavesCounts) {
    struct Case {
        int storedBefore;
        int storedAfter;
    };
    // Two entries in one frame; the count has no floor and stops at the 32-bit limit.
    for (const Case c : {Case{2, 0}, Case{0, -2}, Case{INT_MIN + 1, INT_MIN}}) {
        SCOPED_TRACE(c.storedBefore);
        platform::Engine engine;
        engine.store().setInt(keys::kChk, c.storedBefore);
        GateScene race(engine);
        race.gate->onTriggerEnter(*race.player);
        race.gate->onTriggerEnter(*race.secondPlayer);
        // From INT_MIN + 1 the first entry reaches INT_MIN and the second must stay there instead
        // of wrapping to a large positive count.
        EXPECT_EQ(engine.store().getInt(keys::kChk), c.storedAfter);
        EXPECT_EQ(race.sound->playCount(), 2);
    }
}

}  // namespace
}  // namespace game
