// The real scenes, as the game builds them: a race driven by the autopilot and the menu at
// rest both run their steady frames without touching the heap.
#include <gtest/gtest.h>

#include "app/Autopilot.h"
#include "game/platform/engine/Engine.h"
#include "game/progress/Keys.h"
#include "scenes/SceneIndex.h"
#include "tests/alloc/AllocationCounter.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

TEST(GameScenesAllocations, DrivenRaceFramesAllocateNothing) {
    for (int level : {3, 17, 28}) {
        platform::Engine engine;
        scenes::registerGameScenes(engine);
        engine.store().setInt(game::keys::kLevels, level);
        engine.loadSceneNow(scenes::kRaceScene);
        std::string error;
        auto pilot = app::Autopilot::forLevel(engine, level, &error);
        ASSERT_TRUE(pilot) << error;
        // Warm up: the first gate, the advert service getting ready, the camera settling.
        for (int i = 0; i < 120; ++i) {
            app::applyFrameInput(engine, pilot->decide());
            engine.step(kFrame);
        }
        platform::testing::AllocationCounter counter;
        for (int i = 0; i < 60; ++i) {
            app::applyFrameInput(engine, pilot->decide());
            engine.step(kFrame);
        }
        EXPECT_EQ(counter.allocations(), 0u) << "level " << level;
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
