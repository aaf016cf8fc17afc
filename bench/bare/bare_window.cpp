// A bare SDL2 window with an OpenGL 3.3 core context that shows one cleared frame, then waits
// to be closed: the yardstick for the game's time to its first frame (bench/first_frame.sh).
#include <SDL.h>

#include "bench/bare/BareTriangle.h"

int main() {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    int status = 1;
    {
        bare::BareTriangle program;
        if (program.open(1280, 720)) {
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
