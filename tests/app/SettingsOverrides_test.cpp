// Command-line choices lay themselves over the saved settings for one run, and only those.
#include "app/SettingsOverrides.h"

#include <gtest/gtest.h>

#include <vector>

namespace app {
namespace {

// Runs the real command-line parser on arguments that must be accepted; nullopt means there is no
// exit code and the program may go on. The program name goes in first, as argv[0], before any
// pointer is taken, because inserting can move the strings. `args` owns the characters and
// outlives the call.
Options parse(std::vector<std::string> args) {
    args.insert(args.begin(), "jetski");
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    Options options;
    EXPECT_EQ(parseCommandLine(static_cast<int>(argv.size()), argv.data(), options), std::nullopt);
    return options;
}

TEST(SettingsOverrides, CommandLineChoicesReplaceOnlyWhatTheyName) {
    platform::SettingsValues saved;
    saved.fullscreen = true;
    saved.volume = 70;
    saved.tiltSteering = true;
    // With no arguments the saved settings come back unchanged.
    EXPECT_EQ(withOverrides(saved, parse({})), saved);

    const platform::SettingsValues run = withOverrides(
        saved, parse({"--windowed", "--ghost", "off", "--vsync", "off", "--volume", "25", "--music-volume", "0"}));
    // Starts as a copy of the saved values, so comparing whole structs also catches a change to a
    // setting that was not named, such as tiltSteering.
    platform::SettingsValues expected = saved;
    expected.fullscreen = false;
    expected.ghost = false;
    expected.vsync = false;
    expected.volume = 25;
    expected.musicVolume = 0;
    EXPECT_EQ(run, expected);

    saved.fullscreen = false;
    EXPECT_TRUE(withOverrides(saved, parse({"--fullscreen"})).fullscreen);
    // Picture quality in percent of the window's pixels; "auto" leaves the saved choice.
    EXPECT_EQ(withOverrides(saved, parse({"--render-scale", "0.75"})).renderScale, 75);
    saved.renderScale = 50;
    EXPECT_EQ(withOverrides(saved, parse({"--render-scale", "auto"})).renderScale, 50);
}

// The parser answers with 2, the exit code for a refused command line. --fullscreen and --windowed
// are each accepted alone and refused only together.
TEST(SettingsOverrides, BadValuesAreRefused) {
    for (std::vector<std::string> args : {std::vector<std::string>{"--ghost", "maybe"},
                                          {"--volume", "101"},
                                          {"--fullscreen", "--windowed"},
                                          {"--music-volume", "101"},
                                          {"--music-volume", "-1"},
                                          {"--music-volume", "5.5"},
                                          {"--music-volume", ""}}) {
        args.insert(args.begin(), "jetski");
        std::vector<char*> argv;
        for (std::string& arg : args) argv.push_back(arg.data());
        Options options;
        EXPECT_EQ(parseCommandLine(static_cast<int>(argv.size()), argv.data(), options), 2) << args[1];
    }
}

}  // namespace
}  // namespace app
