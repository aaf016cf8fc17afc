#include "app/CommandLine.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <map>
#include <string>

namespace app {
namespace {

// Whole numbers are plain decimal digits: "", "0x10", "+3" or "1e2" are refused, never read as
// something else.
template <typename Number>
std::optional<Number> decimal(const std::string& text) {
    if (text.empty() || text.size() > 18) return std::nullopt;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
    }
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// A CLI11 check for a decimal whole number from `low` to `high`, with the range in its message.
template <typename Number>
CLI::Validator decimalIn(Number low, Number high, const std::string& what) {
    return CLI::Validator(
        [=](std::string& text) -> std::string {
            const std::optional<Number> value = decimal<Number>(text);
            if (value && *value >= low && *value <= high) return {};
            return "must be " + what + ", " + std::to_string(low) + " to " + std::to_string(high) +
                   " in decimal digits; got '" + text + "'";
        },
        "", "");
}

// Frame rates are finite: "nan" and "inf" pass a plain range comparison, so they are refused here.
CLI::Validator frameRate() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            double value = 0.0;
            const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
            const bool whole = error == std::errc() && end == text.data() + text.size();
            if (whole && std::isfinite(value) && value >= 1.0 && value <= 1000.0) return {};
            return "must be a number of frames per second from 1 to 1000; got '" + text + "'";
        },
        "", "");
}

// A render scale: "auto", or a number from 0.5 to 1.
std::optional<float> scaleValue(const std::string& text) {
    float value = 0.0f;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || !(value >= 0.5f && value <= 1.0f))
        return std::nullopt;
    return value;
}

CLI::Validator renderScaleValue() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            if (text == "auto" || scaleValue(text)) return {};
            return "must be auto or a number from 0.5 to 1; got '" + text + "'";
        },
        "", "");
}

}  // namespace

std::optional<int> parseCommandLine(int argc, char** argv, Options& options) {
    CLI::App cli{"A jet-ski racing game: three jet skis, three environments, thirty levels.", "jetski"};
    cli.set_version_flag("--version", std::string("jetski ") + JETSKI_VERSION);
    std::string level;
    std::string vehicle;
    std::string frames;
    cli.add_option("--save", options.savePath, "Save file (default: $XDG_DATA_HOME/jetski/progress.db)");
    cli.add_flag("--headless", options.headless, "Run without a window");
    auto* levelOption = cli.add_option("--level", level, "Start level N (1 to 30) directly, as the menu would")
                            ->check(decimalIn(1, 30, "a level number"));
    cli.add_option("--vehicle", vehicle, "Race with jet ski I (0, 1 or 2)")->check(decimalIn(0, 2, "a jet ski"));
    cli.add_option("--frames", frames, "Stop after N frames")->check(decimalIn(1L, 100000000L, "a number of frames"));
    cli.add_option("--fps", options.fps, "Frames per second of the engine step")->check(frameRate());
    cli.add_flag("--autoplay", options.autoplay, "Let the autopilot drive the race");
    auto* record = cli.add_option("--record", options.recordPath, "Write each frame's inputs to FILE");
    auto* replay = cli.add_option("--replay", options.replayPath,
                                  "Play back the inputs recorded in FILE (its level, jet ski and frame rate included)")
                       ->excludes(record);
    cli.add_flag("--offline", options.offline, "Start as if the device had no network");
    cli.add_flag("--verbose", options.verbose, "Also write the diagnostic log's lines to stderr");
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
    std::string renderScale = "auto";
    cli.add_option("--render-scale", renderScale,
                   "Resolution of the 3D scene, 0.5 to 1 of the window's, or auto to hold 60 frames a second")
        ->check(renderScaleValue());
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
    // A recording says which level it plays; a second answer on the command line is refused.
    if (levelOption->count() > 0 && replay->count() > 0) {
        std::fprintf(stderr,
                     "jetski: --level: cannot be given with --replay, which plays the level of its recording\n");
        return 2;
    }
    if (levelOption->count() > 0) options.level = decimal<int>(level);
    if (!vehicle.empty()) options.vehicle = decimal<int>(vehicle);
    if (!frames.empty()) options.frames = decimal<long>(frames);
    if (renderScale != "auto") options.renderScale = scaleValue(renderScale);
    if (!options.screenshotPath.empty() && !options.frames) {
        std::fprintf(stderr, "jetski: --screenshot: needs --frames N to say which frame to write\n");
        return 2;
    }
    return std::nullopt;
}

bool drivenWithoutPlayer(const Options& options) { return options.autoplay || !options.replayPath.empty(); }

}  // namespace app
