#include "app/CommandLine.h"

#include <CLI/CLI.hpp>
#include <cstdio>
#include <map>

namespace app {

std::optional<int> parseCommandLine(int argc, char** argv, Options& options) {
    CLI::App cli{"A jet-ski racing game: three jet skis, three environments, thirty levels.", "jetski"};
    cli.set_version_flag("--version", std::string("jetski ") + JETSKI_VERSION);
    cli.add_option("--save", options.savePath, "Save file (default: $XDG_DATA_HOME/jetski/progress.db)");
    cli.add_flag("--headless", options.headless, "Run without a window");
    cli.add_option("--level", options.level, "Start level N (1 to 30) directly, as the menu would");
    cli.add_option("--vehicle", options.vehicle, "Race with jet ski I (0, 1 or 2)")->check(CLI::Range(0, 2));
    cli.add_option("--frames", options.frames, "Stop after N frames")->check(CLI::Range(1L, 100000000L));
    cli.add_option("--fps", options.fps, "Frames per second of the engine step")->check(CLI::Range(1.0, 1000.0));
    cli.add_flag("--autoplay", options.autoplay, "Let the autopilot drive the race");
    auto* record = cli.add_option("--record", options.recordPath, "Write each frame's inputs to FILE");
    cli.add_option("--replay", options.replayPath, "Play back the inputs recorded in FILE")->excludes(record);
    cli.add_flag("--offline", options.offline, "Start as if the device had no network");
    cli.add_flag("--check-courses", options.checkCourses, "Check the 30 course files and exit");
    cli.add_option("--screenshot", options.screenshotPath, "Write frame --frames of the window as PNG and exit");
    auto* fullscreen = cli.add_flag("--fullscreen", options.fullscreen, "Start in fullscreen");
    cli.add_flag("--windowed", options.windowed, "Start in a window, whatever the settings say")->excludes(fullscreen);
    const std::map<std::string, bool> onOff{{"on", true}, {"off", false}};
    cli.add_option("--ghost", options.ghost, "Show the best run's ghost: on or off")
        ->transform(CLI::CheckedTransformer(onOff));
    cli.add_option("--vsync", options.vsync, "Wait for the display's refresh: on or off")
        ->transform(CLI::CheckedTransformer(onOff));
    cli.add_option("--volume", options.volume, "Sound volume in percent (0 to 100)")->check(CLI::Range(0, 100));
    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return cli.exit(e);
    } catch (const CLI::CallForAllHelp& e) {
        return cli.exit(e);
    } catch (const CLI::CallForVersion& e) {
        return cli.exit(e);
    } catch (const CLI::ParseError& e) {
        std::fprintf(stderr, "jetski: %s\n", e.what());
        return 2;
    }
    if (!options.screenshotPath.empty() && !options.frames) {
        std::fprintf(stderr, "jetski: --screenshot: needs --frames N to say which frame to write\n");
        return 2;
    }
    return std::nullopt;
}

}  // namespace app
