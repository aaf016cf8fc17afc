/*
 * Checks that preparing a driven race puts the chosen level and vehicle in the engine's store and
 * makes the race scene active, and that the frames stepped afterwards can be read back from the
 * recording. The scenes have to be registered before the driver is prepared. From then on each
 * frame sets the input, calls beforeStep and steps the engine, and finish comes before the file is
 * read.
 */
#include "app/RaceDriver.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "game/progress/Keys.h"
#include "platform/engine/Engine.h"
#include "platform/widgets/Button.h"
#include "scenes/RaceScene.h"
#include "scenes/SceneIndex.h"

namespace app {
namespace {

TEST(RaceDriverTest, SetsTheRaceUpAsTheMenuWouldAndRecordsWhatThePlayerHolds) {
    // The process id keeps two test runs at the same time off each other's file.
    const auto record =
        std::filesystem::temp_directory_path() / ("jetski-player-" + std::to_string(::getpid()) + ".rec");
    platform::Engine engine;
    scenes::registerGameScenes(engine);
    Options options;
    options.level = 12;
    options.vehicle = 2;
    options.recordPath = record.string();
    std::string error;
    auto driver = RaceDriver::prepare(engine, options, &error);
    ASSERT_TRUE(driver) << error;
    EXPECT_EQ(engine.store().getInt(game::keys::kLevels), 12);
    EXPECT_EQ(engine.store().getInt(game::keys::kSelectedCar), 2);
    EXPECT_EQ(engine.activeSceneIndex(), scenes::kRaceScene);

    auto* throttle = engine.scene().find(scenes::kThrottlePad)->getComponent<platform::Button>();
    for (int frame = 0; frame < 30; ++frame) {
        // Released for frames 0 to 9 and held for 10 to 29, so a recording shifted by one frame
        // fails at index 9 or 10.
        throttle->setHeld(frame >= 10);  // as a finger (or the desktop's keyboard) would
        driver->beforeStep();
        engine.step(1.0f / 60.0f);
    }
    ASSERT_TRUE(driver->finish(&error)) << error;
    const auto recording = readRecording(record.string(), &error);
    ASSERT_TRUE(recording) << error;
    EXPECT_EQ(recording->level, 12);
    EXPECT_EQ(recording->vehicle, 2);
    ASSERT_EQ(recording->frames.size(), 30u);
    EXPECT_FALSE(recording->frames[9].throttle);
    EXPECT_TRUE(recording->frames[10].throttle);
    EXPECT_TRUE(recording->frames[29].throttle);
    std::filesystem::remove(record);
}

TEST(RaceDriverTest, AutoplayNeedsTheLevelsCourse) {
    platform::Engine engine;
    scenes::registerGameScenes(engine);
    Options options;
    options.level = 31;
    options.autoplay = true;
    std::string error;
    EXPECT_FALSE(RaceDriver::prepare(engine, options, &error));
    EXPECT_NE(error.find("level31.json"), std::string::npos) << error;
}

}  // namespace
}  // namespace app
