#include "frontend/render/OpaqueCover.h"

#include <algorithm>
#include <cmath>

#include "frontend/render/Overlay.h"
#include "frontend/render/OverlayLayout.h"
#include "frontend/render/UiShapes.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Slider.h"

namespace frontend {
namespace {

// The interface paints a pixel at full cover only where its colour's alpha is 1.
bool opaque(float alpha) { return alpha >= 1.0f; }

bool coversArea(const ScreenRect& r, const ScreenRect& area) {
    return r.x <= area.x + 1.0f && r.y <= area.y + 1.0f && r.x + r.width >= area.x + area.width - 1.0f &&
           r.y + r.height >= area.y + area.height - 1.0f;
}

}  // namespace

// Follows how the interface draws each element (UiPass::element): the same shape, size,
// press offset and alpha, and so the same plain inside.
void OpaqueCover::collect(const UiLayout& layout, const Overlay& overlay, int windowWidth, int windowHeight) {
    rects_.clear();
    area_ = layout.viewport().area;
    const float scale = layout.viewport().scale;
    for (const UiElement& e : layout.elements()) {
        const platform::Button* owner =
            e.buttonOwner >= 0 ? layout.elements()[static_cast<std::size_t>(e.buttonOwner)].button : nullptr;
        const bool held = owner && owner->held();
        const bool disabled = owner && !owner->interactable;  // greyed and see-through
        ScreenRect r = e.rect;
        if (held) r.y += 3.0f * scale;  // pressed in
        if ((e.image || e.button) && !disabled) {
            const UiShape shape = e.image ? shapeForSprite(e.image->sprite) : UiShape::Button;
            const bool defaultWhite = e.image && e.image->color == glm::vec4(1.0f);
            // An untinted panel takes the house style, which lets the scene through.
            const float alpha = defaultWhite && shape == UiShape::Panel ? 0.0f : e.image ? e.image->color.a : 1.0f;
            const float radius = (shape == UiShape::Panel ? 22.0f : 16.0f) * scale;
            if (e.button && isIcon(shape) && r.width > 1.6f * r.height) {
                surface(r, UiShape::Button, alpha, radius);  // an icon at the left end of a button
            } else if (shape == UiShape::Panel && coversArea(r, area_)) {
                surface(r, UiShape::Flat, alpha, 0.0f);  // a full-screen backdrop, plain to its edges
            } else if (shape == UiShape::Lock && !defaultWhite) {
                surface(r, UiShape::Flat, alpha, radius);
            } else if (shape == UiShape::Pad && held) {
                surface(r, shape, std::max(alpha, 0.8f), radius);  // lit while held
            } else if (shape != UiShape::Confetti) {
                surface(r, shape, alpha, radius);  // icons and cards have no plain inside
            }
        }
        if (e.slider) {
            const platform::Slider& s = *e.slider;
            const float range = s.maxValue - s.minValue;
            const float fraction = range > 0.0f ? std::clamp((s.value() - s.minValue) / range, 0.0f, 1.0f) : 0.0f;
            ScreenRect fill{r.x + 3.0f * scale, r.y + 3.0f * scale, r.width - 6.0f * scale, r.height - 6.0f * scale};
            fill.width *= fraction;
            if (fill.width < fill.height)
                fill.width = fraction > 0.0f ? fill.height * std::min(1.0f, fraction * 20.0f) : 0.0f;
            surface(fill, UiShape::Bar, s.fillColor.a, fill.height * 0.5f);  // the track under it is see-through
        }
    }
    // The overlay's opaque surfaces; its backdrop, notice and close button let the scene through.
    if (overlay.bannerVisible) surface(bannerRect(windowWidth, windowHeight), UiShape::Panel, 1.0f, 10.0f * scale);
    if (overlay.interstitialVisible) {
        const ScreenRect a = interstitialRect(windowWidth, windowHeight);
        const ScreenRect card{a.x + a.width * 0.14f, a.y + a.height * 0.16f, a.width * 0.72f, a.height * 0.68f};
        surface(card, UiShape::Panel, 1.0f, 30.0f * scale);
    }
}

void OpaqueCover::surface(const ScreenRect& r, UiShape shape, float alpha, float radius) {
    PlainInside inside;
    if (!opaque(alpha) || r.width <= 0.0f || r.height <= 0.0f ||
        !plainInside(shape, r.width * 0.5f, r.height * 0.5f, radius, &inside))
        return;
    // Whole pixels inside the plain part, and inside the game area, where the scene is drawn.
    const float x0 = std::ceil(std::max(r.x + inside.side, area_.x));
    const float x1 = std::floor(std::min(r.x + r.width - inside.side, area_.x + area_.width));
    const float y0 = std::ceil(std::max(r.y + inside.top, area_.y));
    const float y1 = std::floor(std::min(r.y + r.height - inside.bottom, area_.y + area_.height));
    if (x1 - x0 < kSmallestSide || y1 - y0 < kSmallestSide) return;
    rects_.push_back({x0, y0, x1 - x0, y1 - y0});
}

std::int64_t OpaqueCover::write(int windowHeight, GLint areaX, GLint areaY, GLsizei areaWidth, GLsizei areaHeight,
                                bool scaled, GLsizei sceneWidth, GLsizei sceneHeight) const {
    std::int64_t pixels = 0;
    if (rects_.empty()) return pixels;
    const float kx = scaled ? static_cast<float>(sceneWidth) / static_cast<float>(areaWidth) : 1.0f;
    const float ky = scaled ? static_cast<float>(sceneHeight) / static_cast<float>(areaHeight) : 1.0f;
    const int margin = scaled ? kScaledMargin : 0;
    const float originX = scaled ? static_cast<float>(areaX) : 0.0f;
    const float originY = scaled ? static_cast<float>(areaY) : 0.0f;
    glEnable(GL_SCISSOR_TEST);
    glClearDepth(0.0);  // the near plane: nothing the scene draws passes GL_LESS or GL_LEQUAL there
    for (const ScreenRect& r : rects_) {
        // GL counts rows from the bottom of the window.
        const float bottom = static_cast<float>(windowHeight) - (r.y + r.height);
        const int x0 = static_cast<int>(std::ceil((r.x - originX) * kx)) + margin;
        const int x1 = static_cast<int>(std::floor((r.x + r.width - originX) * kx)) - margin;
        const int y0 = static_cast<int>(std::ceil((bottom - originY) * ky)) + margin;
        const int y1 = static_cast<int>(std::floor((bottom + r.height - originY) * ky)) - margin;
        // Whole 4 x 4 blocks of llvmpipe's (counted from the bottom left): a block the cover
        // reaches only in part is shaded all the same.
        const int bx0 = (x0 + 3) / 4 * 4, by0 = (y0 + 3) / 4 * 4, bx1 = x1 / 4 * 4, by1 = y1 / 4 * 4;
        if (bx1 <= bx0 || by1 <= by0) continue;
        glScissor(bx0, by0, bx1 - bx0, by1 - by0);
        glClear(GL_DEPTH_BUFFER_BIT);
        pixels += static_cast<std::int64_t>(bx1 - bx0) * (by1 - by0);
    }
    glClearDepth(1.0);
    return pixels;
}

}  // namespace frontend
