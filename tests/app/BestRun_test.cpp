// Best runs kept by real races: the first completion becomes the level's best with its path, a
// race that is not faster leaves it alone, a faster one replaces it, and the ghost that follows
// the best path changes nothing in the race.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "app/RaceDriver.h"
#include "app/RaceWatch.h"
#include "game/race/BestRunKeeper.h"
#include "game/race/GhostTrack.h"
#include "platform/engine/Engine.h"
#include "platform/widgets/Text.h"
#include "scenes/SceneIndex.h"

namespace app {
namespace {

constexpr int kLevel = 1;
constexpr float kFrame = 1.0f / 60.0f;

struct Race {
    std::string summary;
    RaceResult result = RaceResult::Running;
    int ghostMismatches = 0;  // frames where the ghost stood elsewhere than the player's jet ski
    bool ghostShown = false;
    std::string bestLine;
    int coins = 0;  // picked up on the way
};

// One race of level 1, autopiloted or replayed from `replay`; with `followGhost` every frame
// compares the ghost with the player's own jet ski.
Race runRace(platform::Engine& engine, const std::string& replay = {}, const std::string& record = {},
             bool followGhost = false) {
    scenes::registerGameScenes(engine);
    Options options;
    options.level = kLevel;
    options.vehicle = 1;
    options.autoplay = replay.empty();
    options.replayPath = replay;
    options.recordPath = record;
    std::string error;
    auto driver = RaceDriver::prepare(engine, options, &error);
    EXPECT_TRUE(driver) << error;
    Race race;
    if (!driver) return race;
    RaceWatch watch(engine, kLevel);
    platform::SceneObject* ghost = engine.scene().find("Ghost");
    platform::SceneObject* player = engine.scene().find("JetSki1");
    for (int frame = 0; frame < 60 * 70 && watch.result() == RaceResult::Running; ++frame) {
        driver->beforeStep();
        engine.step(kFrame);
        race.ghostShown = race.ghostShown || ghost->activeSelf();
        if (followGhost && ghost->activeSelf() &&
            glm::length(ghost->transform().position() - player->transform().position()) > 1e-4f) {
            ++race.ghostMismatches;
        }
    }
    EXPECT_TRUE(driver->finish(&error)) << error;
    race.summary = watch.summary();
    race.result = watch.result();
    race.coins = watch.coinsCollected();
    auto text = [&](const char* name) {
        return std::string(engine.scene().find(name)->getComponent<platform::Text>()->text());
    };
    // This run's row, then the best row's caption and value.
    race.bestLine = text("RunTimeValue") + " | " + text("BestTimeCaption") + " | " + text("BestTimeValue");
    return race;
}

TEST(BestRun, FirstCompletionBecomesTheBestAndTheNextRaceFollowsItsGhostExactly) {
    platform::Engine engine;
    const Race first = runRace(engine);
    ASSERT_EQ(first.result, RaceResult::Completed) << first.summary;
    const platform::BestRun* best = engine.bests().best(kLevel);
    ASSERT_NE(best, nullptr);
    EXPECT_GT(best->millis, 5000);
    EXPECT_GT(first.coins, 0);
    EXPECT_EQ(best->coins, first.coins);
    EXPECT_FALSE(first.ghostShown);
    const std::string firstTime = game::BestRunKeeper::formatSeconds(best->millis);
    EXPECT_EQ(first.bestLine, firstTime + " | NEW BEST! | " + firstTime);
    EXPECT_NE(first.summary.find(", best " + game::BestRunKeeper::formatSeconds(best->millis)), std::string::npos)
        << first.summary;
    // One pose per physics step from the start to the finish, 20 ms each.
    const auto track = game::GhostTrack::decode(best->ghost, nullptr);
    ASSERT_TRUE(track);
    EXPECT_EQ(static_cast<int>(track->poses().size()) - 1, best->millis / 20);
    EXPECT_EQ(track->vehicle, 1);

    const platform::BestRun kept = *best;
    const Race second = runRace(engine, {}, {}, true);
    EXPECT_EQ(second.summary, first.summary);
    EXPECT_TRUE(second.ghostShown);
    EXPECT_EQ(second.ghostMismatches, 0);
    // The same time is no new best: the old one stays, path and all.
    EXPECT_EQ(engine.bests().best(kLevel)->ghost, kept.ghost);
    const std::string keptTime = game::BestRunKeeper::formatSeconds(kept.millis);
    EXPECT_EQ(second.bestLine, keptTime + " | BEST TIME | " + keptTime);
}

TEST(BestRun, AFasterRunReplacesASlowerBestAndSaysByHowMuch) {
    platform::Engine engine;
    engine.bests().keep(kLevel, {40000, 0, {}});
    const Race race = runRace(engine);
    ASSERT_EQ(race.result, RaceResult::Completed);
    const int millis = engine.bests().best(kLevel)->millis;
    ASSERT_LT(millis, 40000);
    EXPECT_EQ(race.bestLine, game::BestRunKeeper::formatSeconds(millis) + " | NEW BEST! | " +
                                 game::BestRunKeeper::formatSeconds(40000 - millis) + " FASTER");
}

TEST(BestRun, AReplayGivesTheSameSummaryWithTheGhostOnOffOrDamaged) {
    const std::string recording = ::testing::TempDir() + "/best-run-" + std::to_string(getpid()) + ".rec";
    std::vector<std::uint8_t> ghost;
    {
        platform::Engine engine;
        ASSERT_EQ(runRace(engine, {}, recording).result, RaceResult::Completed);
        ghost = engine.bests().best(kLevel)->ghost;
    }
    // A slower best, so that the replay is a new best each time and the ghost is on the water.
    const struct {
        const char* name;
        bool ghostOn;
        bool damaged;
        bool shown;
    } cases[] = {{"ghost on", true, false, true}, {"ghost off", false, false, false}, {"damaged", true, true, false}};
    std::string summary;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        platform::Engine engine;
        std::vector<std::uint8_t> stored = ghost;
        if (c.damaged) stored.resize(stored.size() / 2);
        engine.bests().keep(kLevel, {60000, 0, stored});
        engine.settings().edit().ghost = c.ghostOn;
        const Race race = runRace(engine, recording);
        EXPECT_EQ(race.ghostShown, c.shown);
        EXPECT_EQ(engine.log().count("Ghost of level 1 cannot be read (its length does not match its step count); "
                                     "racing without it"),
                  c.damaged ? 1u : 0u);
        if (summary.empty()) summary = race.summary;
        EXPECT_EQ(race.summary, summary);
    }
    std::filesystem::remove(recording);
}

}  // namespace
}  // namespace app
