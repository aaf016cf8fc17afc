// The real scenes, as the game builds them: a race driven by the autopilot and the menu at
// rest both run their steady frames without touching the heap, malloc included.
#include <gtest/gtest.h>

#include <string>

#include "app/Autopilot.h"
#include "game/platform/engine/Engine.h"
#include "game/progress/Keys.h"
#include "scenes/SceneIndex.h"
#include "tests/alloc/AllocationCounter.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Driven by the autopilot through frames where coins are picked up (and their objects leave
// the scene) and gates are passed and shown: not one of them allocates on the game thread.
// The save here is the memory store: what a write to the save file costs is the store's own
// allocation test.
TEST(GameScenesAllocations, DrivenRaceFramesAllocateNothingPickupsAndGatesIncluded) {
    for (int level : {3, 17, 28}) {
        SCOPED_TRACE("level " + std::to_string(level));
        platform::Engine engine;
        std::string error;
        scenes::registerGameScenes(engine);
        engine.store().setInt(game::keys::kLevels, level);
        // A save that has seen coins before: a key's very first write adds it to the store.
        engine.store().setInt(game::keys::kSecore, 40);
        engine.loadSceneNow(scenes::kRaceScene);
        auto pilot = app::Autopilot::forLevel(engine, level, &error);
        ASSERT_TRUE(pilot) << error;
        // Warm up: the first gate, the advert service getting ready, the camera settling.
        for (int i = 0; i < 120; ++i) {
            app::applyFrameInput(engine, pilot->decide());
            engine.step(kFrame);
        }
        const int coinsBefore = engine.store().getInt(game::keys::kSecore);
        const int gatesLeftBefore = engine.store().getInt(game::keys::kChk);
        std::uint64_t allocations = 0;
        for (int i = 0; i < 900; ++i) {
            app::applyFrameInput(engine, pilot->decide());
            platform::testing::AllocationCounter counter;
            engine.step(kFrame);
            allocations += counter.allocations();
        }
        EXPECT_EQ(allocations, 0u);
        EXPECT_GT(engine.store().getInt(game::keys::kSecore), coinsBefore) << "coins were picked up";
        EXPECT_LT(engine.store().getInt(game::keys::kChk), gatesLeftBefore) << "gates were passed";
    }
}

TEST(GameScenesAllocations, MenuAtRestAllocatesNothing) {
    platform::Engine engine;
    scenes::registerGameScenes(engine);
    engine.loadSceneNow(scenes::kMenuScene);
    for (int i = 0; i < 240; ++i) engine.step(kFrame);  // panels slid in, the advert service ready
    platform::testing::AllocationCounter counter;
    for (int i = 0; i < 120; ++i) engine.step(kFrame);
    EXPECT_EQ(counter.allocations(), 0u);
}

}  // namespace
