/*
 * Tests what happens when a jet ski enters the finish volume. An entry tagged "Player" stops the
 * chosen jet ski and stores the unlock value for the level; the checkpoint counter in the store
 * then decides between a celebration and an immediate advert. The celebration waits 4 s of game
 * time before it pays the reward, freezes the game and shows the panel, so most tests step the
 * engine up to or past that point. The store links the finish to the rest of the race, and a
 * RaceReport, where one is attached, can cancel the payment during the wait.
 */
#include "game/race/LevelComplete.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "game/progress/Keys.h"
#include "game/race/Level_Manager.h"
#include "game/race/RaceReport.h"
#include "platform/engine/Engine.h"
#include "tests/game/race/RaceTestScene.h"

namespace game {
namespace {

using platform::AdRequest;

// A finish line with its panel, particles, sound and jet skis. The engine owns the objects, so it
// has to outlive this struct. No RaceReport is attached here; the test that needs one sets
// finish->report itself.
struct FinishScene {
    LevelComplete* finish = nullptr;
    platform::SceneObject* complete = nullptr;
    platform::SceneObject* particals = nullptr;
    platform::AudioSource* sound = nullptr;
    std::vector<platform::SceneObject*> jetSkis;
    platform::Collider* player = nullptr;
    platform::Collider* obstacle = nullptr;

