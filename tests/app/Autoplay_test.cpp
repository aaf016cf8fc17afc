// The autopilot completes every course with every jet ski, well inside the countdown.
#include <gtest/gtest.h>

#include "app/RaceDriver.h"
#include "app/RaceWatch.h"
#include "game/progress/Keys.h"
#include "game/progress/Progress.h"
#include "game/race/LevelComplete.h"
#include "game/race/LevelTable.h"
#include "game/race/star.h"
#include "platform/engine/Engine.h"
#include "scenes/SceneIndex.h"

namespace app {
namespace {

// The game's scenes with the autopilot at the wheel of jet ski `vehicle` on `level`.
std::unique_ptr<RaceDriver> autopilotRace(platform::Engine& engine, int level, int vehicle) {
    scenes::registerGameScenes(engine);
    Options options;
    options.level = level;
    options.vehicle = vehicle;
    options.autoplay = true;
    std::string error;
    auto driver = RaceDriver::prepare(engine, options, &error);
    EXPECT_TRUE(driver) << error;
    return driver;
}

class EveryCourse : public ::testing::TestWithParam<int> {};

TEST_P(EveryCourse, AutopilotCompletesItWithEachJetSki) {
    const int level = GetParam();
    const game::LevelRow row = *game::levelRow(level);
    for (int vehicle = 0; vehicle < 3; ++vehicle) {
        platform::Engine engine;
        auto driver = autopilotRace(engine, level, vehicle);
        ASSERT_TRUE(driver);
        RaceWatch watch(engine, level);
        for (int frame = 0; frame < 60 * 200 && watch.result() == RaceResult::Running; ++frame) {
            driver->beforeStep();
            engine.step(1.0f / 60.0f);
        }
        SCOPED_TRACE(watch.summary() + " with jet ski " + std::to_string(vehicle));
        ASSERT_EQ(watch.result(), RaceResult::Completed);
        EXPECT_EQ(engine.store().getInt(game::keys::kChk), 0);
        // The finish comes 4 s before the panel; the clock keeps running through the celebration.
        EXPECT_GE(watch.secondsLeft() + 4.0f, 0.15f * row.countdown);
        const int environment = game::progress::environmentOf(level);
        EXPECT_EQ(engine.store().getInt(game::progress::unlockKey(environment)), game::progress::positionOf(level));
        EXPECT_EQ(engine.store().getInt(game::keys::kCoinBalance),
                  game::LevelComplete::kCompletionReward + game::star::kCoinValue * watch.coinsCollected());
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, EveryCourse, ::testing::Range(1, game::kLevelCount + 1));

// Every frame's pose of the jet ski, folded into one number bit for bit.
std::uint64_t raceFingerprint(int level, int vehicle, int frames) {
    platform::Engine engine;
    auto driver = autopilotRace(engine, level, vehicle);
    if (!driver) return 0;
    std::uint64_t hash = 1469598103934665603ull;
    platform::SceneObject* jetSki = engine.scene().find("JetSki" + std::to_string(vehicle));
    for (int frame = 0; frame < frames; ++frame) {
        driver->beforeStep();
        engine.step(1.0f / 60.0f);
        const glm::vec3 p = jetSki->transform().position();
        const glm::quat q = jetSki->transform().rotation();
        const float values[7] = {p.x, p.y, p.z, q.w, q.x, q.y, q.z};
        const auto* bytes = reinterpret_cast<const unsigned char*>(values);
        for (std::size_t i = 0; i < sizeof values; ++i) hash = (hash ^ bytes[i]) * 1099511628211ull;
    }
    return hash;
}

TEST(AutopilotDeterminism, SameRaceTwiceGivesTheSamePosesBitForBit) {
    const std::uint64_t first = raceFingerprint(14, 1, 1500);
    EXPECT_EQ(raceFingerprint(14, 1, 1500), first);
    EXPECT_NE(raceFingerprint(14, 2, 1500), first);  // the fingerprint does see the driving
}

}  // namespace
}  // namespace app
