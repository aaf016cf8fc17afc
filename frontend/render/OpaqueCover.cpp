#include "frontend/render/OpaqueCover.h"

#include <algorithm>
#include <cmath>

#include "frontend/render/Overlay.h"
#include "frontend/render/UiSurfaces.h"

namespace frontend {

// Drawn from the same surfaces as the interface (elementSurfaces and the overlay's), so the
// same shapes, sizes, press offsets and colours, and so the same plain insides.
void OpaqueCover::collect(const UiLayout& layout, const Overlay& overlay, int windowWidth, int windowHeight) {
    rects_.clear();
    area_ = layout.viewport().area;
    const float scale = layout.viewport().scale;
    for (const UiElement& e : layout.elements()) {
        if (!showsSurfaces(e)) continue;
        // Confetti's clock is left at 0: nothing of it is plain.
        const ElementSurfaces s = elementSurfaces(e, layout, 0.0f);
        if (s.hasBody) cover(s.body);
        if (s.hasMark) cover(s.mark);
        if (s.hasSlider) {
            cover(s.track);
            cover(s.fill);
        }
    }
    // The overlay's opaque surfaces; its backdrop, notice and close button let the scene through.
    if (overlay.bannerVisible) cover(bannerSurface(windowWidth, windowHeight, scale));
    if (overlay.interstitialVisible) cover(interstitialCardSurface(windowWidth, windowHeight, scale));
}

void OpaqueCover::cover(const UiSurface& s) {
    const ScreenRect& r = s.rect;
    PlainInside inside;
    // The interface paints a pixel at full cover only where its colour's alpha is 1.
    if (s.color.a < 1.0f || r.width <= 0.0f || r.height <= 0.0f ||
        !plainInside(s.shape, r.width * 0.5f, r.height * 0.5f, s.radius, &inside))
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
