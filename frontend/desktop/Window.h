#pragma once
// The desktop window and its OpenGL 3.3 core context. Needs SDL2's video subsystem to be up;
// resizable, high-DPI aware, and toggled to and from fullscreen on the desktop's own mode.
#include <SDL.h>

#include <glm/glm.hpp>
#include <string>

namespace frontend {

// The size a window asked for as `wanted` opens at on a screen whose usable area is `usable`,
// shape kept: grown to two thirds of that area on a large screen (a 4K desktop gets
// 2560 x 1440, not a ninth of itself), as asked when that is smaller and it fits with a margin,
// else shrunk to 90% of the area.
glm::ivec2 fitToScreen(glm::ivec2 wanted, glm::ivec2 usable);

class Window {
public:
    Window() = default;
    ~Window() { close(); }
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // False with the reason when no window or context can be had. With `fitScreen` a window
    // larger than the screen is shrunk to fit it (the player's own window; tests ask for sizes
    // larger than their virtual screen on purpose).
    bool open(const char* title, int width, int height, bool fullscreen, std::string* error, bool fitScreen = false);
    // Loads the OpenGL library and its driver ahead of open(); kept until close().
    bool loadGl(std::string* error);
    // The size open() would give a window asked for so (before high-DPI scaling).
    static glm::ivec2 plannedSize(int width, int height, bool fullscreen, bool fitScreen);
    void close();

    // Adaptive vsync where the driver has it, plain vsync otherwise; `off` for captures and tests.
    void setVsync(bool on);
    // Fullscreen covers the window's display. Under a window manager that is the desktop's
    // own fullscreen; on an X server without one (nobody carries the request out there, though
    // SDL then reports the display's size) the window itself is made borderless and as large
    // as the display. Back in a window it takes the size and place it had before.
    void setFullscreen(bool on);
    void toggleFullscreen() { setFullscreen(!fullscreen()); }
    bool fullscreen() const;

    glm::ivec2 drawableSize() const;  // pixels the renderer draws
    glm::ivec2 windowSize() const;    // the units SDL reports mouse positions in
    // Converts an SDL mouse position into drawable pixels (they differ on high-DPI screens).
    glm::vec2 toDrawable(glm::vec2 windowPoint) const;

    void swap() { SDL_GL_SwapWindow(window_); }
    Uint32 id() const { return window_ ? SDL_GetWindowID(window_) : 0; }
    SDL_Window* sdl() const { return window_; }

private:
    bool managed() const;  // a window manager carries out fullscreen requests

    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    bool glLoaded_ = false;
    bool fullscreenByHand_ = false;
    SDL_Rect windowed_{};  // where the window stood before fullscreen (position and size)
};

}  // namespace frontend
