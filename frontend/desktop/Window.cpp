/*
 * Opens an SDL window with an OpenGL context, chooses its size for the screen, switches it to and
 * from fullscreen and converts mouse positions to pixels. loadGl may be called before open to load
 * the driver early; close releases whatever was acquired and also cleans up when open gets no
 * context. Fullscreen has two paths, SDL's own and one done by hand, chosen by managed();
 * windowed_ keeps the geometry to return to and fullscreenByHand_ records which path is active.
 */
#include "frontend/desktop/Window.h"

#include <SDL_syswm.h>

#include <algorithm>

#include "frontend/desktop/WindowIcon.h"

namespace frontend {
namespace {

constexpr float kLargeScreenShare = 2.0f / 3.0f;
constexpr float kSmallScreenShare = 0.9f;

}  // namespace

glm::ivec2 fitToScreen(glm::ivec2 wanted, glm::ivec2 usable) {
    // Sizes that are not positive come back unchanged, which also keeps the divisions below from
    // dividing by zero.
    if (wanted.x <= 0 || wanted.y <= 0 || usable.x <= 0 || usable.y <= 0) return wanted;
    // How many times the wanted size fits into the usable area, by the tighter axis. For 1280 x
    // 720: on 3840 x 2160 room is 3, so the scale is 2 and the window 2560 x 1440; on 1600 x 900
    // room is 1.25 and the size stays; on 1280 x 720 room is 1 and it shrinks to 1152 x 648.
    const float room = std::min(static_cast<float>(usable.x) / static_cast<float>(wanted.x),
                                static_cast<float>(usable.y) / static_cast<float>(wanted.y));
    float scale = 1.0f;
    if (kLargeScreenShare * room > 1.0f) {
        scale = kLargeScreenShare * room;
    } else if (kSmallScreenShare * room < 1.0f) {
        scale = kSmallScreenShare * room;
    }
    if (scale == 1.0f) return wanted;
    // The lower limits match the minimum size set in open. They apply per axis, so on a tiny
    // screen they win over the shape.
    return {std::max(320, static_cast<int>(static_cast<float>(wanted.x) * scale)),
            std::max(240, static_cast<int>(static_cast<float>(wanted.y) * scale))};
}

glm::ivec2 Window::plannedSize(int width, int height, bool fullscreen, bool fitScreen) {
    SDL_DisplayMode desktop{};
    // If the desktop mode cannot be read, the windowed size below is the answer.
    if (fullscreen && SDL_GetDesktopDisplayMode(0, &desktop) == 0) return {desktop.w, desktop.h};
    SDL_Rect usable{};
    if (fitScreen && SDL_GetDisplayUsableBounds(0, &usable) == 0)
        return fitToScreen({width, height}, {usable.w, usable.h});
    return {width, height};
}

bool Window::open(const char* title, int width, int height, bool fullscreen, std::string* error, bool fitScreen) {
    // SDL reads these attributes when it creates the window and the context, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    // A window started fullscreen opens hidden at the size it comes back to, and goes fullscreen
    // the way this display carries out (see setFullscreen) before it is first shown.
    if (fullscreen) flags |= SDL_WINDOW_HIDDEN;
    // Asks for the windowed size even for a fullscreen start, because setFullscreen stores the
    // window's current size as the one to come back to.
    const glm::ivec2 size = plannedSize(width, height, false, fitScreen);
    window_ = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y, flags);
    if (window_ == nullptr) {
        if (error) *error = std::string("cannot open a window: ") + SDL_GetError();
        return false;
    }
    SDL_SetWindowMinimumSize(window_, 320, 240);
    // Without its icon the window shows the system's default picture; nothing else depends on it.
    showWindowIcon(window_, nullptr);
    if (fullscreen) {
        setFullscreen(true);
        SDL_ShowWindow(window_);
    }
    context_ = SDL_GL_CreateContext(window_);
    if (context_ == nullptr) {
        // The error text is copied before close(), whose SDL calls could replace it.
        if (error) *error = std::string("no OpenGL 3.3 core context: ") + SDL_GetError();
        close();
        return false;
    }
    SDL_GL_MakeCurrent(window_, context_);
    return true;
}

// glLoaded_ marks the one load made here, so that close() undoes it exactly once however often
// this is called.
bool Window::loadGl(std::string* error) {
    if (glLoaded_) return true;
    if (SDL_GL_LoadLibrary(nullptr) != 0) {
        if (error) *error = std::string("no OpenGL library: ") + SDL_GetError();
        return false;
    }
    glLoaded_ = true;
    return true;
}

