/*
 * Maps the sprite names of images to shapes and sorts the shapes by shader family and by whether
 * they take a click. shapeForSprite searches a constant table, while the other queries work from
 * the enum value alone, so nothing here keeps state and calls may come in any order. familyOf and
 * stopsPointer both build on isCard, so a change there moves both answers.
 */
#include "frontend/render/UiShapes.h"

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

// Icons and pictures are settled first, because the switch's default would otherwise make them
// surfaces. A new shape not handled here also falls to Surface.
UiFamily familyOf(UiShape shape) {
    if (isIcon(shape)) return UiFamily::Icon;
    if (isCard(shape) || shape == UiShape::Confetti) return UiFamily::Picture;
    switch (shape) {
        case UiShape::Glyph:
            return UiFamily::Text;
        case UiShape::Circle:
        case UiShape::FocusRing:
        case UiShape::Pad:
        case UiShape::Swatch:
            return UiFamily::Rim;
        default:
            return UiFamily::Surface;
    }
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
