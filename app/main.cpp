// jetski: the game. Parses the command line, opens the save, registers the two scenes and
// hands the engine to the desktop window or the headless runner.
#include <cstdio>
#include <memory>
#include <string>

#include "app/CommandLine.h"
#include "app/CourseCheck.h"
#include "app/HeadlessRunner.h"
#include "app/InputRecording.h"
#include "app/MessageBox.h"
#include "app/WindowedRunner.h"
#include "game/progress/Keys.h"
#include "platform/engine/Engine.h"
#include "platform/services/DataFolder.h"
#include "platform/services/Log.h"
#include "platform/store/SavePath.h"
#include "platform/store/SqliteBestTimes.h"
#include "platform/store/SqliteStore.h"
#include "scenes/SceneIndex.h"

namespace {

constexpr const char* kOtherSave = "start the game with --save PATH to use another save file";

// Progress keys that never go below 0; a hand-edited negative one would lock a whole environment.
platform::SqliteStore::Options saveOptions() {
    namespace keys = game::keys;
    platform::SqliteStore::Options options;
    for (std::string_view key : {keys::kUnlock, keys::kUnlock1, keys::kUnlock2, keys::kUnlockStatus,
                                 keys::kUnlockStatus1, keys::kUnlockStatus2}) {
        options.nonNegativeKeys.emplace_back(key);
    }
    return options;
}

// One message on stderr, and in a box when the game was to open its window.
void tellPlayer(bool window, app::MessageKind kind, const std::string& title, const std::string& text) {
    std::fprintf(stderr, "jetski: %s\n", text.c_str());
    if (window) app::showMessageBox(kind, title, text);
}

}  // namespace

int main(int argc, char** argv) {
    app::Options options;
    if (auto status = app::parseCommandLine(argc, argv, options)) return *status;
    const bool window = !options.headless && !options.checkCourses && app::windowAvailable();
    // Courses and icon come from the data folder found beside the binary; without it no race can be built.
    if (platform::dataFolder().empty()) {
        tellPlayer(window, app::MessageKind::kError, "Game data missing",
                   platform::describeMissingDataFolder(platform::processDataFolder()));
        return 1;
    }
    if (options.checkCourses) return app::runCourseCheck();

    // A damaged recording is refused before the save is opened, so it changes nothing.
    if (!options.replayPath.empty()) {
        std::string error;
        if (!app::readRecording(options.replayPath, &error)) {
            std::fprintf(stderr, "jetski: %s\n", error.c_str());
            return 2;
        }
    }

    // So is a recording that could not be kept: the race would be paid and its recording lost.
    if (!options.recordPath.empty()) {
        if (const std::string problem = app::recordingCannotBeWritten(options.recordPath); !problem.empty()) {
            std::fprintf(stderr, "jetski: %s\n", problem.c_str());
            return 2;
        }
    }

    platform::Engine engine;
    // Diagnostic lines go to the log file; the terminal gets them only when asked.
    engine.log().setEcho(options.verbose);
    if (const std::filesystem::path logFile = platform::defaultLogFile(); !logFile.empty()) {
        std::string error;
        if (!engine.log().openFile(logFile, &error)) std::fprintf(stderr, "jetski: %s\n", error.c_str());
    }
    platform::SqliteStore* saveFile = nullptr;  // owned by the engine; none on a scratch store
    if (!options.savePath && app::drivenWithoutPlayer(options)) {
        // The engine's own store lives in memory: an autopiloted or replayed race pays into no real save.
        std::fprintf(stderr, "jetski: %s without --save: racing on a scratch save in memory; no save file is touched\n",
                     options.autoplay ? "--autoplay" : "--replay");
    } else {
        const std::filesystem::path savePath =
            options.savePath ? std::filesystem::path(*options.savePath) : platform::defaultSavePath();
        if (savePath.empty()) {
            tellPlayer(window, app::MessageKind::kError, "No save file",
                       std::string("Neither XDG_DATA_HOME nor HOME names a folder for the save file; ") + kOtherSave);
            return 1;
        }
        std::string error;
        platform::SqliteStore::OpenFailure failure = platform::SqliteStore::OpenFailure::kNone;
        auto store = platform::SqliteStore::open(savePath, engine.log(), &error, saveOptions(), &failure);
        if (!store) {
            const bool inUse = failure == platform::SqliteStore::OpenFailure::kInUse;
            tellPlayer(window, app::MessageKind::kError, inUse ? "Save in use" : "Cannot open the save",
                       error + (inUse ? ", or " : ". You can also ") + kOtherSave + ".");
            return 1;
        }
        if (window && !store->notesForPlayer().empty()) {
            std::string text;
            for (const std::string& note : store->notesForPlayer()) text += (text.empty() ? "" : "\n\n") + note + ".";
            app::showMessageBox(app::MessageKind::kWarning, "Your save file", text);
        }
        if (store->savingFails() && window) {
            app::showMessageBox(app::MessageKind::kWarning, "Progress cannot be saved right now",
                                "Progress cannot be saved to " + savePath.string() + " right now (" + store->problem() +
                                    "). The game goes on and keeps trying; free some space to keep what you win.");
        }
        platform::SqliteStore& save = *store;
        saveFile = &save;
        engine.setStore(std::move(store));
        engine.setBests(std::make_unique<platform::SqliteBestTimes>(save, engine.log()));
    }
    engine.ads().setOffline(options.offline);
    scenes::registerGameScenes(engine);

    if (!window) {
        if (!options.headless) std::fprintf(stderr, "jetski: built without a window; running headless\n");
        return app::runHeadless(engine, options);
    }
    const int status = app::runWindowed(engine, options);
    // The log says it at exit as well; a player of the window would not read it there.
    if (saveFile != nullptr) {
        saveFile->flush();
        if (saveFile->unsavedCount() > 0) {
            app::showMessageBox(app::MessageKind::kWarning, "Progress not saved",
                                std::to_string(saveFile->unsavedCount()) + " progress values could not be saved to " +
                                    saveFile->file().string() + " (" + saveFile->problem() +
                                    ") and are lost with this run. Free some space before you play again.");
        }
    }
    return status;
}
