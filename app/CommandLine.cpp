/*
 * Turns argv into an Options value, or into one stderr message and an exit status. The option
 * table is built in one function that either parses with it or hands it to a caller that only
 * wants to describe it. A valued option carries a check that runs on the raw text before the value
 * is stored, so the storing callbacks can rely on text that has already passed. Conflicts that the
 * table does not express, such as a level given next to a recording, are tested after parsing.
 * What the library throws is reworded into the same "option: problem" form.
 */
#include "app/CommandLine.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cctype>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <limits>
#include <string>

#include "platform/services/ShownText.h"

namespace app {
namespace {

// What an option got, for its message: quoted, escaped and shortened.
std::string got(const std::string& text) { return "got " + platform::quotedText(text); }

// "--headless" or "-x" where a value should be: the option before it was given no value. A
// minus sign before a digit or a point is a number ("-1" is refused as out of range instead).
bool looksLikeOption(const std::string& text) {
    // The cast matters because std::isdigit is undefined for a negative char, which a UTF-8 byte
    // can be. A lone "-" is too short to count as an option, and "-.5" passes as a number.
    return text.size() >= 2 && text[0] == '-' && std::isdigit(static_cast<unsigned char>(text[1])) == 0 &&
           text[1] != '.';
}

// A check of one value that says, on failure, what the option takes and what it got.
CLI::Validator valueCheck(std::function<std::string(const std::string&)> refusal, bool path = false) {
    // The validator owns its copy of the refusal function, since it is called during parsing, long
    // after the function that built it has returned. An empty string means the value is accepted;
    // other text becomes the error message.
    return CLI::Validator(
        [refusal = std::move(refusal), path](std::string& text) -> std::string {
            // This comes before the option's own refusal, so "--save --headless" is reported as a
            // missing value instead of making a file named --headless. With the path flag set, the
            // message also shows how to write such a file name.
            if (looksLikeOption(text)) {
                return "needs a value; " + got(text) + ", which is an option" +
                       (path ? " (a file whose name begins with - is ./" + platform::escapedText(text) + ")" : "");
            }
            return refusal(text);
        },
        "", "");
}

// Whole numbers are plain decimal digits: "", "0x10", "+3", " 5" or "1e2" are refused, never
// read as something else.
template <typename Number>
std::optional<Number> decimal(const std::string& text) {
    // Eighteen digits stay below the 64-bit limit of about 9.2e18. A narrower Number can still
    // overflow, which from_chars reports below.
    if (text.empty() || text.size() > 18) return std::nullopt;
    // from_chars by itself would take a leading minus for a signed type, so the digits are checked
    // first.
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
    }
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // For an int, "3000000000" passes the digit test but ends here with result_out_of_range, so it
    // gives nothing instead of a wrapped number.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// A decimal whole number from `low` to `high` into `target`, with the range in its message.
template <typename Number>
CLI::Option* addWholeNumber(CLI::App& cli, const std::string& name, std::optional<Number>& target, Number low,
                            Number high, const std::string& what, const std::string& valueName,
                            const std::string& description) {
    // The target is captured by reference and written during parsing, so it must outlive the App.
    // The check captures by value because its range and wording are parameters that are gone by
    // then.
    return cli
        .add_option_function<std::string>(
            name, [&target](const std::string& text) { target = decimal<Number>(text); }, description)
        ->type_name(valueName)
        ->check(valueCheck([=](const std::string& text) -> std::string {
            const std::optional<Number> value = decimal<Number>(text);
            // Text that is no number and a number out of range share one message: for 1 to 30,
            // both "abc" and "31" are told the range.
            if (value && *value >= low && *value <= high) return {};
            return "must be " + what + ", " + std::to_string(low) + " to " + std::to_string(high) +
                   " in decimal digits; " + got(text);
        }));
}

// A volume in percent, 0 to 100, for this run only.
CLI::Option* addPercent(CLI::App& cli, const std::string& name, std::optional<int>& target,
                        const std::string& description) {
    return addWholeNumber(cli, name, target, 0, 100, "a volume in percent", "0..100", description);
}

CLI::Option* addOnOff(CLI::App& cli, const std::string& name, std::optional<bool>& target,
                      const std::string& description) {
    // Comparing with "on" is enough when storing, because the check has already turned away
    // everything but "on" and "off". The target stays unset when the option is absent, which keeps
    // the saved choice.
    return cli
        .add_option_function<std::string>(
            name, [&target](const std::string& text) { target = text == "on"; }, description)
        ->type_name("on|off")
        ->check(valueCheck([](const std::string& text) -> std::string {
            return text == "on" || text == "off" ? std::string() : "must be on or off; " + got(text);
        }));
}

// A path the system can take: not empty, and within its limits on a path and on one name (a
// longer one would only come back from the first open as "File name too long").
std::string pathRefusal(const std::string& text, const std::string& what) {
    if (text.empty()) return "the value is empty; give the path of " + what;
    // PATH_MAX counts the terminating null byte and NAME_MAX does not, hence the subtraction for
    // the path only.
    const std::size_t longestPath = PATH_MAX - 1;
    std::size_t longestName = 0;
    // The name limit applies to a single component: "saves/run.db" has components of 5 and 6
    // bytes, so 6 is compared with NAME_MAX and 12 with the path limit.
    for (const auto& part : std::filesystem::path(text)) longestName = std::max(longestName, part.native().size());
    if (text.size() > longestPath || longestName > NAME_MAX) {
        return "the path is too long for the system (" + std::to_string(text.size()) + " bytes, a name of " +
               std::to_string(longestName) + "; it takes " + std::to_string(longestPath) + " and " +
               std::to_string(NAME_MAX) + "): " + platform::shownPath(text);
    }
    return {};
}

CLI::Option* addPath(CLI::App& cli, const std::string& name, std::function<void(const std::string&)> store,
                     const std::string& what, const std::string& valueName, const std::string& description) {
    return cli.add_option_function<std::string>(name, std::move(store), description)
        ->type_name(valueName)
        ->check(valueCheck([what](const std::string& text) { return pathRefusal(text, what); }, true));
}

// Frame rates are finite: "nan" and "inf" pass a plain range comparison, so they are refused here.
CLI::Validator frameRate() {
    return valueCheck([](const std::string& text) -> std::string {
        double value = 0.0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        // The number has to use up the whole text: "59.94" is accepted, while "60fps" stops at the
        // "f" and is refused.
        const bool whole = error == std::errc() && end == text.data() + text.size();
        if (whole && std::isfinite(value) && value >= 1.0 && value <= 1000.0) return {};
        return "must be a number of frames per second from 1 to 1000; " + got(text);
    });
}

// A render scale: "auto", or a number from 0.5 to 1.
std::optional<float> scaleValue(const std::string& text) {
    float value = 0.0f;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The range test is written as a negated "inside" so that NaN, for which both comparisons are
    // false, is refused too.
    if (error != std::errc() || end != text.data() + text.size() || !(value >= 0.5f && value <= 1.0f))
        return std::nullopt;
    return value;
}

CLI::Validator renderScaleValue() {
    return valueCheck([](const std::string& text) -> std::string {
        if (text == "auto" || scaleValue(text)) return {};
        return "must be auto or a number from 0.5 to 1; " + got(text);
    });
}

// The option library's own words for a command line it cannot take, said in ours.
std::string refusal(const CLI::App& cli, const CLI::ParseError& e) {
    // The option's name is taken from the library's message, up to the first colon. Without a
    // colon the whole message becomes the name, and the lookup below then finds no option and
    // leaves out the value type.
    const std::string what = e.what();
    const std::string name = what.substr(0, what.find(':'));
    if (dynamic_cast<const CLI::ArgumentMismatch*>(&e) != nullptr) {
        const CLI::Option* option = cli.get_option_no_throw(name);
        return name + ": needs a value" + (option != nullptr ? " (" + option->get_type_name() + ")" : "") +
               "; got none";
    }
    // The exception is only used to recognise the case; the unknown arguments are read back from
    // the App, which keeps them after the failed parse.
    if (dynamic_cast<const CLI::ExtrasError*>(&e) != nullptr) {
        std::string extras;
        for (const std::string& arg : cli.remaining())
            extras += (extras.empty() ? "" : " ") + platform::quotedText(arg);
        return "not an option of the game: " + extras + "; jetski --help lists them";
    }
    if (const auto excludes = what.find(" excludes ");
        dynamic_cast<const CLI::ExcludesError*>(&e) != nullptr && excludes != std::string::npos) {
        // Adding 9 lands on the space after "excludes", which the search then skips. In "--replay
        // excludes --record" the match is at 8, the search starts at 17 and the other name at 18.
        // If nothing follows, the min turns npos into the length and substr gives an empty string.
        const auto other = what.find_first_not_of(' ', excludes + 9);
        return what.substr(0, excludes) + ": cannot be given with " + what.substr(std::min(other, what.size()));
    }
    return what;
}

}  // namespace

// Builds the option table; with `describe`, hands it over in place of parsing.
static std::optional<int> parseOrDescribe(int argc, char** argv, Options& options,
                                          const std::function<void(const CLI::App&)>* describe) {
    CLI::App cli{"A jet-ski racing game: three jet skis, three environments, thirty levels.", "jetski"};
    cli.set_version_flag("--version", std::string("jetski ") + JETSKI_VERSION);
    // Makes a callback that stores into the given string. It keeps a reference to the Options
    // member itself, not to a copy.
    auto into = [](std::string& target) { return [&target](const std::string& text) { target = text; }; };
    addPath(
        cli, "--save", [&options](const std::string& text) { options.savePath = text; }, "a save file", "PATH",
        "Save file (default: $XDG_DATA_HOME/jetski/progress.db)");
    cli.add_flag("--headless", options.headless, "Run without a window");
    auto* levelOption = addWholeNumber(cli, "--level", options.level, 1, 30, "a level number", "N",
                                       "Start level N (1 to 30) directly, as the menu would");
    addWholeNumber(cli, "--vehicle", options.vehicle, 0, 2, "a jet ski", "I", "Race with jet ski I (0, 1 or 2)");
    // The long literals make Number deduce as long, matching the optional<long> that receives the
    // value.
    addWholeNumber(cli, "--frames", options.frames, 1L, 100000000L, "a number of frames", "N", "Stop after N frames");
    cli.add_option("--fps", options.fps, "Frames per second of the engine step")->type_name("HZ")->check(frameRate());
    cli.add_flag("--autoplay", options.autoplay, "Let the autopilot drive the race");
    auto* record = addPath(cli, "--record", into(options.recordPath), "the file to record into", "FILE",
                           "Write each frame's inputs to FILE");
    auto* replay = addPath(cli, "--replay", into(options.replayPath), "a recording", "FILE",
                           "Play back the inputs recorded in FILE (its level, jet ski and frame rate included)")
                       ->excludes(record);
    cli.add_flag("--offline", options.offline, "Start as if the device had no network");
    cli.add_flag("--verbose", options.verbose, "Also write the diagnostic log's lines to stderr");
    cli.add_flag("--check-courses", options.checkCourses, "Check the 30 course files and exit");
    addPath(cli, "--screenshot", into(options.screenshotPath), "the picture to write", "FILE",
            "Write frame --frames of the window as PNG and exit");
    auto* fullscreen = cli.add_flag("--fullscreen", options.fullscreen, "Start in fullscreen");
    cli.add_flag("--windowed", options.windowed, "Start in a window, whatever the settings say")->excludes(fullscreen);
    addOnOff(cli, "--ghost", options.ghost, "Show the best run's ghost: on or off");
    addOnOff(cli, "--vsync", options.vsync, "Wait for the display's refresh: on or off");
    addPercent(cli, "--volume", options.volume, "Sound volume in percent (0 to 100)");
    addPercent(cli, "--music-volume", options.musicVolume, "Music volume in percent (0 to 100), under --volume");
    // Parsed as text because "auto" is no number. The option writes into this local, so it has to
    // live until parsing is over.
    std::string renderScale = "auto";
    cli.add_option("--render-scale", renderScale,
                   "Resolution of the 3D scene, 0.5 to 1 of the window's, or auto to hold 60 frames a second")
        ->type_name("auto|0.5..1")
        ->check(renderScaleValue());
    // Taken before parsing, so argc and argv are not touched on this path and may be 0 and null.
    if (describe != nullptr) {
        (*describe)(cli);
        return 0;
    }
    // The help and version requests are exceptions derived from ParseError, so their handlers must
    // stand before the general one; otherwise --help would end as an error with status 2.
    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return cli.exit(e);
    } catch (const CLI::CallForAllHelp& e) {
        return cli.exit(e);
    } catch (const CLI::CallForVersion& e) {
        return cli.exit(e);
    } catch (const CLI::ParseError& e) {
        std::fprintf(stderr, "jetski: %s\n", refusal(cli, e).c_str());
        return 2;
    }
    // A recording says which level it plays; a second answer on the command line is refused.
    if (levelOption->count() > 0 && replay->count() > 0) {
        std::fprintf(stderr,
                     "jetski: --level: cannot be given with --replay, which plays the level of its recording\n");
        return 2;
    }
    // Left unset for "auto", which is how Options expresses the automatic scale. Other text has
    // passed the check, so scaleValue gives a number here.
    if (renderScale != "auto") options.renderScale = scaleValue(renderScale);
    if (!options.screenshotPath.empty() && !options.frames) {
        std::fprintf(stderr, "jetski: --screenshot: needs --frames N to say which frame to write\n");
        return 2;
    }
    return std::nullopt;
}

std::optional<int> parseCommandLine(int argc, char** argv, Options& options) {
    return parseOrDescribe(argc, argv, options, nullptr);
}

// The App and the Options it refers to are locals of this call and the one below, so the callback
// must not keep a reference to the App after it returns.
void describeCommandLine(const std::function<void(const CLI::App&)>& describe) {
    Options unused;
    parseOrDescribe(0, nullptr, unused, &describe);
}

// An empty replay path means that --replay was not given, since pathRefusal does not let an empty
// value through.
bool drivenWithoutPlayer(const Options& options) { return options.autoplay || !options.replayPath.empty(); }

}  // namespace app
