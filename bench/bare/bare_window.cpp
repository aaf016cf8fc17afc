// A bare SDL2 window with an OpenGL 3.3 core context that shows one cleared frame, then waits
// to be closed: the yardstick for the game's time to its first frame (bench/first_frame.sh).
//   bare_window [--size WxH] [--fullscreen | --borderless]
// --size sets the window's size (1280x720 unless given); --fullscreen opens it fullscreen on
// the desktop's mode, as the game's option does under a window manager; --borderless opens a
// borderless window over the whole screen, as the game's option does on an X server without one.
#include <SDL.h>

#include <cstdio>
#include <cstring>

#include "bench/bare/BareTriangle.h"

int main(int argc, char** argv) {
    bool fullscreen = false, borderless = false;
    int width = 1280, height = 720;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--fullscreen") == 0) {
            fullscreen = true;
        } else if (std::strcmp(argv[i], "--borderless") == 0) {
            borderless = true;
        } else if (std::strcmp(argv[i], "--size") == 0 && i + 1 < argc &&
                   std::sscanf(argv[i + 1], "%dx%d", &width, &height) == 2 && width > 0 && height > 0) {
            ++i;
        } else {
            std::fprintf(stderr, "usage: bare_window [--size WxH] [--fullscreen | --borderless]\n");
            return 2;
        }
    }
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    int status = 1;
    {
        bare::BareTriangle program;
        if (program.open(width, height, fullscreen, borderless)) {
            program.frame(false);
            while (!program.quitRequested()) {
                SDL_WaitEventTimeout(nullptr, 100);
                program.frame(false);
            }
            status = 0;
        }
    }
    SDL_Quit();
    return status;
}
