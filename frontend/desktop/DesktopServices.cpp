#include "frontend/desktop/DesktopServices.h"

#include <SDL.h>

#include <cstdio>

#include "frontend/desktop/Gamepads.h"

namespace frontend {

void DesktopServices::vibrate() {
    // Keyboards and mice cannot shake: without a rumbling pad the request simply has no effect.
    if (gamepads_ != nullptr) gamepads_->rumble();
}

void DesktopServices::openUrl(const std::string& url) {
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
