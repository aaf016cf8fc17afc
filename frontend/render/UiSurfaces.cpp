/*
 * Turns a laid-out element into surfaces ready to draw, keeping no state between calls.
 * elementSurfaces finds the owning button, moves the rectangle if that button is held, and passes
 * it to body, which settles shape, colour, radius and shadow from the sprite or the button theme
 * and may add a mark; a slider's two bars are added last. The banner and the interstitial card are
 * built from the window size with the same two helpers. One fills in a whole surface without a
 * shadow and the other then adds the shadow, so they must run in that order.
 */
#include "frontend/render/UiSurfaces.h"

#include <algorithm>
#include <cstddef>

#include "frontend/render/OverlayLayout.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Slider.h"

namespace frontend {
namespace {

// An Image left at its default white takes the house style for panels and buttons.
const glm::vec4 kPanelTheme{0.07f, 0.11f, 0.22f, 0.9f};
const glm::vec4 kButtonTheme{0.98f, 0.55f, 0.12f, 1.0f};
constexpr glm::vec3 kPadLit{1.0f, 0.82f, 0.3f};  // the glow of a held steering pad

// Exact on all four channels: white at alpha 0.9 counts as a chosen colour and keeps clear of the
// theme.
bool isDefaultWhite(glm::vec4 c) { return c == glm::vec4(1.0f); }

// Each edge may fall short by up to a pixel, so a rectangle with fractional edges still counts as
// covering the area.
bool coversArea(const ScreenRect& r, const ScreenRect& area) {
    return r.x <= area.x + 1.0f && r.y <= area.y + 1.0f && r.x + r.width >= area.x + area.width - 1.0f &&
           r.y + r.height >= area.y + area.height - 1.0f;
}

// The two states stack, darkening first. Disabling mixes 70% of the colour's own grey into it: the
// button theme's grey is about 0.63, so its red goes from 0.98 to 0.74 and its blue from 0.12 to
// 0.48.
glm::vec4 stateColor(glm::vec4 c, bool held, bool disabled) {
    if (held) c = glm::vec4(glm::vec3(c) * 0.78f, c.a);
    if (disabled) {
        const float grey = glm::dot(glm::vec3(c), glm::vec3(0.3f, 0.59f, 0.11f));
        c = glm::vec4(glm::mix(glm::vec3(c), glm::vec3(grey), 0.7f), c.a * 0.6f);
    }
    return c;
}

// The button the element belongs to (its own or an enclosing one), if any.
const platform::Button* ownerOf(const UiElement& e, const UiLayout& layout) {
    // A negative index means no button encloses the element.
    return e.buttonOwner >= 0 ? layout.elements()[static_cast<std::size_t>(e.buttonOwner)].button : nullptr;
}

ScreenRect pressed(ScreenRect r, bool held, float scale) {
    if (held) r.y += kPressDepth * scale;
    return r;
}

// `whole`: one quad of its own shape; otherwise split into a plain inside and a frame where
// it has one.
void set(UiSurface* s, const ScreenRect& r, UiShape shape, glm::vec4 color, float radius, bool whole = false) {
    // UiSurface has no initial values, so every field is written here, the unused shadow's
    // included.
    s->rect = r;
    s->shape = shape;
    s->color = color;
    s->radius = radius;
    s->whole = whole;
    s->dropped = false;
    s->drop = r;
    s->dropColor = glm::vec4(0.0f);
    s->dropRadius = 0.0f;
}

void shade(UiSurface* s, const ScreenRect& drop, glm::vec4 dropColor, float dropRadius) {
    s->dropped = true;
    s->drop = drop;
    s->dropColor = dropColor;
    s->dropRadius = dropRadius;
}

// Reads `out->rect`, so the caller must have stored the pressed rectangle there already. The order
// of the branches matters: an icon on a wide button is caught first, whichever icon it is.
void body(const UiElement& e, const UiLayout& layout, float scale, float seconds, bool held, bool disabled,
          ElementSurfaces* out) {
    const ScreenRect& r = out->rect;
    const UiShape shape = e.image ? shapeForSprite(e.image->sprite, &out->known) : UiShape::Button;
    glm::vec4 color = e.image ? e.image->color : kButtonTheme;
    if (isDefaultWhite(color) && shape == UiShape::Panel) color = kPanelTheme;
    if (isDefaultWhite(color) && shape == UiShape::Button) color = kButtonTheme;
    // Only 30% of the tint reaches a card: a channel of 0.5 becomes 0.85.
    if (isCard(shape)) color = glm::vec4(glm::mix(glm::vec3(1.0f), glm::vec3(color), 0.3f), color.a);
    const bool isSurface =
        shape == UiShape::Panel || shape == UiShape::Button || shape == UiShape::Pad || isCard(shape);
    // An icon on a wide button (a price tag with a coin) becomes a button with the icon at its
    // left end.
    const bool iconButton = e.button && isIcon(shape) && r.width > 1.6f * r.height;
    const bool fullScreen = coversArea(r, layout.viewport().area);
    const bool backdrop = shape == UiShape::Panel && fullScreen;
    // The rectangle has already gone down 3 pixels when held, so the smaller offset leaves the
    // shadow almost still: 3 + 2 = 5 pixels below the resting place against 6. The gap closes and
    // the button seems to sink.
    ScreenRect drop = grown(r, 10.0f * scale);
    drop.y += (held ? 2.0f : 6.0f) * scale;
    // Follows the alpha before stateColor, so a disabled button's shadow does not fade with it.
    const glm::vec4 dropColor{0.0f, 0.0f, 0.0f, color.a * (shape == UiShape::Pad ? 0.5f : 1.0f)};
    const float dropRadius = 14.0f * scale;
    const bool dropped = (isSurface || iconButton) && !fullScreen;
    const float radius = (shape == UiShape::Panel ? 22.0f : 16.0f) * scale;
    out->hasBody = true;
    if (iconButton) {
        set(&out->body, r, UiShape::Button, stateColor(color, held, disabled), radius);
        // On a button 100 pixels high the icon is 80 pixels square, 15 in from the left and 10
        // down. It is drawn white because the image colour now tints the button under it.
        const float side = r.height * 0.8f;
        out->hasMark = true;
        set(&out->mark, {r.x + r.height * 0.15f, r.y + r.height * 0.1f, side, side}, shape,
            stateColor(glm::vec4(1.0f), held, disabled), 0.0f, true);
    } else if (backdrop) {
        set(&out->body, r, UiShape::Flat, stateColor(color, held, disabled), 0.0f,
            true);  // a full-screen backdrop has no frame
    } else if (shape == UiShape::Lock && !isDefaultWhite(color)) {
        // A tinted lock veils what it covers and shows the padlock on top.
        set(&out->body, r, UiShape::Flat, color, radius);
        // Sized by the shorter side and centred: on 300 by 200 the padlock is 120 square at (90,
        // 40).
        const float side = std::min(r.width, r.height) * 0.6f;
        out->hasMark = true;
        set(&out->mark, {r.x + (r.width - side) * 0.5f, r.y + (r.height - side) * 0.5f, side, side}, shape,
            glm::vec4(1.0f), 0.0f, true);
    } else if (shape == UiShape::Confetti) {
        set(&out->body, r, shape, color, seconds);  // its radius is the clock it flies by
    } else if (shape == UiShape::Pad && held) {
        // A steering pad lights up while it is held, by a finger, a key or a gamepad.
        set(&out->body, r, shape, glm::vec4(glm::mix(glm::vec3(color), kPadLit, 0.6f), std::max(color.a, 0.8f)),
            radius);
    } else {
        set(&out->body, r, shape, stateColor(color, held, disabled), radius);
    }
    // Must come after the branches, since each one's set clears the shadow.
    if (dropped) shade(&out->body, drop, dropColor, dropRadius);
}

}  // namespace

// The centre stays put: 100 by 20 at (10, 10) grown by 2 is 104 by 24 at (8, 8).
ScreenRect grown(const ScreenRect& r, float by) { return {r.x - by, r.y - by, r.width + 2 * by, r.height + 2 * by}; }

// Matches the `rect` elementSurfaces gives, without building the surfaces.
ScreenRect drawnRect(const UiElement& e, const UiLayout& layout) {
    const platform::Button* owner = ownerOf(e, layout);
    return pressed(e.rect, owner && owner->held(), layout.viewport().scale);
}

ElementSurfaces elementSurfaces(const UiElement& e, const UiLayout& layout, float seconds) {
    ElementSurfaces out;
    const float scale = layout.viewport().scale;
    const platform::Button* owner = ownerOf(e, layout);
    const bool held = owner && owner->held();
    const bool disabled = owner && !owner->interactable;
    out.rect = pressed(e.rect, held, scale);
    if (e.image || e.button) body(e, layout, scale, seconds, held, disabled, &out);
    if (e.slider) {
        const platform::Slider& s = *e.slider;
        const float range = s.maxValue - s.minValue;
        // An empty or reversed range shows an empty slider instead of dividing by zero.
        const float fraction = range > 0.0f ? std::clamp((s.value() - s.minValue) / range, 0.0f, 1.0f) : 0.0f;
        out.hasSlider = true;
        set(&out.track, grown(out.rect, 2.0f * scale), UiShape::Bar, {0.05f, 0.06f, 0.1f, 0.75f},
            out.rect.height * 0.5f);
        ScreenRect fill = grown(out.rect, -3.0f * scale);
        fill.width *= fraction;
        // A fill narrower than its height has no room for round ends, so small values grow into a
        // full dot first. With 200 by 20 available, 0.02 gives 8 pixels instead of 4, 0.05 to 0.1
        // stay at 20, and zero shows nothing.
        if (fill.width < fill.height)
            fill.width = fraction > 0.0f ? fill.height * std::min(1.0f, fraction * 20.0f) : 0.0f;
        set(&out.fill, fill, UiShape::Bar, s.fillColor, fill.height * 0.5f);
    }
    return out;
}

UiSurface bannerSurface(int windowWidth, int windowHeight, float scale) {
    const ScreenRect banner = bannerRect(windowWidth, windowHeight);
    UiSurface s;
    set(&s, banner, UiShape::Panel, {0.97f, 0.97f, 1.0f, 1.0f}, 10.0f * scale);
    shade(&s, grown(banner, 6.0f * scale), {0, 0, 0, 1}, 8.0f * scale);
    return s;
}

UiSurface interstitialCardSurface(int windowWidth, int windowHeight, float scale) {
    const ScreenRect area = interstitialRect(windowWidth, windowHeight);
    // The margins match on opposite sides, which centres the card: an area of 1000 by 500 gives
    // 720 by 340, starting 140 in and 80 down.
    const ScreenRect card{area.x + area.width * 0.14f, area.y + area.height * 0.16f, area.width * 0.72f,
                          area.height * 0.68f};
    UiSurface s;
    set(&s, card, UiShape::Panel, {0.1f, 0.35f, 0.75f, 1.0f}, 30.0f * scale);
    shade(&s, grown(card, 14.0f * scale), {0, 0, 0, 1}, 20.0f * scale);
    return s;
}

}  // namespace frontend
