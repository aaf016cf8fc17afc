#include "frontend/desktop/DesktopServices.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>

#include "frontend/desktop/Gamepads.h"
#include "frontend/desktop/ProgramOnPath.h"

namespace frontend {

void DesktopServices::vibrate() {
    // Keyboards and mice cannot shake: without a rumbling pad the request simply has no effect.
    if (gamepads_ != nullptr) gamepads_->rumble();
}

namespace {

// On Linux SDL hands the address to xdg-open and reports success whether or not that program
// exists, so on a desktop without it a press on RATE US or MORE GAMES would do nothing at all.
bool browserLauncherMissing() {
#if defined(_WIN32) || defined(__APPLE__)
    return false;
#else
    const char* path = std::getenv("PATH");
    return !programOnPath("xdg-open", path != nullptr ? path : "");
#endif
}

}  // namespace

void DesktopServices::openUrl(const std::string& url) {
    if (browserLauncherMissing()) {
        // The player can still paste the address into a browser of their own.
        const bool copied = SDL_SetClipboardText(url.c_str()) == 0;
        showNotice(copied ? "No browser: link copied to the clipboard" : "Could not open the browser");
        return;
    }
    if (SDL_OpenURL(url.c_str()) != 0) {
        std::fprintf(stderr, "Cannot open %s: %s\n", url.c_str(), SDL_GetError());
        showNotice("Could not open the browser");
    }
}

void DesktopServices::share(const platform::ShareRequest& request) {
    if (SDL_SetClipboardText(request.text.c_str()) == 0) {
        showNotice("Link copied to the clipboard");
    } else {
        showNotice("Could not copy the link");
    }
}

void DesktopServices::showNotice(std::string text) {
    notice_ = std::move(text);
    noticeLeft_ = kNoticeSeconds;
}

void DesktopServices::advance(float realSeconds) {
    if (notice_.empty()) return;
    noticeLeft_ -= realSeconds;
    if (noticeLeft_ <= 0.0f) notice_.clear();
}

}  // namespace frontend
