/*
 * Tests the set-up of a race from the stored level number, and the countdown that follows it. On
 * its first frame the manager shows the level's course and environment, moves the chosen jet ski
 * to the start marker and fills the counters, the labels and the stored checkpoint count. Later
 * frames lower the clock, which gives a warning from 10 s and fails the race at 0. Level numbers
 * outside 1 to 30 keep the countdown and counts the scene supplies, and the threshold tests use
 * this to choose their own start time. Timecheck is static, so it has to be reset between races
 * that expect a warning.
 */
#include "game/race/Level_Manager.h"

#include <gtest/gtest.h>

#include <array>
#include <stdexcept>
#include <string>

#include "game/progress/Keys.h"
#include "platform/engine/Engine.h"
#include "platform/widgets/Text.h"
#include "tests/game/race/RaceTestScene.h"

namespace game {
namespace {

using platform::SceneObject;

// The race scene as set-up sees it: 30 hidden courses, 30 start markers, three hidden
// environments, three hidden jet skis, the two panels and the three labels.
struct LevelScene {
    // Filled by build(), which must run before anything else is read. The arrays count from 0
    // while levels count from 1, so level n is at index n - 1.
    Level_Manager* manager = nullptr;
    std::array<SceneObject*, 30> courses{};
    std::array<SceneObject*, 30> markers{};
    SceneObject* forest = nullptr;
    SceneObject* cave = nullptr;
    SceneObject* sea = nullptr;
    std::vector<SceneObject*> jetSkis;
    platform::Text* timer = nullptr;
    platform::Text* total = nullptr;
    platform::Text* remaining = nullptr;

