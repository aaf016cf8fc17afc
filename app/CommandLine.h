#pragma once
// The jetski command line: what to run and how.
#include <functional>
#include <optional>
#include <string>

namespace CLI {
class App;
}

namespace app {

struct Options {
    std::optional<std::string> savePath;
    bool headless = false;
    std::optional<int> level;
    std::optional<int> vehicle;
    std::optional<long> frames;
    double fps = 60.0;
    bool autoplay = false;
    std::string recordPath;
    std::string replayPath;
    bool offline = false;
    bool verbose = false;  // diagnostic lines on stderr too, not only in the log file
    bool checkCourses = false;
    std::string screenshotPath;
    bool fullscreen = false;
    // For this run only, over the player's saved settings (nothing: keep the saved choice).
    bool windowed = false;
    std::optional<bool> ghost;
    std::optional<bool> vsync;
    std::optional<int> volume;
    std::optional<int> musicVolume;
    std::optional<float> renderScale;  // 0.5 to 1; unset: automatic
};

// Fills `options`; returns nothing to go on, or the exit status to leave with (0 after --help
// or --version, 2 after a bad value, with one message on stderr naming the option).
// Whole numbers take decimal digits only, and every range is checked here, before the save is
// touched.
std::optional<int> parseCommandLine(int argc, char** argv, Options& options);

// Hands the option table --help prints to `describe` (the manual page is made from it, so the
// two cannot drift apart).
void describeCommandLine(const std::function<void(const CLI::App&)>& describe);

// The autopilot or a recording drives the race: such a run pays into no save the player did not name.
bool drivenWithoutPlayer(const Options& options);

}  // namespace app
