#include "frontend/desktop/Window.h"

#include <algorithm>

#include "frontend/desktop/WindowIcon.h"

namespace frontend {

glm::ivec2 fitToScreen(glm::ivec2 wanted, glm::ivec2 usable) {
    if (wanted.x <= 0 || wanted.y <= 0 || usable.x <= 0 || usable.y <= 0) return wanted;
    const float scale = std::min({1.0f, 0.9f * static_cast<float>(usable.x) / static_cast<float>(wanted.x),
                                  0.9f * static_cast<float>(usable.y) / static_cast<float>(wanted.y)});
    if (scale >= 1.0f) return wanted;
    return {std::max(320, static_cast<int>(static_cast<float>(wanted.x) * scale)),
            std::max(240, static_cast<int>(static_cast<float>(wanted.y) * scale))};
}

glm::ivec2 Window::plannedSize(int width, int height, bool fullscreen, bool fitScreen) {
    SDL_DisplayMode desktop{};
    if (fullscreen && SDL_GetDesktopDisplayMode(0, &desktop) == 0) return {desktop.w, desktop.h};
    SDL_Rect usable{};
    if (fitScreen && SDL_GetDisplayUsableBounds(0, &usable) == 0)
        return fitToScreen({width, height}, {usable.w, usable.h});
    return {width, height};
}

bool Window::open(const char* title, int width, int height, bool fullscreen, std::string* error, bool fitScreen) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    // Fullscreen on the desktop's mode sizes itself; this is the size it comes back to.
    const glm::ivec2 size = plannedSize(width, height, false, fitScreen);
    window_ = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y, flags);
    if (window_ == nullptr) {
        if (error) *error = std::string("cannot open a window: ") + SDL_GetError();
        return false;
    }
    SDL_SetWindowMinimumSize(window_, 320, 240);
    // Without its icon the window shows the system's default picture; nothing else depends on it.
    showWindowIcon(window_, nullptr);
    context_ = SDL_GL_CreateContext(window_);
    if (context_ == nullptr) {
        if (error) *error = std::string("no OpenGL 3.3 core context: ") + SDL_GetError();
        close();
        return false;
    }
    SDL_GL_MakeCurrent(window_, context_);
    return true;
}

bool Window::loadGl(std::string* error) {
    if (glLoaded_) return true;
    if (SDL_GL_LoadLibrary(nullptr) != 0) {
        if (error) *error = std::string("no OpenGL library: ") + SDL_GetError();
        return false;
    }
    glLoaded_ = true;
    return true;
}

void Window::close() {
    if (context_ != nullptr) SDL_GL_DeleteContext(context_);
    if (window_ != nullptr) SDL_DestroyWindow(window_);
    if (glLoaded_) SDL_GL_UnloadLibrary();
    context_ = nullptr;
    window_ = nullptr;
    glLoaded_ = false;
}

void Window::setVsync(bool on) {
    if (!on) {
        SDL_GL_SetSwapInterval(0);
        return;
    }
    if (SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
}

bool Window::fullscreen() const {
    return window_ != nullptr && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void Window::toggleFullscreen() {
    if (window_ == nullptr) return;
    SDL_SetWindowFullscreen(window_, fullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

glm::ivec2 Window::drawableSize() const {
    glm::ivec2 size{1, 1};
    if (window_ != nullptr) SDL_GL_GetDrawableSize(window_, &size.x, &size.y);
    return glm::max(size, glm::ivec2(1));
}

glm::ivec2 Window::windowSize() const {
    glm::ivec2 size{1, 1};
    if (window_ != nullptr) SDL_GetWindowSize(window_, &size.x, &size.y);
    return glm::max(size, glm::ivec2(1));
}

glm::vec2 Window::toDrawable(glm::vec2 windowPoint) const {
    return windowPoint * glm::vec2(drawableSize()) / glm::vec2(windowSize());
}

}  // namespace frontend
