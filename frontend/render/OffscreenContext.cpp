/*
 * Opens a hidden window only to obtain a GL context, and renders into a framebuffer made of two
 * renderbuffers, whose size is independent of the window's. open() must succeed before bind() or
 * readPixels() is used. Each handle is stored as soon as it exists, so the destructor can clean up
 * after an open() that stopped half way.
 */
#include "frontend/render/OffscreenContext.h"

#include <SDL2/SDL.h>

#include <cstring>

namespace frontend {

// Releases in reverse order of creation: the GL objects need their context, which must be current
// here, and the context goes before its window.
OffscreenContext::~OffscreenContext() {
    if (context_) {
        if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
        if (color_) glDeleteRenderbuffers(1, &color_);
        if (depth_) glDeleteRenderbuffers(1, &depth_);
        SDL_GL_DeleteContext(context_);
    }
    if (window_) SDL_DestroyWindow(window_);
    if (sdlStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// On failure it returns false with the reason in `error`, which may be null, and leaves what was
// already created to the destructor. On success the context is current and the framebuffer bound.
bool OffscreenContext::open(int width, int height, std::string* error) {
    auto fail = [error](const std::string& why) {
        if (error) *error = why;
        return false;
    };
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return fail(std::string("no display: ") + SDL_GetError());
    sdlStarted_ = true;
    // The attributes apply to windows and contexts created later, so they are set before the
    // window.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    window_ = SDL_CreateWindow("offscreen", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 64, 64,
                               SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!window_) return fail(std::string("no window: ") + SDL_GetError());
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) return fail(std::string("no GL 3.3 core context: ") + SDL_GetError());
    width_ = width;
    height_ = height;
    glGenFramebuffers(1, &framebuffer_);
    glGenRenderbuffers(1, &color_);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, color_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        return fail("offscreen framebuffer incomplete");
    return true;
}

void OffscreenContext::bind() const { glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_); }

void OffscreenContext::readPixels(std::vector<std::uint8_t>& rgba) const {
    const std::size_t row = static_cast<std::size_t>(width_) * 4;
    rgba.resize(row * static_cast<std::size_t>(height_));
    // Only the read binding changes; drawing continues into whatever was bound for it.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    // GL's first row is the bottom one.
    std::vector<std::uint8_t> swap(row);
    // Swaps rows from the outside in, stopping at the middle: with a height of 5, rows 0 and 4 and
    // rows 1 and 3 trade places and row 2 stays.
    for (int y = 0; y < height_ / 2; ++y) {
        std::uint8_t* top = rgba.data() + static_cast<std::size_t>(y) * row;
        std::uint8_t* bottom = rgba.data() + static_cast<std::size_t>(height_ - 1 - y) * row;
        std::memcpy(swap.data(), top, row);
        std::memcpy(top, bottom, row);
        std::memcpy(bottom, swap.data(), row);
    }
}

}  // namespace frontend