    // `time`, `chk` and `Totalchk` as the scene gives them.
    void build(platform::Engine& engine, float sceneTime = 0.0f, int sceneChk = 0, int sceneTotal = 0) {
        engine.buildScene([&](platform::Scene& s) {
            manager = &s.create("Level_Manager").addComponent<Level_Manager>();
            for (int n = 1; n <= 30; ++n) {
                const auto i = static_cast<std::size_t>(n - 1);
                courses[i] = &racetest::hiddenObject(s, "L" + std::to_string(n));
                markers[i] = &s.create("RL" + std::to_string(n));
                // Every marker gets its own place and heading, so a jet ski put at the wrong one
                // is noticed: level 4 starts at (40, 1, -4), turned by 28 degrees.
                markers[i]->transform().localPosition = {10.0f * static_cast<float>(n), 1.0f, -static_cast<float>(n)};
                markers[i]->transform().localRotation =
                    platform::eulerDegrees({0.0f, 7.0f * static_cast<float>(n), 0.0f});
                // course() and startMarker() return references to the fields L1 to L30 and RL1 to
                // RL30, so these assignments fill the fields themselves.
                manager->course(n) = courses[i];
                manager->startMarker(n) = markers[i];
            }
            forest = &racetest::hiddenObject(s, "Forest");
            cave = &racetest::hiddenObject(s, "Cave");
            sea = &racetest::hiddenObject(s, "Sea");
            manager->ForestEnvirnment = forest;
            manager->CaveEnvirnment = cave;
            manager->SeaEnvirnment = sea;
            manager->Level_Fail = &racetest::hiddenObject(s, "Level_Fail");
            manager->Time_Counter = &racetest::hiddenObject(s, "Time_Counter");
            timer = &s.create("Timertext").addComponent<platform::Text>();
            total = &s.create("Tchk").addComponent<platform::Text>();
            remaining = &s.create("Rchk").addComponent<platform::Text>();
            manager->Timertext = timer;
            manager->Tchk = total;
            manager->Rchk = remaining;
            jetSkis = racetest::jetSkis(s);
            manager->Vichale = jetSkis;
            // A level from 1 to 30 overwrites these three during set-up; with other level numbers
            // they stay in force.
            manager->time = sceneTime;
            manager->chk = sceneChk;
            manager->Totalchk = sceneTotal;
        });
    }
};

class LevelManagerTest : public ::testing::Test {
protected:
    // Timecheck keeps its value for the whole process. Left true by an earlier test, it would
    // suppress the warning in the next one.
    void SetUp() override { Level_Manager::Timecheck = false; }
    void TearDown() override { Level_Manager::Timecheck = false; }
};

void expectSamePose(const SceneObject& object, const SceneObject& marker) {
    const glm::vec3 p = object.transform().position();
    const glm::vec3 m = marker.transform().position();
    EXPECT_NEAR(p.x, m.x, 1e-4f);
    EXPECT_NEAR(p.y, m.y, 1e-4f);
    EXPECT_NEAR(p.z, m.z, 1e-4f);
    // A quaternion and its negative describe the same rotation, so the dot product of two equal
    // headings can be 1 or -1. Taking abs accepts both.
    EXPECT_NEAR(std::abs(glm::dot(object.transform().rotation(), marker.transform().rotation())), 1.0f, 1e-5f);
}

TEST_F(LevelManagerTest, EveryLevelOfTheTableSetsUpItsOwnCourse) {
    struct Row {
        int level;
        char environment;  // 'F'orest, 'C'ave, 'S'ea
        int checkpoints;
        float countdown;
    };
    // Levels 19 and 20 use the gate counts their courses are built with.
    constexpr std::array<Row, 30> kRows{{
        {1, 'F', 2, 50},    {2, 'F', 4, 70},    {3, 'F', 5, 80},    {4, 'F', 6, 90},    {5, 'F', 6, 70},
        {6, 'F', 6, 90},    {7, 'F', 6, 90},    {8, 'F', 7, 90},    {9, 'F', 8, 90},    {10, 'F', 6, 90},
        {11, 'C', 4, 50},   {12, 'C', 6, 70},   {13, 'C', 6, 80},   {14, 'C', 9, 100},  {15, 'C', 10, 110},
        {16, 'C', 11, 100}, {17, 'C', 11, 150}, {18, 'C', 11, 150}, {19, 'C', 12, 150}, {20, 'C', 13, 150},
        {21, 'S', 3, 50},   {22, 'S', 5, 70},   {23, 'S', 6, 80},   {24, 'S', 11, 150}, {25, 'S', 10, 150},
        {26, 'S', 12, 150}, {27, 'S', 13, 150}, {28, 'S', 18, 150}, {29, 'S', 17, 150}, {30, 'S', 17, 150},
    }};
    for (const Row& row : kRows) {
        SCOPED_TRACE("level " + std::to_string(row.level));
        platform::Engine engine;
        // Varies the jet ski with the level, so that the selection is tested as well: level 1 uses
        // index 1, level 2 index 2 and level 3 index 0.
        const int vehicle = row.level % 3;
        engine.store().setInt(keys::kLevels, row.level);
        engine.store().setInt(keys::kSelectedCar, vehicle);
        engine.store().setInt(keys::kChk, -7);  // left over from an earlier race
        LevelScene race;
        // No row has a countdown of 33 s, so a scene value that survived set-up would show.
        race.build(engine, 33.0f, 9, 9);
        // A frame of zero length runs set-up without using up any of the countdown, so the clock
        // can be compared exactly.
        engine.step(0.0f);

        for (int n = 1; n <= 30; ++n) {
            EXPECT_EQ(race.courses[static_cast<std::size_t>(n - 1)]->activeSelf(), n == row.level) << "L" << n;
        }
        EXPECT_EQ(race.forest->activeSelf(), row.environment == 'F');
        EXPECT_EQ(race.cave->activeSelf(), row.environment == 'C');
        EXPECT_EQ(race.sea->activeSelf(), row.environment == 'S');
        expectSamePose(*race.jetSkis[static_cast<std::size_t>(vehicle)],
                       *race.markers[static_cast<std::size_t>(row.level - 1)]);
        // A neighbouring jet ski must still be at the origin, which shows that set-up did not move
        // the whole list.
        EXPECT_EQ(race.jetSkis[static_cast<std::size_t>((vehicle + 1) % 3)]->transform().position(), glm::vec3(0.0f));
        EXPECT_FALSE(race.jetSkis[static_cast<std::size_t>(vehicle)]->activeSelf()) << "showing it is Game_Play's";

        EXPECT_EQ(engine.store().getInt(keys::kChk), row.checkpoints);
        EXPECT_EQ(race.manager->chk, row.checkpoints);
        EXPECT_EQ(race.manager->Totalchk, row.checkpoints);
        EXPECT_EQ(race.total->text(), std::to_string(row.checkpoints));
        EXPECT_EQ(race.remaining->text(), std::to_string(row.checkpoints));
        EXPECT_EQ(race.manager->time, row.countdown);
        EXPECT_EQ(race.timer->text(), std::to_string(static_cast<int>(row.countdown)));
        EXPECT_TRUE(engine.log().contains("a = " + std::to_string(row.level)));
    }
}

TEST_F(LevelManagerTest, NumberOutsideTheTableKeepsTheScenesOwnValues) {
    for (int stored : {0, 31, -3}) {
        SCOPED_TRACE("Levels " + std::to_string(stored));
        platform::Engine engine;
        // Leaves the key out for 0, so this case also covers a first run with an empty store,
        // where the level reads as 0.
        if (stored != 0) engine.store().setInt(keys::kLevels, stored);  // 0: never written
        engine.store().setInt(keys::kChk, 5);
        LevelScene race;
        // The scene's checkpoint count of 3 must replace the stored 5, and its total of 4 differs
        // from both, so the checks can tell which value went where.
        race.build(engine, 20.0f, 3, 4);
        engine.step(0.0f);

        // Compares the whole log, so a bad level number adds no line beyond the usual one.
        EXPECT_EQ(engine.log().lines(), std::vector<std::string>{"a = " + std::to_string(stored)});
        for (SceneObject* course : race.courses) EXPECT_FALSE(course->activeSelf());
        EXPECT_FALSE(race.forest->activeSelf() || race.cave->activeSelf() || race.sea->activeSelf());
        EXPECT_EQ(race.jetSkis[0]->transform().position(), glm::vec3(0.0f));
        EXPECT_EQ(engine.store().getInt(keys::kChk), 3);
        EXPECT_EQ(race.total->text(), "4");

        engine.step(1.0f);
        // The countdown runs without a valid level too: 20 s less one second.
        EXPECT_FLOAT_EQ(race.manager->time, 19.0f);
    }
}

TEST_F(LevelManagerTest, CourseAndStartMarkerFieldsExistForLevelsOneToThirtyOnly) {
    // Needs no engine or scene, because only the addresses of the fields are compared.
    Level_Manager manager;
    EXPECT_EQ(&manager.course(1), &manager.L1);
    EXPECT_EQ(&manager.course(30), &manager.L30);
    EXPECT_EQ(&manager.startMarker(1), &manager.RL1);
    EXPECT_EQ(&manager.startMarker(30), &manager.RL30);
    for (int level : {0, 31, -1}) {
        SCOPED_TRACE("level " + std::to_string(level));
        // Set-up accepts a level outside the table, but these accessors throw, so a caller has to
        // check the range first.
        EXPECT_THROW(manager.course(level), std::out_of_range);
        EXPECT_THROW(manager.startMarker(level), std::out_of_range);
    }
}

TEST_F(LevelManagerTest, SelectedCarOutsideTheListPlacesTheFirstJetSki) {
    struct Case {
        int stored;
        int placed;
        bool logged;
    };
    // 3 is the first index past the three jet skis, and the largest int covers the far end of the
    // range.
    for (const Case c : {Case{2, 2, false}, Case{3, 0, true}, Case{-1, 0, true}, Case{2147483647, 0, true}}) {
        SCOPED_TRACE("SelectedCar " + std::to_string(c.stored));
        platform::Engine engine;
        engine.store().setInt(keys::kLevels, 24);
        engine.store().setInt(keys::kSelectedCar, c.stored);
        LevelScene race;
        race.build(engine);
        engine.step(0.0f);
        // Index 23 is the marker of level 24, whose checkpoint count of 11 is checked below.
        expectSamePose(*race.jetSkis[static_cast<std::size_t>(c.placed)], *race.markers[23]);
        const std::string line = "SelectedCar " + std::to_string(c.stored) + " is not a jet ski of this scene, using 0";
        EXPECT_EQ(engine.log().count(line), c.logged ? 1u : 0u);
        EXPECT_EQ(engine.store().getInt(keys::kChk), 11);
    }
}

TEST_F(LevelManagerTest, LabelsShowWholeSecondsAndTheStoredCheckpointCount) {
    platform::Engine engine;
    engine.store().setInt(keys::kLevels, 1);
    LevelScene race;
    race.build(engine);
    // Level 1 starts at 50 s, so this frame leaves 49.4 s. Rounding up would show 50.
    engine.step(0.6f);
    EXPECT_EQ(race.timer->text(), "49");  // 49.4
    engine.step(0.2f);
    EXPECT_EQ(race.timer->text(), "49");  // 49.2
    engine.step(0.8f);
    EXPECT_EQ(race.timer->text(), "48");  // 48.4
    EXPECT_EQ(race.remaining->text(), "2");

    // The label follows the store rather than the manager's own field, so a change made from
    // outside appears on the next frame, and a negative count is shown as it is.
    engine.store().setInt(keys::kChk, -1);  // one gate more than the course holds
    engine.step(0.02f);
    EXPECT_EQ(race.remaining->text(), "-1");
}

TEST_F(LevelManagerTest, WarningAndFailureThresholdsIncludeTheirValue) {
    struct Case {
        float start;
        float frame;
        bool warning;
        bool failed;
    };
    // The warning needs a clock above 0 and at most 10, the failure one at 0 or below. Halves are
    // exact in binary, so 10.5 - 0.5 is exactly 10 and 0.5 - 0.5 exactly 0. The long frame goes
    // from 12 to -0.5 without ever being seen in the warning range.
    const Case cases[] = {
        {10.5f, 0.5f, true, false},    // exactly 10
        {10.5f, 0.49f, false, false},  // just above 10
        {0.52f, 0.5f, true, false},    // just above 0
        {0.5f, 0.5f, false, true},     // exactly 0
        {12.0f, 12.5f, false, true},   // one long frame from above 10 to below 0: no warning
        {0.0f, 0.02f, false, true},    // a scene countdown of 0 fails on the first frame
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("start " + std::to_string(c.start) + " frame " + std::to_string(c.frame));
        // A case that warns leaves this true, which would silence the cases after it.
        Level_Manager::Timecheck = false;
        platform::Engine engine;
        LevelScene race;
        // No level is stored, so it reads as 0 and the scene's countdown stays in force.
        race.build(engine, c.start);
        engine.step(c.frame);
        EXPECT_EQ(race.manager->Time_Counter->activeSelf(), c.warning);
        EXPECT_EQ(Level_Manager::Timecheck, c.warning);
        EXPECT_EQ(race.manager->Level_Fail->activeSelf(), c.failed);
        // A failed race is slowed to a hundred-thousandth instead of stopped, so the clock keeps
        // sinking slightly.
        EXPECT_FLOAT_EQ(engine.time().timeScale(), c.failed ? 0.00001f : 1.0f);
        EXPECT_EQ(engine.audio().volume(), c.failed ? 0.0f : 1.0f);
    }
}

TEST_F(LevelManagerTest, WarningHidesAfterFiveSecondsOfGameTimeAndStaysWhileFrozen) {
    platform::Engine engine;
    LevelScene race;
    race.build(engine, 30.0f);
    // Starts just above the threshold, so the half-second frame lands on 10 and the warning
    // appears at a known moment.
    race.manager->time = 10.5f;
    engine.step(0.5f);
    SceneObject& warning = *race.manager->Time_Counter;
    ASSERT_TRUE(warning.activeSelf());
    // The clock stands at 5.5 s after these nine frames. The hiding depends on the 5 s since the
    // warning appeared.
    for (int i = 0; i < 9; ++i) engine.step(0.5f);
    EXPECT_TRUE(warning.activeSelf()) << "4.5 s after it appeared";
    engine.step(0.5f);
    EXPECT_FALSE(warning.activeSelf()) << "5 s after it appeared";

    // A second warning in the same process never comes; a frozen clock keeps a shown one.
    Level_Manager::Timecheck = false;
    platform::Engine frozen;
    LevelScene other;
    other.build(frozen, 10.0f);
    frozen.step(0.02f);
    ASSERT_TRUE(other.manager->Time_Counter->activeSelf());
    frozen.time().setTimeScale(0.0f);  // the finish or a hazard froze the game
    // Fifty seconds of frames at scale 0 add no game time, so neither the 5 s of the warning nor
    // the countdown moves on from 9.98 s.
    for (int i = 0; i < 100; ++i) frozen.step(0.5f);
    EXPECT_TRUE(other.manager->Time_Counter->activeSelf());
    EXPECT_FLOAT_EQ(other.manager->time, 9.98f);
}

TEST_F(LevelManagerTest, WarningIsGivenInOneRaceOfTheProcessOnly) {
    {
        platform::Engine engine;
        LevelScene first;
        first.build(engine, 10.2f);
        // Takes the clock from 10.2 to 9.7 s, which gives the one warning and sets Timecheck.
        engine.step(0.5f);
        ASSERT_TRUE(first.manager->Time_Counter->activeSelf());
    }
    platform::Engine engine;  // a restart or a later race of the same process
    LevelScene second;
    second.build(engine, 10.2f);
    // The clock goes down to 8.2 s, well inside the warning range, so it is Timecheck, still true
    // from the first race, that keeps the panel hidden.
    for (int i = 0; i < 4; ++i) engine.step(0.5f);
    EXPECT_FALSE(second.manager->Time_Counter->activeSelf());
    // With no warning shown, there must be no delayed call waiting to hide one.
    EXPECT_EQ(engine.scheduler().delayedCount(), 0u);
}

TEST_F(LevelManagerTest, RaceOutOfTimeRepeatsItsFailureEveryFrame) {
    platform::Engine engine;
    engine.store().setInt(keys::kCoinBalance, 40);
    engine.store().setInt(keys::kChk, 1);
    LevelScene race;
    race.build(engine, 0.5f, 1, 1);
    engine.step(0.5f);
    const auto& ads = engine.ads().history();
    EXPECT_EQ(ads.requests(platform::AdRequest::HideBanner), 1u);
    EXPECT_EQ(ads.requests(platform::AdRequest::Interstitial), 1u);
    EXPECT_EQ(ads.newest()->placement, 1);

    // Sound and time are put back by hand, so the next frame has to fail the race again for the
    // checks to pass.
    engine.audio().setVolume(1.0f);
    engine.time().setTimeScale(1.0f);
    engine.step(0.02f);  // sinks to -0.02
    EXPECT_EQ(engine.audio().volume(), 0.0f);
    EXPECT_FLOAT_EQ(engine.time().timeScale(), 0.00001f);
    for (int i = 0; i < 3; ++i) engine.step(1.0f);
    // One request came from the first failing frame, one from the 0.02 s frame and three from the
    // last loop, which makes five.
    EXPECT_EQ(ads.requests(platform::AdRequest::HideBanner), 5u);
    EXPECT_EQ(ads.requests(platform::AdRequest::Interstitial), 5u);
    // At the failure scale each one-second frame takes off 0.00001 s, so the clock ends just below
    // -0.02. The label still reads "0", without a minus sign.
    EXPECT_LT(race.manager->time, -0.02f);
    EXPECT_EQ(race.timer->text(), "0");
    EXPECT_TRUE(race.manager->Level_Fail->activeSelf());
    // Running out of time takes nothing from the store.
    EXPECT_EQ(engine.store().getInt(keys::kCoinBalance), 40);
    EXPECT_EQ(engine.store().getInt(keys::kChk), 1);
}

}  // namespace
}  // namespace game
