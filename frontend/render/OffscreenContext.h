#pragma once
// A hidden SDL window with a GL 3.3 core context and a framebuffer of its own, for tests,
// benchmarks and tools that render without showing anything (under Xvfb, say). Needs SDL2
// video and a display; open() reports why when there is none.
#include <epoxy/gl.h>

#include <cstdint>
#include <string>
#include <vector>

struct SDL_Window;

namespace frontend {

class OffscreenContext {
public:
    OffscreenContext() = default;
    ~OffscreenContext();
    OffscreenContext(const OffscreenContext&) = delete;
    OffscreenContext& operator=(const OffscreenContext&) = delete;

    bool open(int width, int height, std::string* error);
    // Binds the framebuffer for drawing; the renderer draws into whatever is bound.
    void bind() const;
    // The framebuffer's pixels as RGBA, top row first.
    void readPixels(std::vector<std::uint8_t>& rgba) const;
    int width() const { return width_; }
    int height() const { return height_; }

private:
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    GLuint framebuffer_ = 0;
    GLuint color_ = 0;
    GLuint depth_ = 0;
    int width_ = 0;
    int height_ = 0;
    bool sdlStarted_ = false;
};

}  // namespace frontend