// The context goes before its window, and the library last. Clearing the members lets close() run
// again, as the destructor does after an explicit close.
void Window::close() {
    if (context_ != nullptr) SDL_GL_DeleteContext(context_);
    if (window_ != nullptr) SDL_DestroyWindow(window_);
    if (glLoaded_) SDL_GL_UnloadLibrary();
    context_ = nullptr;
    window_ = nullptr;
    glLoaded_ = false;
}

// The swap interval belongs to the current context, so call this after open().
void Window::setVsync(bool on) {
    if (!on) {
        SDL_GL_SetSwapInterval(0);
        return;
    }
    // -1 asks for adaptive vsync, where a late frame is shown at once instead of waiting for the
    // next refresh; SDL returns an error where that is not supported.
    if (SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
}

bool Window::fullscreen() const {
    // SDL knows nothing of fullscreen made by hand, so its window flags alone would not show it.
    return window_ != nullptr &&
           (fullscreenByHand_ || (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0);
}

// An X server without a window manager has no owner of the ICCCM selection WM_S0. libX11 is
// the one SDL's X11 video driver has loaded already; only other drivers (Wayland) leave it
// out, and their compositors always manage windows.
bool Window::managed() const {
    SDL_SysWMinfo info;
    // SDL_GetWindowWMInfo checks this version, so it has to be filled in first.
    SDL_VERSION(&info.version);
    // Wherever the question cannot be answered the result is true, which leads setFullscreen to
    // SDL's normal path.
    if (window_ == nullptr || !SDL_GetWindowWMInfo(window_, &info) || info.subsystem != SDL_SYSWM_X11) return true;
    void* x11 = SDL_LoadObject("libX11.so.6");
    if (x11 == nullptr) return true;
    // The functions are looked up at run time, so the program itself need not link to libX11; the
    // header supplies just their types.
    const auto internAtom = reinterpret_cast<decltype(&XInternAtom)>(SDL_LoadFunction(x11, "XInternAtom"));
    const auto selectionOwner =
        reinterpret_cast<decltype(&XGetSelectionOwner)>(SDL_LoadFunction(x11, "XGetSelectionOwner"));
    bool managed = true;
    if (internAtom != nullptr && selectionOwner != nullptr) {
        Display* display = info.info.x11.display;
        managed = selectionOwner(display, internAtom(display, "WM_S0", False)) != None;
    }
    SDL_UnloadObject(x11);
    return managed;
}

void Window::setFullscreen(bool on) {
    // Besides saving work, this keeps a second call with `on` from overwriting windowed_ with the
    // fullscreen size.
    if (window_ == nullptr || on == fullscreen()) return;
    if (on) {
        SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
        SDL_GetWindowSize(window_, &windowed_.w, &windowed_.h);
        if (managed()) {
            SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
            return;
        }
        SDL_Rect display{};
        // A failed display lookup gives a negative index, which becomes display 0. Without bounds
        // the window is left as it was, with fullscreenByHand_ still false.
        if (SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(window_)), &display) != 0) return;
        fullscreenByHand_ = true;
        SDL_SetWindowBordered(window_, SDL_FALSE);
        // Displays share one coordinate space, so the origin of a second display is usually not 0,
        // 0.
        SDL_SetWindowPosition(window_, display.x, display.y);
        SDL_SetWindowSize(window_, display.w, display.h);
        return;
    }
    if (fullscreenByHand_) {
        fullscreenByHand_ = false;
        SDL_SetWindowBordered(window_, SDL_TRUE);
    } else {
        SDL_SetWindowFullscreen(window_, 0);
    }
    // A window manager puts the window back itself; without one SDL keeps the display's size.
    if (windowed_.w > 0 && windowed_.h > 0) {
        SDL_SetWindowSize(window_, windowed_.w, windowed_.h);
        SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
    }
}

glm::ivec2 Window::drawableSize() const {
    glm::ivec2 size{1, 1};
    if (window_ != nullptr) SDL_GL_GetDrawableSize(window_, &size.x, &size.y);
    // At least 1 x 1, even without a window, so callers can divide by it.
    return glm::max(size, glm::ivec2(1));
}

glm::ivec2 Window::windowSize() const {
    glm::ivec2 size{1, 1};
    if (window_ != nullptr) SDL_GetWindowSize(window_, &size.x, &size.y);
    return glm::max(size, glm::ivec2(1));
}

// With a 1280 x 720 window drawn at 2560 x 1440, the point (100, 50) becomes (200, 100). This only
// scales: y still runs down from the top, as SDL reports it.
glm::vec2 Window::toDrawable(glm::vec2 windowPoint) const {
    return windowPoint * glm::vec2(drawableSize()) / glm::vec2(windowSize());
}

}  // namespace frontend
