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

// Along the top edge, over the pages' titles: the buttons in the top corners stay clear of it,
// and so does every button row lower down, at any window shape.
ScreenRect noticeRect(int windowWidth, int windowHeight) {
    const UiViewport v = UiLayout::viewportFor(windowWidth, windowHeight);
    const float width = std::min(800.0f, v.canvasSize.x - 80.0f);
    constexpr float kHeight = 100.0f;
    // The top corners hold buttons up to 470 units in from each side (670 on a tall window, where
    // they are drawn larger, reaching 200 down); a canvas too narrow to fit the notice between
    // them gets it below them instead.
    const float cornerReach = v.canvasSize.y > v.canvasSize.x ? 670.0f : 470.0f;
    const bool betweenCorners = (v.canvasSize.x - width) * 0.5f >= cornerReach;
    const float topMargin = betweenCorners ? 40.0f : 220.0f;
    return fromReference(v, (v.canvasSize.x - width) * 0.5f, v.canvasSize.y - topMargin - kHeight, width, kHeight);
}

}  // namespace frontend
