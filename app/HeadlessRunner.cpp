#include "app/HeadlessRunner.h"

#include <cmath>
#include <cstdio>

#include "app/RaceDriver.h"
#include "app/RaceWatch.h"
#include "app/SettingsOverrides.h"
#include "game/race/LevelTable.h"
#include "platform/engine/Engine.h"
#include "scenes/SceneIndex.h"

namespace app {
namespace {

constexpr long kMenuFrames = 600;

int runMenu(platform::Engine& engine, const Options& options) {
    engine.loadSceneNow(scenes::kMenuScene);
    const long frames = options.frames.value_or(kMenuFrames);
    const float dt = static_cast<float>(1.0 / options.fps);
    long ran = 0;
    while (ran < frames && !engine.device().quitRequested()) {
        engine.step(dt);
        ++ran;
    }
    std::printf("menu: ran %ld frames\n", ran);
    return 0;
}

}  // namespace

long raceFrameLimit(const Options& options, int level, double fps) {
    const auto row = game::levelRow(level);
    const double budget = (row ? static_cast<double>(row->countdown) : 60.0) + 10.0;
    return options.frames.value_or(static_cast<long>(std::ceil(budget * fps)));
}

int runHeadless(platform::Engine& engine, const Options& options) {
    // A headless run never reads the player's settings file: the same command gives the same
    // race on every machine.
    engine.settings().replace(withOverrides({}, options));
    if (!options.level && options.replayPath.empty()) return runMenu(engine, options);

    std::string error;
    auto driver = RaceDriver::prepare(engine, options, &error);
    if (!driver) {
        std::fprintf(stderr, "jetski: %s\n", error.c_str());
        return 2;
    }
    RaceWatch watch(engine, driver->level());
    const float dt = static_cast<float>(1.0 / driver->fps());
    const long frames = raceFrameLimit(options, driver->level(), driver->fps());
    for (long i = 0; i < frames && watch.result() == RaceResult::Running; ++i) {
        driver->beforeStep();
        engine.step(dt);
    }
    if (!driver->finish(&error)) {
        std::fprintf(stderr, "jetski: %s\n", error.c_str());
        return 2;
    }
    std::printf("%s\n", watch.summary().c_str());
    // A run nobody drives that stops at its frame limit did what was asked; a driven race that
    // has not reached the finish by then has not been completed.
    const bool driven = options.autoplay || !options.replayPath.empty();
    switch (watch.result()) {
        case RaceResult::Completed:
            return 0;
        case RaceResult::Failed:
            return 1;
        case RaceResult::Running:
            return driven || !options.frames ? 1 : 0;
    }
    return 1;
}

}  // namespace app
