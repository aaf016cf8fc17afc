// Cost of one frame of the real race scene, as the game builds it, with the save on disk and
// the autopilot driving: coin pickups, gates and the writes to the save they make are among
// the frames measured. A race that ends (finished, or out of time) is started again outside
// the timing. BM_RaceRestart measures building the race scene again, courses from memory.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/Autopilot.h"
#include "app/FrameInput.h"
#include "app/RaceWatch.h"
#include "game/progress/Keys.h"
#include "platform/engine/Engine.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/store/SqliteStore.h"
#include "scenes/CourseCache.h"
#include "scenes/SceneIndex.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// An engine with a save file of its own in a scratch folder, removed afterwards.
struct DiskEngine {
    std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                ("jetski-race-bench-" + std::to_string(::getpid()) + "-" + std::to_string(++made));
    platform::Engine engine;

    DiskEngine() {
        std::filesystem::create_directories(dir);
        std::string error;
        auto store = platform::SqliteStore::open(dir / "progress.db", engine.log(), &error);
        if (store) engine.setStore(std::move(store));
        scenes::registerGameScenes(engine);
    }
    ~DiskEngine() {
        engine.loadSceneNow(scenes::kMenuScene);
        engine.setStore(std::make_unique<platform::MemoryStore>());
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    }
    static inline int made = 0;
};

struct DrivenRace {
    platform::Engine& engine;
    int level;
    std::unique_ptr<app::Autopilot> pilot;
    std::unique_ptr<app::RaceWatch> watch;
    int races = 0;
    int coins = 0;  // coin value picked up in the races so far
    int coinsAtStart = 0;

    DrivenRace(platform::Engine& e, int n) : engine(e), level(n) { start(); }

    void start() {
        if (races > 0) coins += engine.store().getInt(game::keys::kCoinBalance) - coinsAtStart;
        coinsAtStart = engine.store().getInt(game::keys::kCoinBalance);
        engine.store().setInt(game::keys::kLevels, level);
        engine.loadSceneNow(scenes::kRaceScene);
        std::string error;
        pilot = app::Autopilot::forLevel(engine, level, &error);
        watch = std::make_unique<app::RaceWatch>(engine, level);
        ++races;
    }
    void frame() {
        app::applyFrameInput(engine, pilot->decide());
        engine.step(kFrame);
    }
    bool over() const { return watch->result() != app::RaceResult::Running; }
};

void BM_RaceFrame(benchmark::State& state) {
    DiskEngine disk;
    DrivenRace race(disk.engine, static_cast<int>(state.range(0)));
    for (int i = 0; i < 60; ++i) race.frame();  // the first gate shown, the advert service ready
    for (auto _ : state) {
        race.frame();
        if (race.over()) {
            state.PauseTiming();
            race.start();
            state.ResumeTiming();
        }
    }
    const int coins = race.coins + disk.engine.store().getInt(game::keys::kCoinBalance) - race.coinsAtStart;
    const auto& stats = disk.engine.scene().physics().stats();
    state.counters["colliders"] = static_cast<double>(stats.colliders);
    state.counters["active_components"] = static_cast<double>(disk.engine.scene().activeComponentCount());
    state.counters["races"] = race.races;
    state.counters["coin_value"] = coins;  // the pickups really happened
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RaceFrame)->Arg(1)->Arg(30);

void BM_RaceRestart(benchmark::State& state) {
    DiskEngine disk;
    disk.engine.store().setInt(game::keys::kLevels, 30);
    disk.engine.loadSceneNow(scenes::kRaceScene);  // the courses parsed, once
    for (auto _ : state) disk.engine.loadSceneNow(scenes::kRaceScene);
    state.counters["course_parses"] = static_cast<double>(scenes::shippedCourseParses());
    state.counters["objects"] = static_cast<double>(disk.engine.scene().objects().size());
}
BENCHMARK(BM_RaceRestart)->Unit(benchmark::kMillisecond);

}  // namespace
