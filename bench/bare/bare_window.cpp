// A bare SDL2 window with an OpenGL 3.3 core context that shows one cleared frame, then waits
// to be closed: the yardstick for the game's time to its first frame (bench/first_frame.sh).
// `bare_window --fullscreen` opens it fullscreen on the desktop's mode, as the game's option.
#include <SDL.h>

#include <cstring>

#include "bench/bare/BareTriangle.h"

int main(int argc, char** argv) {
    const bool fullscreen = argc > 1 && std::strcmp(argv[1], "--fullscreen") == 0;
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    int status = 1;
    {
        bare::BareTriangle program;
        if (program.open(1280, 720, fullscreen)) {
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
