#pragma once
// How the interface shows each thing it draws as surfaces: the rectangle (pressed in while its
// button is held), shape, colour, radius and soft shadow of a layout element's panel, button,
// pad or icon, of a slider's track and fill, and of the overlay's advert banner and
// interstitial card. UiPass draws from these and OpaqueCover finds in them what the interface
// paints at full cover, so the two never disagree on how a surface looks. Pure CPU.
#include <glm/glm.hpp>

#include "frontend/render/UiLayout.h"
#include "frontend/render/UiShapes.h"

namespace frontend {

// How far a held button and all on it go down, in pixels at scale 1.
inline constexpr float kPressDepth = 3.0f;

// Left unset by its constructor, which a frame's many would pay for: elementSurfaces and the
// overlay's functions set every field of each surface they give.
struct UiSurface {
    ScreenRect rect;
    UiShape shape;
    glm::vec4 color;  // straight, not premultiplied
    float radius;     // as given to the shader with the quad
    // One quad of its own shape, never split into a plain inside and a frame around it.
    bool whole;
    bool dropped;  // over a soft shadow of `dropColor` and `dropRadius` spanning `drop`
    ScreenRect drop;
    glm::vec4 dropColor;
    float dropRadius;

    const ScreenRect* shadow() const { return dropped ? &drop : nullptr; }
};

// What one layout element shows under its text, in painting order: `body`, then `mark` on it,
// then a slider's `track` and `fill`; each only when its flag says so.
struct ElementSurfaces {
    ScreenRect rect;    // the element's, pressed in while its button is held; its text goes here
    bool known = true;  // false: a sprite name we do not draw, shown as a panel
    bool hasBody = false;
    UiSurface body;  // the image or button itself
    bool hasMark = false;
    UiSurface mark;  // the icon at a wide button's left end, or a tinted lock's padlock
    bool hasSlider = false;
    UiSurface track;
    UiSurface fill;
};

// `r` with `by` pixels more on every side (fewer when negative): shadows, rims, insets.
ScreenRect grown(const ScreenRect& r, float by);

// An image, a button or a slider shows surfaces; text alone shows none.
inline bool showsSurfaces(const UiElement& e) { return e.image || e.button || e.slider; }
// Where the element and all on it are drawn: pressed in while its button is held.
ScreenRect drawnRect(const UiElement& e, const UiLayout& layout);
// `seconds`: the clock confetti is drawn at.
ElementSurfaces elementSurfaces(const UiElement& e, const UiLayout& layout, float seconds);
UiSurface bannerSurface(int windowWidth, int windowHeight, float scale);
UiSurface interstitialCardSurface(int windowWidth, int windowHeight, float scale);

}  // namespace frontend
