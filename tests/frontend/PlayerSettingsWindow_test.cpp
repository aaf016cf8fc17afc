// The player's settings and controls in the real window: the Settings and Controls panels
// rebind by pressing, refuse or swap a doubled binding, and what they saved drives the next run;
// a damaged settings file is set aside; a gamepad plugged in mid-race drives with its bound
// buttons, rebinds the same way and lets go when it is pulled out. Screenshots of both panels
// and of a race with its ghost go to JETSKI_SCREENSHOT_DIR.
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <glm/geometric.hpp>
#include <iterator>
#include <map>

#include "app/RaceDriver.h"
#include "app/RaceWatch.h"
#include "app/WindowedRunner.h"
#include "frontend/desktop/DesktopApp.h"
#include "game/progress/Keys.h"
#include "platform/engine/Engine.h"
#include "platform/physics/RigidBody.h"
#include "platform/settings/SettingsFile.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Text.h"
#include "scenes/SceneIndex.h"
#include "tests/frontend/SdlEvents.h"
#include "tests/frontend/TestUi.h"

namespace frontend {
namespace {

namespace fs = std::filesystem;
using platform::BindingSlot;
using platform::ControlAction;

// Both the window that runWindow opens and the click positions that click() works out use this
// size. If the two differed, clicks would miss their buttons.
constexpr int kWidth = 1280;
constexpr int kHeight = 720;

// The process id in the name keeps test processes running side by side out of each other's
// folders. Anything left under the same name is deleted first, so the caller gets a folder that
// exists and is empty.
fs::path scratch(const std::string& name) {
    const fs::path folder =
        fs::path(::testing::TempDir()) / ("player-settings-" + std::to_string(getpid()) + "-" + name);
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
}

// An object that is missing from the scene counts as not shown, just like an inactive one.
// EXPECT_FALSE(shown(...)) therefore also passes on a misspelt name; the tests expect the same
// name to be shown at another point where they can.
bool shown(platform::Engine& engine, const char* name) {
    const platform::SceneObject* object = engine.scene().find(name);
    return object != nullptr && object->activeInHierarchy();
}

// The click is only queued here and takes effect in a later frame, which is why the scripts leave
// three frames between a click and the check on it. A failed ASSERT_TRUE leaves this helper but
// not the script: the test is marked failed and the following steps still run.
void click(platform::Engine& engine, const std::string& name) {
    ASSERT_TRUE(shown(engine, name.c_str())) << name;
    testing::pushClick(testing::centreOf(engine.scene(), name, kWidth, kHeight));
}

void tapKey(SDL_Keycode key) {
    testing::pushKey(SDL_KEYDOWN, key);
    testing::pushKey(SDL_KEYUP, key);
}

// The pad must be in the current scene and carry a Button, since neither lookup is checked. Call
// it only while the race scene is loaded.
bool held(platform::Engine& engine, const char* pad) {
    return engine.scene().find(pad)->getComponent<platform::Button>()->held();
}

// This is the length of the whole velocity vector, so movement in every direction counts, not just
// forward travel.
float speedOf(platform::Engine& engine, const char* jetSki) {
    return glm::length(engine.scene().find(jetSki)->getComponent<platform::RigidBody>()->velocity);
}

// A window run of the engine's current scene; `script` runs after each displayed frame with its
// number and returns false to stop.
int runWindow(platform::Engine& engine, DesktopOptions options, std::function<bool(int)> script) {
    // The last argument 0 leaves an audio driver already chosen in the environment in place; the
    // dummy driver is only the fallback.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    options.fixedFrames = true;
    options.pauseWhenUnfocused = false;  // other windows on a shared test display take the focus
    options.windowWidth = kWidth;
    options.windowHeight = kHeight;
    int frame = 0;
    // The count is raised before the call, so the script's first frame is 1. The lambda refers to
    // the locals frame and script, so it must not outlive this call; options is a copy, and the
    // caller's own struct never receives the callback.
    options.afterFrame = [&](platform::Engine&) { return script(++frame); };
    return runDesktop(engine, options);
}

std::string screenshotPath(const char* name) {
    fs::create_directories(JETSKI_SCREENSHOT_DIR);
    return std::string(JETSKI_SCREENSHOT_DIR) + "/" + name;
}

TEST(PlayerSettingsWindow, RebindingThrottleByPressingDrivesWithTheNewKeyAfterARestart) {
    if (!testing::displayAvailable()) GTEST_SKIP() << "no display (run under xvfb-run)";
    // The game's own start-up reads and writes the settings in this config folder.
    const fs::path folder = scratch("rebind");
    // The old value is copied into a string because the pointer from getenv may stop being valid
    // once setenv changes the variable. A variable that was not set is remembered as an empty
    // string.
    const std::string testConfig = std::getenv("XDG_CONFIG_HOME") ? std::getenv("XDG_CONFIG_HOME") : "";
    setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
    const app::Options commandLine;
    // The first start offers HOW TO PLAY; Escape closes it onto the main panel, and the
    // settings file remembers that it was offered.
    {
        platform::Engine engine;
        DesktopOptions first;
        // This start-up call also fills in first.settingsFile, which the check after the run opens
        // to see what was saved.
        app::startWithPlayerSettings(engine, commandLine, first);
        scenes::registerGameScenes(engine);
        engine.loadSceneNow(scenes::kMenuScene);
        runWindow(engine, first, [&](int frame) {
            if (frame == 3) {
                EXPECT_TRUE(shown(engine, "HowToPlay_Panel"));
                EXPECT_FALSE(shown(engine, "Main_Penal"));
                tapKey(SDLK_ESCAPE);
            }
            if (frame == 6) {
                EXPECT_FALSE(shown(engine, "HowToPlay_Panel"));
                EXPECT_TRUE(shown(engine, "Main_Penal"));
            }
            // Escape is queued at frame 3, its effect is checked at frame 6, and the same frame
            // then ends the run because 6 < 6 is false.
            return frame < 6;
        });
        std::ifstream saved(first.settingsFile);
        const std::string text{std::istreambuf_iterator<char>(saved), std::istreambuf_iterator<char>()};
        EXPECT_NE(text.find("how_to_play = offered\n"), std::string::npos) << text;
    }
    DesktopOptions options;
    options.screenshotPath = screenshotPath("controls_panel.png");
    // Frame 40 is also the frame at which the script stops the run, and the last step is at 38. A
    // step added after that needs both numbers moved, or the picture will miss it.
    options.screenshotFrame = 40;
    const std::string settingsShot = screenshotPath("settings_panel.png");
    {
        // A new engine stands for a new start of the game. HOW TO PLAY was already offered in the
        // block above, so the main panel's SettingsButton can be clicked straight away at frame 5.
        platform::Engine engine;
        app::startWithPlayerSettings(engine, commandLine, options);
        ASSERT_EQ(options.settingsFile, folder / "jetski" / platform::kSettingsFileName);
        scenes::registerGameScenes(engine);
        engine.loadSceneNow(scenes::kMenuScene);
        // Each entry runs after the displayed frame of its number; frames without an entry do
        // nothing. A step usually checks what the previous one queued and then queues the next
        // input, so the order and the gaps matter.
        std::map<int, std::function<void()>> steps{
            {5, [&] { click(engine, "SettingsButton"); }},
            {8, [&] { click(engine, "GhostSetting"); }},
            {11,
             [&] {
                 EXPECT_FALSE(engine.settings().values().ghost);
                 EXPECT_FALSE(shown(engine, "Main_Penal"));  // the focus stays inside the panel
                 click(engine, "ControlsButton");
             }},
            {14, [&] { click(engine, "Bind_throttle_key"); }},
            {17,
             [&] {
                 EXPECT_TRUE(engine.settings().listening());
                 tapKey(SDLK_i);
             }},
            // A key another race action holds is swapped, not doubled.
            {20, [&] { click(engine, "Bind_brake_key2"); }},
            {23, [&] { tapKey(SDLK_d); }},
            // A reserved key is refused, and Escape gives up without binding.
            {26, [&] { click(engine, "Bind_throttle_key2"); }},
            {29, [&] { tapKey(SDLK_F11); }},
            {32,
             [&] {
                 EXPECT_EQ(engine.settings().message(), "F11 is kept for its own use; THROTTLE unchanged");
                 click(engine, "Bind_steer_left_key");
             }},
            {35, [&] { tapKey(SDLK_ESCAPE); }},
            {38,
             [&] {
                 EXPECT_TRUE(shown(engine, "Controls_Panel"));
                 EXPECT_EQ(engine.settings().message(), "Kept STEER LEFT");
                 // No key follows this click, so the brake's second key keeps the D it got at
                 // frame 23, as the check after the run expects.
                 click(engine, "Bind_brake_key2");  // left asking, for the picture
             }},
        };
        const int status = runWindow(engine, options, [&](int frame) {
            if (auto step = steps.find(frame); step != steps.end()) step->second();
            return frame < 40;
        });
        ASSERT_EQ(status, 0);
        EXPECT_TRUE(fs::exists(options.screenshotPath));
        const platform::ControlBindings& b = engine.settings().values().bindings;
        EXPECT_EQ(b.at(ControlAction::Throttle, BindingSlot::Key), "I");
        // The swap in numbers: before frame 23 the brake's second key was S and steer right's was
        // D. Pressing D for the brake gives it D and hands S to steer right, so neither action
        // loses a key and none is doubled.
        EXPECT_EQ(b.at(ControlAction::Brake, BindingSlot::SecondKey), "D");
        EXPECT_EQ(b.at(ControlAction::SteerRight, BindingSlot::SecondKey), "S");
        // W is still here because F11 was refused at frame 29; a refused key must leave the old
        // binding in place.
        EXPECT_EQ(b.at(ControlAction::Throttle, BindingSlot::SecondKey), "W");
        EXPECT_EQ(b.at(ControlAction::SteerLeft, BindingSlot::Key), "Left");
        EXPECT_EQ(b.firstDoubled(), "");
        std::ifstream saved(options.settingsFile);
        const std::string text{std::istreambuf_iterator<char>(saved), std::istreambuf_iterator<char>()};
        EXPECT_NE(text.find("key.throttle = I\n"), std::string::npos) << text;
    }
    // Escape backs out of both panels whatever Back is bound to; then the Settings panel, for
    // the picture.
    {
        platform::Engine engine;
        // This engine does not go through startWithPlayerSettings, so it begins with the defaults
        // and not with the bindings saved above. With Back on Q, the Escape steps below can only
        // work if Escape closes panels on its own account.
        engine.settings().edit().bindings.bind(ControlAction::Back, BindingSlot::Key, "Q");
        scenes::registerGameScenes(engine);
        engine.loadSceneNow(scenes::kMenuScene);
        DesktopOptions shot;
        shot.screenshotPath = settingsShot;
        shot.screenshotFrame = 30;
        std::map<int, std::function<void()>> steps{
            {5, [&] { click(engine, "SettingsButton"); }},
            {8, [&] { click(engine, "ControlsButton"); }},
            {11, [&] { tapKey(SDLK_ESCAPE); }},
            {14,
             [&] {
                 EXPECT_FALSE(shown(engine, "Controls_Panel"));
                 EXPECT_TRUE(shown(engine, "Settings_Panel"));
                 tapKey(SDLK_ESCAPE);
             }},
            {17,
             [&] {
                 EXPECT_FALSE(shown(engine, "Settings_Panel"));
                 EXPECT_TRUE(shown(engine, "Main_Penal"));
                 click(engine, "SettingsButton");
             }},
        };
        runWindow(engine, shot, [&](int frame) {
            if (auto step = steps.find(frame); step != steps.end()) step->second();
            // The script never ends this run; it ends once the screenshot of frame 30 has been
            // taken.
            return true;
        });
        EXPECT_TRUE(fs::exists(settingsShot));
    }

    // The next start reads the file: I now drives, and Up no longer does.
    platform::Engine engine;
    DesktopOptions restart;
    app::startWithPlayerSettings(engine, commandLine, restart);
    // An empty log shows that the file written by the earlier run was read back without a
    // complaint.
    EXPECT_TRUE(engine.log().lines().empty());
    EXPECT_FALSE(engine.settings().values().ghost);
    EXPECT_TRUE(engine.settings().values().howToPlayOffered);  // never offered again
    scenes::registerGameScenes(engine);
    // The level number has to be in the store before the race scene is loaded.
    engine.store().setInt(game::keys::kLevels, 1);
    engine.loadSceneNow(scenes::kRaceScene);
    float speedAtPress = 0.0f;
    // Checked a few frames after each press: on a shared test display another window may take
    // the focus, which lets go of every held key.
    runWindow(engine, options, [&](int frame) {
        if (frame == 5) testing::pushKey(SDL_KEYDOWN, SDLK_UP);
        if (frame == 8) {
            EXPECT_FALSE(held(engine, "Throttle"));
            testing::pushKey(SDL_KEYUP, SDLK_UP);
            speedAtPress = speedOf(engine, "JetSki0");
            testing::pushKey(SDL_KEYDOWN, SDLK_i);
        }
        if (frame == 11) {
            EXPECT_TRUE(held(engine, "Throttle"));
        }
        if (frame == 30) {
            EXPECT_GT(speedOf(engine, "JetSki0"), speedAtPress + 0.5f);
            testing::pushKey(SDL_KEYUP, SDLK_i);
        }
        if (frame == 32) {
            EXPECT_FALSE(held(engine, "Throttle"));
        }
        // The run ends at 32, before the screenshot frame 40 that options still carries, so the
        // picture of the Controls panel is not overwritten by one of the race.
        return frame < 32;
    });
    setenv("XDG_CONFIG_HOME", testConfig.c_str(), 1);
    fs::remove_all(folder);
}

TEST(PlayerSettingsWindow, ADamagedSettingsFileIsSetAsideAndTheDefaultsUsed) {
    if (!testing::displayAvailable()) GTEST_SKIP() << "no display (run under xvfb-run)";
    const fs::path folder = scratch("damaged");
    const fs::path file = folder / "jetski" / platform::kSettingsFileName;
    // The game's own file, then a line of it spoilt by hand.
    platform::SettingsValues values;
    values.volume = 40;
    ASSERT_TRUE(platform::saveSettings(file, values, nullptr));
    // The temporary stream is closed at the end of this statement, so the bad line is on disk
    // before the file is counted and the game is started.
    std::ofstream(file, std::ios::app) << "volume is very loud\n";
    // The bad line is the last one and ends in a newline, so the number of newlines is its line
    // number: a saved file of 20 lines would give 21. Counting keeps the test right when settings
    // are added to the file.
    const int damagedLine = static_cast<int>(std::count(std::istreambuf_iterator<char>(std::ifstream(file).rdbuf()),
                                                        std::istreambuf_iterator<char>(), '\n'));
    const fs::path errors = folder / "stderr.txt";
    // The windowed game keeps the GL driver's and D-Bus's few kB at exit, as the window tests do.
    const std::string command = "ASAN_OPTIONS=detect_leaks=0 SDL_AUDIODRIVER=dummy XDG_CONFIG_HOME='" +
                                folder.string() + "' '" JETSKI_BINARY "' --save '" + (folder / "progress.db").string() +
                                "' --frames 3 2>'" + errors.string() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0);
    std::ifstream in(errors);
    int lines = 0;
    for (std::string line; std::getline(in, line);) {
        // rfind with position 0 matches only at the start of the line, so whatever drivers or
        // libraries print to standard error is passed over.
        if (line.rfind("Settings file ", 0) != 0) continue;
        ++lines;
        EXPECT_EQ(line, "Settings file " + file.string() + " cannot be read (line " + std::to_string(damagedLine) +
                            ": no '=' in \"volume is very loud\"); "
                            "moved it to " +
                            file.string() + ".damaged and using the default settings");
    }
    // The comparison inside the loop never runs if the message is missing, so this count is what
    // makes the test fail then. It also catches a message printed twice.
    EXPECT_EQ(lines, 1);
    EXPECT_FALSE(fs::exists(file));  // nothing was changed, so nothing was written
    // += adds the text to the file name itself, where / would start a new path component. It works
    // on a temporary copy, so file stays as it was.
    EXPECT_TRUE(fs::exists(fs::path(file) += ".damaged"));
    fs::remove_all(folder);
}

TEST(PlayerSettingsWindow, AGamepadPluggedInMidRaceDrivesRebindsAndLetsGoWhenPulledOut) {
    if (!testing::displayAvailable()) GTEST_SKIP() << "no display (run under xvfb-run)";
    // Other windows on a shared test display take the focus; SDL drops pad events without it.
    setenv("SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS", "1", 1);
    platform::Engine engine;
    scenes::registerGameScenes(engine);
    engine.store().setInt(game::keys::kLevels, 1);
    engine.loadSceneNow(scenes::kRaceScene);
    int device = -1;
    SDL_Joystick* joystick = nullptr;
    // The buttons can be pressed only between frame 10, which opens the joystick, and frame 35,
    // which closes it and sets the pointer back to null.
    auto press = [&](SDL_GameControllerButton button, bool down) {
        ASSERT_NE(joystick, nullptr);
        SDL_JoystickSetVirtualButton(joystick, button, down ? 1 : 0);
    };
    std::map<int, std::function<void()>> steps{
        {10,
         [&] {
             device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                SDL_CONTROLLER_BUTTON_MAX, 0);
             ASSERT_GE(device, 0) << SDL_GetError();
             EXPECT_TRUE(SDL_IsGameController(device));
             // SDL counts how often a joystick is opened, so this handle, used to set the virtual
             // buttons, is separate from the one the game opens for itself.
             joystick = SDL_JoystickOpen(device);
         }},
        {14, [&] { press(SDL_CONTROLLER_BUTTON_DPAD_UP, true); }},
        {20,
         [&] {
             EXPECT_TRUE(held(engine, "Throttle"));
             press(SDL_CONTROLLER_BUTTON_DPAD_UP, false);
         }},
        {23,
         [&] {
             EXPECT_FALSE(held(engine, "Throttle"));
             engine.settings().listen({ControlAction::Throttle, BindingSlot::Pad});
             press(SDL_CONTROLLER_BUTTON_X, true);
         }},
        {26,
         [&] {
             // X is released before the step at frame 29 presses it again, so that press is a new
             // one and not the rest of the answer.
             press(SDL_CONTROLLER_BUTTON_X, false);
             EXPECT_EQ(engine.settings().values().bindings.at(ControlAction::Throttle, BindingSlot::Pad), "x");
             EXPECT_FALSE(held(engine, "Throttle"));  // the answer itself drives nothing
         }},
        {29,
         [&] {
             press(SDL_CONTROLLER_BUTTON_DPAD_UP, true);
             press(SDL_CONTROLLER_BUTTON_X, true);
             press(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
         }},
        {35,
         [&] {
             EXPECT_TRUE(held(engine, "Throttle"));
             EXPECT_TRUE(held(engine, "Left"));
             // The pad goes away with its buttons still down and no release sent, so at frame 40
             // the pads can have let go only because of the removal itself.
             SDL_JoystickClose(joystick);
             joystick = nullptr;
             SDL_JoystickDetachVirtual(device);
         }},
        {40,
         [&] {
             EXPECT_FALSE(held(engine, "Throttle"));
             EXPECT_FALSE(held(engine, "Left"));
             // Pulling the pad out must not pause the race: no pause panel comes up and the clock
             // still runs at normal speed.
             EXPECT_FALSE(shown(engine, "Pause_Penal"));
             EXPECT_EQ(engine.time().timeScale(), 1.0f);
         }},
    };
    runWindow(engine, {}, [&](int frame) {
        if (auto step = steps.find(frame); step != steps.end()) step->second();
        return frame < 40;
    });
}

TEST(PlayerSettingsWindow, GamepadMappingsInTheConfigFolderAreRead) {
    if (!testing::displayAvailable()) GTEST_SKIP() << "no display (run under xvfb-run)";
    const fs::path folder = scratch("mappings");
    const fs::path file = folder / "gamecontrollerdb.txt";
    std::ofstream(file)
        << "# a pad SDL does not know\n"
           "03000000adde0000efbe000000000000,Harbour Pad,a:b0,b:b1,start:b7,dpup:h0.1,platform:Linux,\n";
    platform::Engine engine;
    scenes::registerGameScenes(engine);
    engine.loadSceneNow(scenes::kMenuScene);
    DesktopOptions options;
    options.configFolder = folder;
    // Game controllers open after the second frame.
    runWindow(engine, options, [](int frame) { return frame < 4; });
    // The file has two lines, but the one starting with # is a comment, so one mapping is counted.
    // SDL takes only mappings whose platform field names the system it runs on, so the count of 1
    // holds on Linux.
    EXPECT_TRUE(engine.log().contains("Read 1 gamepad mapping(s) from " + file.string()));
    fs::remove_all(folder);
}

TEST(PlayerSettingsWindow, ScreenshotOfARaceWithItsGhost) {
    if (!testing::displayAvailable()) GTEST_SKIP() << "no display (run under xvfb-run)";
    platform::Engine engine;
    scenes::registerGameScenes(engine);
    engine.store().setInt(game::keys::kLevels, 1);
    {
        platform::Engine earlier;
        scenes::registerGameScenes(earlier);
        // An autopiloted race leaves a best run with its path.
        app::Options race;
        race.level = 1;
        race.autoplay = true;
        std::string error;
        auto driver = app::RaceDriver::prepare(earlier, race, &error);
        ASSERT_TRUE(driver) << error;
        app::RaceWatch watch(earlier, 1);
        // The limit of 60 * 60 steps of 1/60 second is one minute of race time. It ends the loop
        // if the autopilot never finishes, and the check on the best run then reports it.
        for (int i = 0; i < 60 * 60 && watch.result() == app::RaceResult::Running; ++i) {
            driver->beforeStep();
            earlier.step(1.0f / 60.0f);
        }
        ASSERT_NE(earlier.bests().best(1), nullptr);
        // The run has to be handed over inside this block, while the engine that holds it still
        // exists, and before the race scene is loaded in the engine that shows the ghost.
        engine.bests().keep(1, *earlier.bests().best(1));
    }
    engine.loadSceneNow(scenes::kRaceScene);
    DesktopOptions shot;
    shot.screenshotPath = screenshotPath("race_with_ghost.png");
    shot.screenshotFrame = 110;
    ASSERT_EQ(runWindow(engine, shot,
                        [&](int frame) {
                            if (frame == 2) testing::pushKey(SDL_KEYDOWN, SDLK_UP);
                            if (frame == 40) testing::pushKey(SDL_KEYUP, SDLK_UP);
                            return true;
                        }),
              0);
    EXPECT_TRUE(shown(engine, "Ghost"));
    EXPECT_TRUE(fs::exists(shot.screenshotPath));
}

TEST(PlayerSettingsWindow, ScreenshotOfTheCompletionPanelWithANewBest) {
    if (!testing::displayAvailable()) GTEST_SKIP() << "no display (run under xvfb-run)";
    platform::Engine engine;
    scenes::registerGameScenes(engine);
    // The caption check at the end needs the autopiloted race to beat this entry. A change to the
    // physics or the autopilot that slows the run can therefore fail this test.
    engine.bests().keep(1, {17250, 0, {}});
    app::Options race;
    race.level = 1;
    race.autoplay = true;
    std::string error;
    auto driver = app::RaceDriver::prepare(engine, race, &error);
    ASSERT_TRUE(driver) << error;
    app::RaceWatch watch(engine, 1);
    for (int i = 0; i < 60 * 60 && watch.result() == app::RaceResult::Running; ++i) {
        driver->beforeStep();
        engine.step(1.0f / 60.0f);
    }
    ASSERT_EQ(watch.result(), app::RaceResult::Completed);
    // An advert opened at the finish would otherwise be over the panel in the picture.
    engine.ads().closeInterstitial();
    DesktopOptions shot;
    shot.screenshotPath = screenshotPath("race_complete_new_best.png");
    // Three frames are enough because the race was already run to its end without a window; the
    // window only shows the state the engine was left in.
    shot.screenshotFrame = 3;
    ASSERT_EQ(runWindow(engine, shot, [](int) { return true; }), 0);
    const auto* caption = engine.scene().find("BestTimeCaption")->getComponent<platform::Text>();
    EXPECT_EQ(caption->text(), "NEW BEST!");
}

TEST(PlayerSettingsWindow, ScreenshotOfALevelListWithBestTimes) {
    if (!testing::displayAvailable()) GTEST_SKIP() << "no display (run under xvfb-run)";
    platform::Engine engine;
    engine.store().setInt(game::keys::kUnlock, 4);
    engine.bests().keep(1, {14440, 1, {}});
    engine.bests().keep(2, {21070, 3, {}});
    scenes::registerGameScenes(engine);
    engine.loadSceneNow(scenes::kMenuScene);
    // The panels are switched directly instead of by clicking through the menu. The main panel has
    // to be turned off as well, or both would be active in the picture.
    engine.scene().find("Main_Penal")->setActive(false);
    engine.scene().find("Forest_Level_Selection")->setActive(true);
    DesktopOptions shot;
    shot.screenshotPath = screenshotPath("level_list_bests.png");
    shot.screenshotFrame = 30;
    ASSERT_EQ(runWindow(engine, shot, [](int) { return true; }), 0);
    EXPECT_TRUE(shown(engine, "Best1"));
    EXPECT_TRUE(fs::exists(shot.screenshotPath));
}

}  // namespace
}  // namespace frontend
