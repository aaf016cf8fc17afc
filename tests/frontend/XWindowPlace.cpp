/*
 * Asks the X server for a window's size, its position on the root window and the root's size,
 * through libX11 functions looked up at run time.
 */
#include "tests/frontend/XWindowPlace.h"

#include <SDL_syswm.h>

namespace frontend::testing {

XPlace xPlaceOf(SDL_Window* window) {
    XPlace place;
    SDL_SysWMinfo info;
    // SDL reads this version to know the struct's layout, so it must be set before the query.
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return place;
    void* x11 = SDL_LoadObject("libX11.so.6");
    const auto attributesOf =
        reinterpret_cast<decltype(&XGetWindowAttributes)>(SDL_LoadFunction(x11, "XGetWindowAttributes"));
    const auto translate =
        reinterpret_cast<decltype(&XTranslateCoordinates)>(SDL_LoadFunction(x11, "XTranslateCoordinates"));
    XWindowAttributes attributes{};
    XWindowAttributes root{};
    ::Window child = 0;
    if (attributesOf && translate && attributesOf(info.info.x11.display, info.info.x11.window, &attributes) &&
        attributesOf(info.info.x11.display, attributes.root, &root)) {
        // A window's attributes place it relative to its parent, which may be a window manager's
        // frame; translating its corner (0, 0) to the root gives the screen position.
        translate(info.info.x11.display, info.info.x11.window, attributes.root, 0, 0, &place.window.x, &place.window.y,
                  &child);
        place.window.w = attributes.width;
        place.window.h = attributes.height;
        place.screen = {root.width, root.height};
    }
    SDL_UnloadObject(x11);
    return place;
}

}  // namespace frontend::testing
