#pragma once
// Where the X server really has a window, and the size of its screen, for the window tests:
// SDL's own figures are what it asked for, which a display without a window manager does not
// always carry out. Kept apart from the tests, whose names Xlib's macros would clash with.
#include <SDL.h>

#include <glm/glm.hpp>

namespace frontend::testing {

struct XPlace {
    SDL_Rect window{};     // position on the screen, size
    glm::ivec2 screen{0};  // 0 x 0 when it cannot be read (not on X11)
};

XPlace xPlaceOf(SDL_Window* window);

}  // namespace frontend::testing
