#include "app/WindowedRunner.h"

#include <cstdio>

#include "app/HeadlessRunner.h"
#include "app/MusicChoice.h"
#include "app/RaceDriver.h"
#include "app/SettingsOverrides.h"
#include "game/race/LevelTable.h"
#include "platform/engine/Engine.h"
#include "platform/settings/SettingsFile.h"
#include "scenes/CourseCache.h"
#include "scenes/SceneIndex.h"

#ifdef JETSKI_HAS_FRONTEND
#include "frontend/desktop/CacheFolders.h"
#include "frontend/desktop/DesktopApp.h"
#include "frontend/render/ShaderBinaryCache.h"
#endif

namespace app {

#ifdef JETSKI_HAS_FRONTEND

bool windowAvailable() { return true; }

void startWithPlayerSettings(platform::Engine& engine, const Options& options, frontend::DesktopOptions& desktop) {
    // The file keeps only what the player changes. A screenshot run is a capture: like a headless
    // run it keeps the defaults, so the same command gives the same picture on every machine,
    // and it saves nothing.
    desktop.configFolder = platform::defaultConfigFolder();
    desktop.programCacheFolder = frontend::ShaderBinaryCache::defaultFolder();
    // Before the driver is loaded: a full or read-only cache folder would kill it at start.
    frontend::keepCachesOffFullFolders(desktop.programCacheFolder, engine.log());
    if (!desktop.configFolder.empty() && options.screenshotPath.empty()) {
        desktop.settingsFile = desktop.configFolder / platform::kSettingsFileName;
    }
    desktop.savedSettings = platform::loadSettings(desktop.settingsFile, engine.log());
    engine.settings().replace(withOverrides(desktop.savedSettings, options));
    // Picture quality: --render-scale, else the saved choice; 0 lets the frame rate decide.
    const int picture = engine.settings().values().renderScale;
    desktop.autoRenderScale = picture == 0;
    desktop.renderScale = picture == 0 ? 1.0f : static_cast<float>(picture) / 100.0f;
}

int runWindowed(platform::Engine& engine, const Options& options) {
    frontend::DesktopOptions desktop;
    desktop.fixedStep = static_cast<float>(1.0 / options.fps);
    desktop.fitWindowToScreen = options.screenshotPath.empty();
    // A run told to stop after so many frames is a script: it must reach its end even when its
    // window is behind another, or it would wait there for ever.
    desktop.pauseWhenUnfocused = !options.frames;
    desktop.musicForScene = musicForScene;
    startWithPlayerSettings(engine, options, desktop);
    if (!options.screenshotPath.empty()) {
        desktop.screenshotPath = options.screenshotPath;
        desktop.screenshotFrame = static_cast<int>(options.frames.value_or(1));
    }
    // A race scene is built from the course files the moment a level is clicked.
    desktop.aheadOfNeed = [] {
        for (int level = 1; level <= game::kLevelCount; ++level) scenes::shippedCourse(level, nullptr);
    };
    std::unique_ptr<RaceDriver> driver;
    const bool race = options.level || !options.replayPath.empty();
    if (race) {
        std::string error;
        driver = RaceDriver::prepare(engine, options, &error);
        if (!driver) {
            std::fprintf(stderr, "jetski: %s\n", error.c_str());
            return 2;
        }
        // The race was asked for: its first frame shows it set up, course and all.
        desktop.stepBeforeFirstFrame = true;
        // The driver steers an autoplayed or replayed race; otherwise it only records the player.
        desktop.beforeStep = [&driver](platform::Engine&) {
            if (driver) driver->beforeStep();
        };
    } else {
        desktop.loadFirstScene = [](platform::Engine& e) { e.loadSceneNow(scenes::kMenuScene); };
    }
    long framesLeft = options.screenshotPath.empty() && options.frames ? *options.frames : -1;
    auto finishRace = [&driver] {
        std::string error;
        if (driver && !driver->finish(&error)) std::fprintf(stderr, "jetski: %s\n", error.c_str());
        driver.reset();
    };
    bool stepped = false;
    desktop.afterStep = [&framesLeft, &driver, &finishRace, &stepped](platform::Engine& e) {
        // Leaving the race through its menu ends the recording and hands the game to the player.
        if (driver && e.activeSceneIndex() != scenes::kRaceScene) finishRace();
        stepped = true;
        if (framesLeft > 0) --framesLeft;
        return framesLeft != 0;
    };
    // The game stands still behind an advert; those frames count too, so that a run told to stop
    // after so many frames stops, whatever the adverts do.
    desktop.afterFrame = [&framesLeft, &stepped](platform::Engine& e) {
        if (!stepped && framesLeft > 0 && e.ads().interstitialOpen()) --framesLeft;
        stepped = false;
        return framesLeft != 0;
    };
    const int status = frontend::runDesktop(engine, desktop);
    finishRace();
    return status;
}

#else

bool windowAvailable() { return false; }
int runWindowed(platform::Engine& engine, const Options& options) { return runHeadless(engine, options); }

#endif

}  // namespace app
