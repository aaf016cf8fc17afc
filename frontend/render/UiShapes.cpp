#include "frontend/render/UiShapes.h"

#include <algorithm>
#include <array>

namespace frontend {
namespace {

// Several names may share a shape, as "left" and "arrow_left" do. A name listed twice would only
// ever give its first shape, since the lookup stops at the first match.
constexpr std::array<SpriteName, 46> kSprites = {{
    {"panel", UiShape::Panel},
    {"button", UiShape::Button},
    {"flat", UiShape::Flat},
    {"white", UiShape::Flat},
    {"rect", UiShape::Flat},
    {"circle", UiShape::Circle},
    {"shadow", UiShape::Shadow},
    {"lock", UiShape::Lock},
    {"hand", UiShape::Hand},
    {"coin", UiShape::Coin},
    {"health", UiShape::Health},
    {"heart", UiShape::Health},
    {"warning", UiShape::Warning},
    {"star", UiShape::Star},
    {"arrow_left", UiShape::ArrowLeft},
    {"left", UiShape::ArrowLeft},
    {"arrow_right", UiShape::ArrowRight},
    {"right", UiShape::ArrowRight},
    {"arrow_up", UiShape::ArrowUp},
    {"up", UiShape::ArrowUp},
    {"arrow_down", UiShape::ArrowDown},
    {"down", UiShape::ArrowDown},
    {"pause", UiShape::Pause},
    {"play", UiShape::Play},
    {"next", UiShape::Play},
    {"home", UiShape::Home},
    {"restart", UiShape::Restart},
    {"sound_on", UiShape::SoundOn},
    {"sound_off", UiShape::SoundOff},
    {"check", UiShape::Check},
    {"tick", UiShape::Check},
    {"close", UiShape::Close},
    {"cross", UiShape::Close},
    {"share", UiShape::Share},
    {"bar", UiShape::Bar},
    {"fill", UiShape::Bar},
    {"focus", UiShape::FocusRing},
    {"pad", UiShape::Pad},
    {"swatch", UiShape::Swatch},
    {"forest", UiShape::ForestCard},
    {"cave", UiShape::CaveCard},
    {"sea", UiShape::SeaCard},
    {"confetti", UiShape::Confetti},
    {"level", UiShape::Button},
    {"tile", UiShape::Button},
}};

}  // namespace

// Points into static storage, so the caller must not free it. Unlike `known` below, `count` is
// written without a null check.
const SpriteName* spriteNames(int* count) {
    *count = static_cast<int>(kSprites.size());
    return kSprites.data();
}

UiShape shapeForSprite(std::string_view sprite, bool* known) {
    for (const SpriteName& s : kSprites) {
        if (s.name == sprite) {
            if (known) *known = true;
            return s.shape;
        }
    }
    if (known) *known = false;
    return UiShape::Panel;
}

// Relies on the enum's order: Lock (7) to Share (25) are icons, so Play (18) is one and Bar (26)
// is not. A shape inserted between those ends becomes an icon here.
bool isIcon(UiShape shape) {
    return static_cast<int>(shape) >= static_cast<int>(UiShape::Lock) &&
           static_cast<int>(shape) <= static_cast<int>(UiShape::Share);
}

bool isCard(UiShape shape) {
    return shape == UiShape::ForestCard || shape == UiShape::CaveCard || shape == UiShape::SeaCard;
}

UiFamily familyOf(UiShape shape) {
    if (shape == UiShape::Coin || shape == UiShape::Health) return UiFamily::Counter;
    if (isIcon(shape)) return UiFamily::Icon;
    if (isCard(shape) || shape == UiShape::Confetti) return UiFamily::Picture;
    switch (shape) {
        case UiShape::Glyph:
            return UiFamily::Text;
        case UiShape::Circle:
        case UiShape::FocusRing:
        case UiShape::Swatch:
            return UiFamily::Rim;
        case UiShape::Pad:
            return UiFamily::Pad;
        default:
            return UiFamily::Surface;
    }
}

bool plainInside(UiShape shape, float halfWidth, float halfHeight, float radius, PlainInside* inside) {
    // Each figure is the distance at which the shader's last paint reaches full cover (half a
    // pixel past the edge it paints) and a pixel more, so rounding on the way never shows.
    constexpr float kMargin = 1.5f;
    const float smaller = std::min(halfWidth, halfHeight);
    float border = 0.0f;  // the rim painted inside the edge
    float corner = radius;
    float top = 0.0f;
    float bottom = 0.0f;
    *inside = {};
    switch (shape) {
        case UiShape::Flat:
            break;
        case UiShape::Panel:  // rim, then the highlight along the top
            border = 3.0f;
            corner = std::min(radius, smaller);
            top = border + 4.0f;
            inside->topShade = 1.08f;
            inside->bottomShade = 0.88f;
            break;
        case UiShape::Button:  // the same with a lip along the bottom, darker
            border = 2.5f;
            corner = std::min(radius, smaller);
            top = border + 4.0f;
            bottom = std::min(8.0f, halfHeight * 0.25f);
            inside->topShade = 1.18f;
            inside->bottomShade = 0.86f;
            break;
        case UiShape::Bar:
            border = 3.0f;
            corner = std::min(radius, smaller);
            inside->topShade = 1.25f;
            inside->bottomShade = 0.85f;
            break;
        case UiShape::Pad:  // a light rim from 4 to 9 pixels in
            border = 9.0f;
            corner = smaller * 0.3f;
            break;
        default:
            return false;
    }
    if (shape == UiShape::Flat && radius <= 0.0f) return true;  // plain to its edges
    // Inside the rim, the straight stretch between the rounded ends is plain from top to
    // bottom: a band whose sides clear the corners' radius and whose top and bottom clear the rim.
    const float rim = border + kMargin;
    inside->side = std::max(corner, rim) + kMargin;
    inside->top = std::max(rim, top + kMargin);
    inside->bottom = std::max(rim, bottom + kMargin);
    return true;
}

bool stopsPointer(UiShape shape) {
    switch (shape) {
        case UiShape::Flat:
        case UiShape::Panel:
        case UiShape::Button:
        case UiShape::Circle:
        case UiShape::Bar:
        case UiShape::Pad:
        case UiShape::Swatch:
            return true;
        // Glyphs, shadows, the focus ring, icons and confetti end here and let the pointer
        // through.
        default:
            return isCard(shape);
    }
}

}  // namespace frontend
