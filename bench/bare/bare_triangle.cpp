// A bare SDL2 + OpenGL program drawing one full-screen triangle a frame until it is closed:
// the yardstick for the game window's heap use per frame. `bare_triangle [frames]` stops
// after that many frames.
#include <SDL.h>

#include <cstdlib>

#include "bench/bare/BareTriangle.h"

int main(int argc, char** argv) {
    const long frames = argc > 1 ? std::strtol(argv[1], nullptr, 10) : -1;
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    int status = 1;
    {
        bare::BareTriangle program;
        if (program.open(1280, 720)) {
            for (long i = 0; (frames < 0 || i < frames) && !program.quitRequested(); ++i) program.frame();
            status = 0;
        }
    }
    SDL_Quit();
    return status;
}
