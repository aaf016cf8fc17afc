#pragma once
// The parts of the window the interface paints over completely: the plain insides of its
// opaque surfaces (the advert banner, the steering pads, opaque buttons and panels, the
// interstitial's card). Before the scene is drawn they go into the depth buffer at the near
// plane, so the scene's pixels there fail the depth test and are never shaded; the interface
// then paints every one of those pixels at full cover, so the picture is the same.
// Rounded corners, rims, highlights and everything see-through are left out: the scene shows
// there. `collect` is pure CPU; `write` needs a current GL context.
#include <epoxy/gl.h>

#include <cstdint>
#include <vector>

#include "frontend/render/UiLayout.h"

namespace frontend {

struct Overlay;
struct UiSurface;

class OpaqueCover {
public:
    // Insides smaller than this along either side cost more to write than they save.
    static constexpr float kSmallestSide = 8.0f;
    // Texels kept clear around each rectangle in a scaled scene: the stretch's filter reads the
    // texel beside the one a window pixel falls on, so a pixel just outside the interface's
    // surface must never see the cover's empty texels.
    static constexpr int kScaledMargin = 2;

    OpaqueCover() { rects_.reserve(64); }

    // What this frame's interface will paint at full cover, in window pixels (whole pixels
    // only), from the same layout and overlay it is drawn from.
    void collect(const UiLayout& layout, const Overlay& overlay, int windowWidth, int windowHeight);
    const std::vector<ScreenRect>& rects() const { return rects_; }
    void clear() { rects_.clear(); }

    // Sets the depth of the bound framebuffer to the near plane in each rectangle. The scene is
    // drawn in `area` of the window (GL's lower-left origin: x, y, width, height), or, when
    // `scaled`, into the lower-left `sceneWidth` x `sceneHeight` pixels of its own target,
    // stretched over the area later. Leaves the scissor test on with a box of its own. Returns
    // the scene's pixels covered.
    std::int64_t write(int windowHeight, GLint areaX, GLint areaY, GLsizei areaWidth, GLsizei areaHeight, bool scaled,
                       GLsizei sceneWidth, GLsizei sceneHeight) const;

private:
    // Adds the plain inside of `s` when it is drawn fully opaque.
    void cover(const UiSurface& s);

    std::vector<ScreenRect> rects_;
    ScreenRect area_;
};

}  // namespace frontend
