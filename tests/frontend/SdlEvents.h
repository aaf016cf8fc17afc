#pragma once
// Synthesised SDL events for window tests: what a player's mouse and keyboard would send to
// the game's window.
#include <SDL.h>

#include <glm/glm.hpp>

namespace frontend::testing {

inline Uint32 windowId() { return SDL_GetWindowID(SDL_GL_GetCurrentWindow()); }

inline void pushMouse(Uint32 type, glm::vec2 at) {
    SDL_Event event{};
    event.type = type;
    event.button.windowID = windowId();
    event.button.button = SDL_BUTTON_LEFT;
    event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.button.x = static_cast<Sint32>(at.x);
    event.button.y = static_cast<Sint32>(at.y);
    SDL_PushEvent(&event);
}

// A press and release on the same spot.
inline void pushClick(glm::vec2 at) {
    pushMouse(SDL_MOUSEBUTTONDOWN, at);
    pushMouse(SDL_MOUSEBUTTONUP, at);
}

inline void pushKey(Uint32 type, SDL_Keycode key, Uint16 modifiers = 0) {
    SDL_Event event{};
    event.type = type;
    event.key.windowID = windowId();
    event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.sym = key;
    event.key.keysym.mod = modifiers;
    SDL_PushEvent(&event);
}

inline void pushWindowEvent(SDL_WindowEventID what) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.windowID = windowId();
    event.window.event = static_cast<Uint8>(what);
    SDL_PushEvent(&event);
}

}  // namespace frontend::testing
