#pragma once
// What the desktop draws on top of the scene's own widgets: the advertising service's banner
// and interstitial, a short notice (after sharing), and the keyboard/gamepad focus.
#include <string>

namespace platform {
class Button;
}

namespace frontend {

struct Overlay {
    bool bannerVisible = false;
    std::string bannerText;
    bool interstitialVisible = false;
    std::string interstitialTitle;
    std::string interstitialBody;
    std::string interstitialHint;  // how to close it and when it closes by itself
    std::string notice;            // empty: none
    const platform::Button* focused = nullptr;
};

}  // namespace frontend
