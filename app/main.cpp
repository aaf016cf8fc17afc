// jetski: the game. Parses the command line, opens the save, registers the two scenes and
// hands the engine to the desktop window or the headless runner.
#include <cstdio>
#include <memory>

#include "app/CommandLine.h"
#include "app/CourseCheck.h"
#include "app/HeadlessRunner.h"
#include "app/WindowedRunner.h"
#include "game/platform/engine/Engine.h"
#include "game/platform/engine/SavePath.h"
#include "game/platform/engine/SqliteStore.h"
#include "game/platform/store/SqliteBestTimes.h"
#include "scenes/SceneIndex.h"

int main(int argc, char** argv) {
    app::Options options;
    if (auto status = app::parseCommandLine(argc, argv, options)) return *status;
    if (options.checkCourses) return app::runCourseCheck();

    platform::Engine engine;
    engine.log().setEcho(true);
    const std::filesystem::path savePath = options.savePath ? std::filesystem::path(*options.savePath)
                                                            : platform::defaultSavePath();
    std::string error;
    auto store = platform::SqliteStore::open(savePath, engine.log(), &error);
    if (!store) {
        std::fprintf(stderr, "jetski: %s\n", error.c_str());
        return 1;
    }
    platform::SqliteStore& save = *store;
    engine.setStore(std::move(store));
    engine.setBests(std::make_unique<platform::SqliteBestTimes>(save, engine.log()));
    engine.ads().setOffline(options.offline);
    scenes::registerGameScenes(engine);

    if (options.headless || !app::windowAvailable()) {
        if (!options.headless) std::fprintf(stderr, "jetski: built without a window; running headless\n");
        return app::runHeadless(engine, options);
    }
    return app::runWindowed(engine, options);
}
