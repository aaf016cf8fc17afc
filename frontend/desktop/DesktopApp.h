#pragma once
// The desktop front end's entry point: an SDL2 window with an OpenGL renderer that runs the
// engine at a fixed rate, feeds it mouse, touch, keyboard and gamepad input, plays its sounds
// and carries out its device, share and advert requests. Needs SDL2, SDL2_mixer and a display.
#include <filesystem>
#include <functional>
#include <string>

#include "frontend/desktop/MusicScore.h"
#include "platform/settings/PlayerSettings.h"

namespace platform {
class Engine;
}

namespace frontend {

struct DesktopOptions {
    std::string screenshotPath;      // non-empty: write frame `screenshotFrame` as PNG, then exit
    int screenshotFrame = 0;         // 1-based; below 1 counts as 1
    float fixedStep = 1.0f / 60.0f;  // real seconds of one engine step
    bool fullscreen = false;
    // Minimised, the game always stands still; in the background only when this is set.
    // Screenshot runs go on in the background.
    bool pauseWhenUnfocused = true;
    // One engine step per displayed frame, without reading the clock: the same frames on any
    // machine. Screenshot runs always work this way; tests use it too.
    bool fixedFrames = false;
    // The first frame shows the scene as its start left it (a race started from the command
    // line, with its course): one step before it, however little time went by. Otherwise the
    // first frame comes before the first step, the sooner for it.
    bool stepBeforeFirstFrame = false;
    // Loads the first scene on a thread of its own while SDL connects to the display (nothing
    // else touches the engine meanwhile); done before the window opens. Unset: the caller
    // loaded it before runDesktop.
    std::function<void(platform::Engine&)> loadFirstScene;
    // Work for a thread of its own once the first scene is prepared, ahead of the meshes made
    // there (LoadAhead): the game parses its course files, so a click on a level finds them.
    std::function<void()> aheadOfNeed;
    int windowWidth = 1280;
    int windowHeight = 720;
    // The player's window: shrunk to fit a screen smaller than the size above.
    bool fitWindowToScreen = false;
    // Resolution of the 3D scene relative to the window, 0.5 to 1 (the interface is always
    // drawn at the window's own). With `autoRenderScale` it starts at 1 and follows the frame
    // rate instead; fixedFrames runs keep the scale they were given.
    float renderScale = 1.0f;
    bool autoRenderScale = false;
    // The player's settings file and what it holds; the engine's settings are what this run
    // uses (the file's, with the command line's choices on top). Empty: nothing is saved.
    std::filesystem::path settingsFile;
    platform::SettingsValues savedSettings;
    // Where a gamecontrollerdb.txt of extra gamepad mappings is looked for; empty: nowhere.
    std::filesystem::path configFolder;
    // Where linked shader programs are kept between runs (ShaderBinaryCache); empty: nowhere.
    std::filesystem::path programCacheFolder;
    // Runner hook before every engine step (autopilot or replay input goes in here).
    std::function<void(platform::Engine&)> beforeStep;
    // After every engine step; returning false stops the run (exit status 0).
    std::function<bool(platform::Engine&)> afterStep;
    // After every displayed frame, whether the engine stepped or not (it does not while the
    // window is in the background or an advert is open); returning false stops the run.
    std::function<bool(platform::Engine&)> afterFrame;
    // The piece of music the loaded scene plays, asked once a scene load (after the first
    // frame); unset: no music.
    std::function<MusicPiece(platform::Engine&)> musicForScene;
};

// Runs until the player quits; returns the process exit status: 0 when done, 1 when no window
// could be opened (no display: the message suggests --headless) or the screenshot failed.
int runDesktop(platform::Engine& engine, const DesktopOptions& options);

}  // namespace frontend