    // `bodyless`: the index of a jet ski built without a rigid body, -1 for none.
    explicit FinishScene(platform::Engine& engine, int bodyless = -1) {
        engine.buildScene([&](platform::Scene& s) {
            complete = &racetest::hiddenObject(s, "complete");
            particals = &racetest::hiddenObject(s, "particals");
            sound = &racetest::sound(s, "fanfare");
            jetSkis = racetest::jetSkis(s);
            if (bodyless >= 0) {
                platform::SceneObject& plain = racetest::hiddenObject(s, "JetSki" + std::to_string(bodyless));
                // Swaps only the list entry, so the finish finds an object without a body at that
                // index. The name matters, because the log line quotes it.
                jetSkis[static_cast<std::size_t>(bodyless)] = &plain;
            }
            finish = &s.create("Finish").addComponent<LevelComplete>();
            finish->complete = complete;
            finish->particals = particals;
            finish->completesound = sound;
            finish->Vichale = jetSkis;
            player = &racetest::taggedCollider(s, "Player");
            obstacle = &racetest::taggedCollider(s, "Hurdal");
        });
        // Runs the start of the finish, which puts the time scale back to 1 and logs a bad
        // SelectedCar. Store values meant for the start must be written before the constructor is
        // called.
        engine.step(0.02f);
    }
    // The jet ski must have a body: calling this for the `bodyless` index would go through a null
    // pointer.
    bool kinematic(int i) const {
        return jetSkis[static_cast<std::size_t>(i)]->getComponent<platform::RigidBody>()->isKinematic;
    }
};

// Keys that were never written read as the fallback.
int storedOr(platform::Engine& engine, std::string_view key, int absent) { return engine.store().getInt(key, absent); }

TEST(LevelCompleteTest, FinishStoresTheLevelsUnlockValueWhateverTheCheckpoints) {
    struct Case {
        int level;
        int chk;
        std::string_view key;  // empty: no unlock key is written
        int value;
    };
    // Each block of ten levels has its own key and counts from 1 again: level 15 stores 15 - 10 =
    // 5 under kUnlock1, and level 21 stores 21 - 20 = 1 under kUnlock2. Levels outside 1 to 30
    // write nothing. The checkpoint counts vary to show that they play no part in this.
    const Case cases[] = {
        {7, 0, keys::kUnlock, 7},
        {10, 0, keys::kUnlock, 10},
        {1, 3, keys::kUnlock, 1},
        {11, 0, keys::kUnlock1, 1},
        {15, -1, keys::kUnlock1, 5},
        {20, 0, keys::kUnlock1, 10},
        {21, 0, keys::kUnlock2, 1},
        {30, 2, keys::kUnlock2, 10},
        {0, 0, {}, 0},
        {31, 0, {}, 0},
        {-4, 0, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        platform::Engine engine;
        engine.store().setInt(keys::kLevels, c.level);
        engine.store().setInt(keys::kChk, c.chk);
        FinishScene race(engine);
        race.finish->onTriggerEnter(*race.player);
        // All three keys are read, not just the expected one, so a value written under a second
        // key would be caught. No level stores -99, so reading it means the key was never written.
        for (std::string_view key : {keys::kUnlock, keys::kUnlock1, keys::kUnlock2}) {
            EXPECT_EQ(storedOr(engine, key, -99), key == c.key ? c.value : -99) << key;
        }
        EXPECT_TRUE(race.kinematic(0));
        EXPECT_TRUE(engine.log().contains("a = " + std::to_string(c.level)));
    }
}

TEST(LevelCompleteTest, EarlierLevelFinishedLaterLowersTheUnlockValue) {
    platform::Engine engine;
    engine.store().setInt(keys::kLevels, 8);
    FinishScene race(engine);
    race.finish->onTriggerEnter(*race.player);
    // The level is read at the moment of entry, so one finish can serve two levels here. The value
    // is overwritten rather than kept at its maximum: 8 becomes 3.
    engine.store().setInt(keys::kLevels, 3);
    race.finish->onTriggerEnter(*race.player);
    EXPECT_EQ(engine.store().getInt(keys::kUnlock), 3);
}

TEST(LevelCompleteTest, AllCheckpointsPassedCelebratesThenPaysAndFreezesFourSecondsLater) {
    platform::Engine engine;
    engine.store().setInt(keys::kLevels, 7);
    engine.store().setInt(keys::kChk, 0);
    engine.store().setInt(keys::kCoinBalance, 100);
    engine.store().setInt(keys::kSelectedCar, 1);
    FinishScene race(engine);
    const auto& ads = engine.ads().history();

    race.finish->onTriggerEnter(*race.player);
    // SelectedCar is 1, so the second jet ski is stopped and the first keeps moving freely.
    EXPECT_TRUE(race.kinematic(1));
    EXPECT_FALSE(race.kinematic(0));
    EXPECT_TRUE(race.particals->activeSelf());
    EXPECT_EQ(race.sound->playCount(), 1);
    EXPECT_EQ(engine.store().getInt(keys::kUnlock), 7);

    // Seven half-second frames stop one short of the 4 s wait, so the reward, the panel, the
    // advert and the freeze must all still be outstanding.
    for (int i = 0; i < 7; ++i) engine.step(0.5f);  // 3.5 s
    EXPECT_EQ(engine.store().getInt(keys::kCoinBalance), 100);
    EXPECT_FALSE(race.complete->activeSelf());
    EXPECT_EQ(ads.requests(AdRequest::Interstitial), 0u);
    EXPECT_EQ(engine.time().timeScale(), 1.0f);

    engine.step(0.5f);  // 4 s
    EXPECT_EQ(engine.time().timeScale(), 0.0f);
    EXPECT_EQ(engine.store().getInt(keys::kCoinBalance), 100 + LevelComplete::kCompletionReward);
    EXPECT_EQ(engine.audio().volume(), 0.0f);
    EXPECT_TRUE(race.complete->activeSelf());
    EXPECT_EQ(ads.requests(AdRequest::HideBanner), 1u);
    EXPECT_EQ(ads.requests(AdRequest::Interstitial), 1u);
    EXPECT_EQ(ads.newest()->placement, 1);
    // With one request of each kind, the interstitial being the newest means the banner was hidden
    // first.
    EXPECT_EQ(ads.newest()->request, AdRequest::Interstitial);

    for (int i = 0; i < 20; ++i) engine.step(0.5f);
    EXPECT_EQ(engine.store().getInt(keys::kCoinBalance), 100 + LevelComplete::kCompletionReward)
        << "paid once per entry";
}

// A gate missed leaves the counter above 0; more gate volumes entered than the level has take it
// below: only exactly 0 is a completed race.
TEST(LevelCompleteTest, CheckpointMissedPaysNothingAndAsksForTheAdvertAtOnce) {
    // One gate missed and one entered too often must be treated alike, so a test for "0 or less"
    // would fail the -1 case.
    for (const int chk : {1, -1}) {
        SCOPED_TRACE("chk " + std::to_string(chk));
        platform::Engine engine;
        engine.store().setInt(keys::kLevels, 12);
        engine.store().setInt(keys::kChk, chk);
        engine.store().setInt(keys::kCoinBalance, 100);
        FinishScene race(engine);
        race.finish->onTriggerEnter(*race.player);
        EXPECT_EQ(engine.ads().history().requests(AdRequest::HideBanner), 1u);
        EXPECT_EQ(engine.ads().history().requests(AdRequest::Interstitial), 1u);
        // The unlock does not depend on the gates: level 12 still stores 12 - 10 = 2.
        EXPECT_EQ(engine.store().getInt(keys::kUnlock1), 2);
        // Ten seconds are well past the 4 s wait, so a celebration started by mistake would have
        // paid by now.
        for (int i = 0; i < 20; ++i) engine.step(0.5f);
        EXPECT_EQ(engine.store().getInt(keys::kCoinBalance), 100);
        EXPECT_FALSE(race.particals->activeSelf());
        EXPECT_FALSE(race.complete->activeSelf());
        EXPECT_EQ(race.sound->playCount(), 0);
        EXPECT_EQ(engine.time().timeScale(), 1.0f);
    }
}

TEST(LevelCompleteTest, EachEntryStartsItsOwnRewardAndOnlyThePlayerCounts) {
    platform::Engine engine;
    engine.store().setInt(keys::kLevels, 2);
    engine.store().setInt(keys::kChk, 0);
    constexpr int kMax = std::numeric_limits<int>::max();
    // Half a reward short of the limit: the sum saturates.
    engine.store().setInt(keys::kCoinBalance, kMax - LevelComplete::kCompletionReward / 2);
    FinishScene race(engine);
    race.finish->onTriggerEnter(*race.obstacle);
    EXPECT_FALSE(race.kinematic(0));
    EXPECT_FALSE(race.particals->activeSelf());
    EXPECT_EQ(storedOr(engine, keys::kUnlock, -99), -99);

    race.finish->onTriggerEnter(*race.player);
    race.finish->onTriggerEnter(*race.player);  // a second "Player" collider in the same frame
    // Both waits began together and end in the same frame, so the freeze set by the first does not
    // hold back the second. That is why two interstitials are expected.
    for (int i = 0; i < 8; ++i) engine.step(0.5f);
    EXPECT_EQ(engine.store().getInt(keys::kCoinBalance), kMax);
    EXPECT_EQ(engine.ads().history().requests(AdRequest::Interstitial), 2u);
    EXPECT_EQ(race.sound->playCount(), 2);
}

// A hazard can end the run while the finish celebrates: the run stays failed, so the 4 s run out
// without the reward, the freeze or the completion panel.
TEST(LevelCompleteTest, ARunThatFailsDuringTheCelebrationIsNotPaidOrCompleted) {
    for (const auto failure : {RaceReport::Failure::Wrecked, RaceReport::Failure::OpenWater}) {
        SCOPED_TRACE(static_cast<int>(failure));
        constexpr int kBalance = 100;
        platform::Engine engine;
        engine.store().setInt(keys::kLevels, 3);
        engine.store().setInt(keys::kChk, 0);
        engine.store().setInt(keys::kCoinBalance, kBalance);
        FinishScene race(engine);
        // Added after the scene was built, so it needs the extra step below to start before the
        // finish uses it.
        auto& report = engine.scene().create("RaceReport").addComponent<RaceReport>();
        race.finish->report = &report;
        engine.step(0.02f);

        race.finish->onTriggerEnter(*race.player);
        EXPECT_TRUE(race.particals->activeSelf());
        // One second into the wait, so 3 s are still to run when the failure arrives.
        for (int i = 0; i < 2; ++i) engine.step(0.5f);
        // The report must accept the failure, or the rest of the test would prove nothing.
        ASSERT_TRUE(report.fail(failure));
        for (int i = 0; i < 10; ++i) engine.step(0.5f);
        EXPECT_EQ(engine.store().getInt(keys::kCoinBalance), kBalance);
        EXPECT_FALSE(race.complete->activeSelf());
        // Reporting the failure does not touch time in this scene, so a scale of 1 shows that the
        // finish did not freeze the game either.
        EXPECT_EQ(engine.time().timeScale(), 1.0f);
        EXPECT_EQ(engine.store().getInt(keys::kUnlock), 3);  // the finish was reached all the same

        // Once failed, the finish changes nothing more.
        race.finish->onTriggerEnter(*race.player);
        for (int i = 0; i < 10; ++i) engine.step(0.5f);
        EXPECT_EQ(engine.store().getInt(keys::kCoinBalance), kBalance);
        EXPECT_FALSE(race.complete->activeSelf());
    }
}

TEST(LevelCompleteTest, ClockRunningOutDuringTheCelebrationStretchesItsWait) {
    Level_Manager::Timecheck = true;  // keeps the low-time warning out of this race
    platform::Engine engine;
    engine.store().setInt(keys::kLevels, 5);
    FinishScene race(engine);
    auto& manager = engine.scene().create("Level_Manager").addComponent<Level_Manager>();
    manager.Level_Fail = &racetest::hiddenObject(engine.scene(), "Level_Fail");
    engine.step(0.02f);  // its set-up stores level 5's count
    // Has to follow the step, because the manager's set-up has just stored 6 for level 5, and any
    // count other than 0 would skip the celebration.
    engine.store().setInt(keys::kChk, 0);
    // Also set after the step, since set-up gives level 5 a countdown of 70 s. Two seconds let the
    // clock run out halfway through the 4 s wait.
    manager.time = 2.0f;
    race.finish->onTriggerEnter(*race.player);

    for (int i = 0; i < 4; ++i) engine.step(0.5f);
    ASSERT_TRUE(manager.Level_Fail->activeSelf());
    EXPECT_FLOAT_EQ(engine.time().timeScale(), 0.00001f);
    // At a scale of 0.00001 these ten seconds add only 0.0001 s of game time, so about 2 s of the
    // wait remain.
    for (int i = 0; i < 10; ++i) engine.step(1.0f);  // 4 s after the finish, in real time
    EXPECT_EQ(engine.store().getInt(keys::kCoinBalance), 0);
    EXPECT_FALSE(race.complete->activeSelf());

    engine.step(200000.0f);  // 2 s of game time at a hundred-thousandth
    EXPECT_EQ(engine.store().getInt(keys::kCoinBalance), LevelComplete::kCompletionReward);
    EXPECT_TRUE(race.complete->activeSelf());
    Level_Manager::Timecheck = false;
}

TEST(LevelCompleteTest, StartPutsTimeBackToOne) {
    platform::Engine engine;
    // Stands for a race that ended frozen. The step inside FinishScene runs the start that must
    // undo it.
    engine.time().setTimeScale(0.0f);
    FinishScene race(engine);
    EXPECT_EQ(engine.time().timeScale(), 1.0f);
}

TEST(LevelCompleteTest, BadSelectedCarOrMissingBodyNeverStopsTheFinish) {
    {
        platform::Engine engine;
        // The scene has three jet skis, so 5 is out of range and index 0 is used, both in the log
        // line and when the body is stopped.
        engine.store().setInt(keys::kSelectedCar, 5);
        engine.store().setInt(keys::kLevels, 4);
        FinishScene race(engine);
        EXPECT_EQ(engine.log().count("SelectedCar 5 is not a jet ski of this scene, using 0"), 1u);
        race.finish->onTriggerEnter(*race.player);
        EXPECT_TRUE(race.kinematic(0));
        EXPECT_EQ(engine.store().getInt(keys::kUnlock), 4);
    }
    platform::Engine engine;
    engine.store().setInt(keys::kSelectedCar, 2);
    engine.store().setInt(keys::kLevels, 4);
    engine.store().setInt(keys::kChk, 0);
    // The selected jet ski is the one without a body. The finish can only log that, and must still
    // store the unlock, celebrate and pay.
    FinishScene race(engine, 2);
    race.finish->onTriggerEnter(*race.player);
    EXPECT_EQ(engine.log().count("jet ski JetSki2 has no RigidBody and cannot be stopped at the finish"), 1u);
    EXPECT_EQ(engine.store().getInt(keys::kUnlock), 4);
    EXPECT_TRUE(race.particals->activeSelf());
    // Eight half-second frames are exactly the 4 s wait.
    for (int i = 0; i < 8; ++i) engine.step(0.5f);
    EXPECT_TRUE(race.complete->activeSelf());
    EXPECT_EQ(engine.store().getInt(keys::kCoinBalance), LevelComplete::kCompletionReward);
}

}  // namespace
}  // namespace game
