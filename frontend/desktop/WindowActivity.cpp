/*
 * Folds SDL window events into two independent flags, minimised and focused, which away()
 * combines. The result is true only for events that take the window from the player; unlisted
 * events change nothing.
 */
#include "frontend/desktop/WindowActivity.h"

namespace frontend {

bool WindowActivity::handle(Uint8 windowEvent) {
    switch (windowEvent) {
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            minimized_ = true;
            return true;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SHOWN:
            minimized_ = false;
            return false;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            focused_ = false;
            return true;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            focused_ = true;
            return false;
        default:
            return false;
    }
}

}  // namespace frontend
