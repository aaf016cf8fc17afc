#include "frontend/desktop/DesktopApp.h"

#include <SDL.h>

#include <cstdio>
#include <thread>

#include "frontend/desktop/DesktopSession.h"
#include "frontend/desktop/GlDriverPreload.h"

namespace frontend {
namespace {

// With no display SDL falls back to a window nobody can see; that counts as no display,
// unless the player asked for that driver by name (SDL_VIDEODRIVER=offscreen for captures).
bool invisibleWindowOnly() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver == nullptr) return true;
    const bool invisible = SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0;
    const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    return invisible && (asked == nullptr || SDL_strcasecmp(asked, driver) != 0);
}

bool displayNamed() { return SDL_getenv("DISPLAY") != nullptr || SDL_getenv("WAYLAND_DISPLAY") != nullptr; }

// SDL is set up once per run and shut down on every way out. The GL driver loads on a thread
// meanwhile (GlDriverPreload), started once SDL has loaded its D-Bus library: SDL does that
// at the first subsystem it starts, so the events come first, on their own.
struct SdlRun {
    static constexpr int kAttempts = 5;
    bool ok = false;
    explicit SdlRun(GlDriverPreload& driver) {
        if (SDL_InitSubSystem(SDL_INIT_EVENTS) == 0) driver.start();
        // A busy X server now and then refuses a connection that the next try gets.
        for (int attempt = 1; attempt <= kAttempts && !ok; ++attempt) {
            // Touches arrive as finger events only; we make our own touches from the mouse.
            // (SDL_Quit forgets hints, so they are set before every try.)
            SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
            SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
            ok = SDL_Init(SDL_INIT_VIDEO) == 0 && !invisibleWindowOnly();
            if (ok || !displayNamed()) break;
            SDL_Quit();
            SDL_Delay(static_cast<Uint32>(20 * attempt));
        }
        // Game controllers are welcome but not needed: the session starts them once the first
        // frame is on screen (pads already plugged in are announced then).
    }
    ~SdlRun() { SDL_Quit(); }
    SdlRun(const SdlRun&) = delete;
    SdlRun& operator=(const SdlRun&) = delete;
};

}  // namespace

int runDesktop(platform::Engine& engine, const DesktopOptions& options) {
    GlDriverPreload driver;
    // The first scene builds beside SDL's start (the menu: 2.6 ms); the window waits for both.
    std::thread firstScene;
    if (options.loadFirstScene) firstScene = std::thread([&engine, &options] { options.loadFirstScene(engine); });
    SdlRun sdl(driver);
    driver.wait();  // before the window asks for the driver, and on every way out
    if (firstScene.joinable()) firstScene.join();
    if (!sdl.ok) {
        const char* reason = SDL_GetCurrentVideoDriver() != nullptr ? "no screen found" : SDL_GetError();
        std::fprintf(stderr, "No display to open the game window on (%s). Run with --headless to play without one.\n",
                     reason);
        return 1;
    }
    DesktopSession session(engine, options);
    std::string error;
    if (!session.open(&error)) {
        std::fprintf(stderr, "Cannot start the game window: %s. Run with --headless to play without one.\n",
                     error.c_str());
        return 1;
    }
    return session.run();
}

}  // namespace frontend
