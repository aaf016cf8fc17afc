// A race with the best run's ghost on the water, and its own path being recorded, still runs
// its steady frames without touching the heap.
#include <gtest/gtest.h>

#include "app/Autopilot.h"
#include "game/progress/Keys.h"
#include "platform/engine/Engine.h"
#include "scenes/SceneIndex.h"
#include "tests/alloc/AllocationCounter.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kLevel = 3;

// Both races go through here on one engine, so whatever the first leaves in it is still there for
// the second. The autopilot is made after the scene is loaded, and the old one is replaced.
// ASSERT_TRUE needs a function that returns void, which is why the pilot comes back through a
// reference.
void startRace(platform::Engine& engine, std::unique_ptr<app::Autopilot>& pilot) {
    engine.store().setInt(game::keys::kLevels, kLevel);
    engine.store().setInt(game::keys::kCoinBalance, 40);
    engine.loadSceneNow(scenes::kRaceScene);
    std::string error;
    pilot = app::Autopilot::forLevel(engine, kLevel, &error);
    ASSERT_TRUE(pilot) << error;
}

TEST(GhostRaceAllocations, FramesWithTheGhostFollowingAllocateNothing) {
    platform::Engine engine;
    scenes::registerGameScenes(engine);
    std::unique_ptr<app::Autopilot> pilot;
    startRace(engine, pilot);
    // At most 5400 frames, 90 seconds of race time; the loop stops at the first frame that leaves
    // a best run, and the assertion below tells that from running out of frames.
    for (int i = 0; i < 60 * 90 && !engine.bests().best(kLevel); ++i) {
        app::applyFrameInput(engine, pilot->decide());
        engine.step(kFrame);
    }
    ASSERT_NE(engine.bests().best(kLevel), nullptr) << "the first race leaves a best run";
    engine.ads().closeInterstitial();

    startRace(engine, pilot);
    for (int i = 0; i < 120; ++i) {
        app::applyFrameInput(engine, pilot->decide());
        engine.step(kFrame);
    }
    // Without this check a race with no ghost on the water would also count zero and prove
    // nothing.
    ASSERT_TRUE(engine.scene().find("Ghost")->activeSelf());
    std::uint64_t allocations = 0;
    for (int i = 0; i < 600; ++i) {
        app::applyFrameInput(engine, pilot->decide());
        // Made anew in each frame, after the pilot has decided, so only the engine's step is
        // charged and not the autopilot's own work.
        platform::testing::AllocationCounter counter;
        engine.step(kFrame);
        allocations += counter.allocations();
    }
    EXPECT_EQ(allocations, 0u);
}

}  // namespace
