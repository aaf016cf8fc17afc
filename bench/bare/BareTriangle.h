#pragma once
// The smallest honest SDL2 + OpenGL 3.3 core program: a window and one full-screen triangle a
// frame. It is the yardstick the game's window is held against (heap use per frame, time to
// the first frame), so it does nothing a real program could skip. Needs SDL2 video up.
#include <SDL.h>

namespace bare {

class BareTriangle {
public:
    BareTriangle() = default;
    ~BareTriangle();
    BareTriangle(const BareTriangle&) = delete;
    BareTriangle& operator=(const BareTriangle&) = delete;

    // Opens the window with the same context attributes as the game's (fullscreen on the
    // desktop's mode when asked, as the game's --fullscreen under a window manager; or a
    // borderless window over the whole screen, as the game's --fullscreen without one, where
    // width and height are not used); false when it cannot.
    bool open(int width, int height, bool fullscreen = false, bool borderless = false);
    // One frame: events, a clear, the triangle (or only the clear), the swap.
    void frame(bool drawTriangle = true);
    bool quitRequested() const { return quit_; }
    // The GL_RENDERER string of the context ("llvmpipe (LLVM 15.0.6, 256 bits)").
    const char* renderer() const;

private:
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    unsigned program_ = 0;
    unsigned vao_ = 0;
    bool quit_ = false;
};

}  // namespace bare
