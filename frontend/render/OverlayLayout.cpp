#include "frontend/render/OverlayLayout.h"

#include <algorithm>

namespace frontend {
namespace {

// A rectangle of reference pixels placed from the bottom-left of the game area (y up).
ScreenRect fromReference(const UiViewport& v, float x, float y, float width, float height) {
    const float s = v.scale;
    return {v.area.x + x * s, v.area.y + v.area.height - (y + height) * s, width * s, height * s};
}

}  // namespace

ScreenRect bannerRect(int windowWidth, int windowHeight) {
    const UiViewport v = UiLayout::viewportFor(windowWidth, windowHeight);
    // The size of a leaderboard banner, kept clear of the steering pads in the bottom corners.
    const float width = std::min(800.0f, v.canvasSize.x);
    return fromReference(v, (v.canvasSize.x - width) * 0.5f, 0.0f, width, 100.0f);
}

ScreenRect interstitialRect(int windowWidth, int windowHeight) {
    return UiLayout::viewportFor(windowWidth, windowHeight).area;
}

ScreenRect interstitialCloseRect(int windowWidth, int windowHeight) {
    const UiViewport v = UiLayout::viewportFor(windowWidth, windowHeight);
    constexpr float kSize = 110.0f;
    constexpr float kMargin = 36.0f;
    return fromReference(v, v.canvasSize.x - kSize - kMargin, v.canvasSize.y - kSize - kMargin, kSize, kSize);
}

// Over the pages' titles, clear of every button: between the buttons in the top corners of a
// landscape window; below the top row on a tall one, where those buttons are drawn larger and
// reach further in (the page below starts lower there).
ScreenRect noticeRect(int windowWidth, int windowHeight) {
    const UiViewport v = UiLayout::viewportFor(windowWidth, windowHeight);
    const bool tall = platform::ReferenceCanvas::forScreen(windowWidth, windowHeight).portrait();
    const float width = std::min(800.0f, v.canvasSize.x - 80.0f);
    constexpr float kHeight = 100.0f;
    const float topMargin = tall ? 210.0f : 40.0f;
    return fromReference(v, (v.canvasSize.x - width) * 0.5f, v.canvasSize.y - topMargin - kHeight, width, kHeight);
}

}  // namespace frontend
