// The real scenes, as the game builds them: a race driven by the autopilot and the menu at
// rest both run their steady frames without touching the heap, malloc included.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "app/Autopilot.h"
#include "game/progress/Keys.h"
#include "platform/engine/Engine.h"
#include "platform/store/SqliteStore.h"
#include "scenes/SceneIndex.h"
#include "tests/alloc/AllocationCounter.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A save file of its own in a scratch folder, removed afterwards.
struct ScratchSave {
    std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                ("jetski-alloc-" + std::to_string(::getpid()) + "-" + std::to_string(++made));
    ScratchSave() { std::filesystem::create_directories(dir); }
    ~ScratchSave() {
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    }
    static inline int made = 0;
};

// Driven by the autopilot, with the save on disk, through frames where coins are picked up
// (their objects leaving the scene) and gates are passed and shown, each a write to the save
// file: not one of them allocates on the game thread.
TEST(GameScenesAllocations, DrivenRaceFramesAllocateNothingPickupsAndGatesIncluded) {
    for (int level : {3, 17, 28}) {
        SCOPED_TRACE("level " + std::to_string(level));
        ScratchSave save;
        platform::Engine engine;
        std::string error;
        auto store = platform::SqliteStore::open(save.dir / "progress.db", engine.log(), &error);
        ASSERT_TRUE(store) << error;
        engine.setStore(std::move(store));
        scenes::registerGameScenes(engine);
        engine.store().setInt(game::keys::kLevels, level);
        // A save that has seen coins before: a key's very first write adds it to the store.
        engine.store().setInt(game::keys::kCoinBalance, 40);
        engine.loadSceneNow(scenes::kRaceScene);
        auto pilot = app::Autopilot::forLevel(engine, level, &error);
        ASSERT_TRUE(pilot) << error;
        // Warm up: the first gate, the advert service getting ready, the camera settling.
        for (int i = 0; i < 120; ++i) {
            app::applyFrameInput(engine, pilot->decide());
            engine.step(kFrame);
        }
        const int coinsBefore = engine.store().getInt(game::keys::kCoinBalance);
        const int gatesLeftBefore = engine.store().getInt(game::keys::kChk);
        std::uint64_t allocations = 0;
        for (int i = 0; i < 900; ++i) {
            app::applyFrameInput(engine, pilot->decide());
            platform::testing::AllocationCounter counter;
            engine.step(kFrame);
            allocations += counter.allocations();
        }
        EXPECT_EQ(allocations, 0u);
        EXPECT_GT(engine.store().getInt(game::keys::kCoinBalance), coinsBefore) << "coins were picked up";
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
