/*
 * Draws the user interface as batched, blended quads in window pixels: first the laid-out
 * elements, back to front, then the overlay on top. Widgets become calls to surface, quad and
 * text, which all end in corners or plain, the two places that append vertices. Each appended quad
 * is also recorded in runs_, and flush uses that record to reorder the vertices into runs of one
 * shader family and issue one draw call per run. init must succeed before the first draw, while
 * the remaining shader families may be built later, even in the middle of a flush. The vertex
 * list, the run list and the per-frame counters are shared by all of these steps and reset at the
 * start of draw.
 */
#include "frontend/render/UiPass.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "frontend/render/GlObjects.h"
#include "frontend/render/Overlay.h"
#include "frontend/render/OverlayLayout.h"
#include "frontend/render/Shader.h"
#include "frontend/render/ShaderSources.h"
#include "platform/engine/SceneObject.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Slider.h"
#include "platform/widgets/Text.h"

namespace frontend {
namespace {

// An Image left at its default white takes the house style for panels and buttons.
const glm::vec4 kPanelTheme{0.07f, 0.11f, 0.22f, 0.9f};
const glm::vec4 kButtonTheme{0.98f, 0.55f, 0.12f, 1.0f};
const glm::vec4 kFocus{1.0f, 0.88f, 0.25f, 1.0f};
// The alpha of a soft shadow's even middle, times its colour's alpha.
constexpr float kShadowAlpha = 0.45f;

// Fixed owners for the overlay's texts in the layout cache.
const char kBannerText = 0, kBannerBadge = 0, kTitleText = 0, kBodyText = 0, kAdvertTag = 0, kNoticeText = 0,
           kHintText = 0;

// The comparison is exact and includes alpha, so a white at alpha 0.5 counts as chosen by the
// scene and keeps its colour.
bool isDefaultWhite(glm::vec4 c) { return c == glm::vec4(1.0f); }

constexpr glm::vec3 kPadLit{1.0f, 0.82f, 0.3f};  // the glow of a held steering pad

// One pixel of slack on each edge absorbs rounding in the layout. Elements that pass get no drop
// shadow, and panels that pass are drawn as plain backdrops.
bool coversArea(const ScreenRect& r, const ScreenRect& area) {
    return r.x <= area.x + 1.0f && r.y <= area.y + 1.0f && r.x + r.width >= area.x + area.width - 1.0f &&
           r.y + r.height >= area.y + area.height - 1.0f;
}

// A negative amount shrinks the rectangle and may take its size below zero: 40 pixels wide, grown
// by -26, gives -12. quad and surface draw nothing for such a result.
ScreenRect grown(const ScreenRect& r, float by) { return {r.x - by, r.y - by, r.width + 2 * by, r.height + 2 * by}; }

// The two effects stack, darkening first. A disabled button in kButtonTheme has a grey of about
// 0.63, so its red goes from 0.98 to 0.3 * 0.98 + 0.7 * 0.63 = 0.74 and its alpha from 1 to 0.6.
glm::vec4 stateColor(glm::vec4 c, bool held, bool disabled) {
    if (held) c = glm::vec4(glm::vec3(c) * 0.78f, c.a);
    if (disabled) {
        const float grey = glm::dot(glm::vec3(c), glm::vec3(0.3f, 0.59f, 0.11f));
        c = glm::vec4(glm::mix(glm::vec3(c), glm::vec3(grey), 0.7f), c.a * 0.6f);
    }
    return c;
}

}  // namespace

// Compiles one fragment shader variant, selected by the UI_FAMILY define. On failure the family's
// slot is left untouched, so a later call can try again.
bool UiPass::buildProgram(int family, std::string* error) {
    const GLuint program = frontend::buildProgram(gl_, shaders::kUiVertex, shaders::kUiFragment, error,
                                                  "#define UI_FAMILY " + std::to_string(family) + "\n");
    if (!program) return false;
    programs_[family] = program;
    windowUniforms_[family] = glGetUniformLocation(program, "uWindow");
    glUseProgram(program);
    // A sampler uniform is stored in the program, so setting it once here is enough as long as the
    // atlas stays on texture unit 0, where flush and warm bind it.
    glUniform1i(glGetUniformLocation(program, "uAtlas"), 0);
    glUseProgram(0);
    return true;
}

// Builds at most one program per call, so a caller can spread the work over several frames. True
// means a build was attempted, not that it succeeded; false means every family has been visited.
bool UiPass::buildNextProgram() {
    std::string error;
    while (nextFamily_ < kFamilies) {
        const int family = nextFamily_++;
        if (programs_[family]) continue;
        buildProgram(family, &error);  // one that fails is tried again when a frame needs it
        return true;
    }
    return false;
}

// Does not move nextFamily_, so buildNextProgram may still be called afterwards and simply skips
// what was built here.
void UiPass::buildAllPrograms() {
    std::string error;
    for (int family = 0; family < kFamilies; ++family) {
        if (!programs_[family]) buildProgram(family, &error);
    }
}

bool UiPass::init(const std::string& fontPath, std::string* error, GlyphAtlas* prefetched) {
    // Glyphs prepared beforehand have to be handed over before the atlas is initialised.
    if (prefetched) atlas_.adopt(*prefetched);
    if (!atlas_.init(gl_, fontPath, error)) return false;
    // The families are built by buildAllPrograms once the first frame is shown, or when a
    // frame needs one before that; until then text and surfaces share one program.
    if (!buildProgram(kFirstFrameProgram, error)) return false;
    vao_ = gl_.vertexArray();
    vertexBuffer_ = gl_.buffer();
    glBindVertexArray(vao_);
    // glVertexAttribPointer records the buffer bound at the time of the call, so this binding has
    // to come before the attributes are described below.
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    // Only storage is reserved here; flush fills it, and enlarges it when a batch needs more.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bufferQuads_ * 6 * sizeof(Vertex)), nullptr, GL_STREAM_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    // With a buffer bound, GL reads the last argument as a byte offset into it, not as an address.
    auto attribute = [&](GLuint index, GLint size, std::size_t offset) {
        glEnableVertexAttribArray(index);
        glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offset));
    };
    attribute(0, 2, offsetof(Vertex, position));
    attribute(1, 2, offsetof(Vertex, local));
    attribute(2, 4, offsetof(Vertex, color));
    attribute(3, 4, offsetof(Vertex, shape));
    glBindVertexArray(0);
    // corners and plain flush before passing kMaxQuads, so neither list has to reallocate during a
    // frame.
    vertices_.reserve(kMaxQuads * 6);
    drawn_.reserve(kMaxQuads * 6);
    return true;
}

// Appends one quad for a shaded family. The local coordinates are interpolated across it: -1 to 1
// for shapes, atlas coordinates for glyphs. Labels pass their own group number, everything else
// passes -1.
void UiPass::corners(UiFamily family, int group, glm::vec2 lo, glm::vec2 hi, glm::vec2 localLo, glm::vec2 localHi,
                     glm::vec4 color, glm::vec4 shape) {
    // A full list is drawn at once and started again, so one frame may take several flushes.
    if (vertices_.size() + 6 > static_cast<std::size_t>(kMaxQuads) * 6) flush();
    // There must be exactly one add for every six vertices, in the same order, because flush finds
    // a quad's vertices by its index in runs_.
    runs_.add(static_cast<int>(family), {lo.x, lo.y, hi.x, hi.y}, group);
    // Two triangles, unindexed: the software rasteriser's indexed path costs more per vertex.
    const Vertex a{lo, localLo, color, shape}, b{{hi.x, lo.y}, {localHi.x, localLo.y}, color, shape};
    const Vertex c{hi, localHi, color, shape}, d{{lo.x, hi.y}, {localLo.x, localHi.y}, color, shape};
    for (const Vertex& v : {a, b, c, a, c, d}) vertices_.push_back(v);
}

// Draws one whole shape. Empty and fully transparent quads are dropped here, so callers need not
// check.
void UiPass::quad(const ScreenRect& r, UiShape shape, glm::vec4 color, float radius) {
    if (r.width <= 0.0f || r.height <= 0.0f || color.a <= 0.0f) return;
    // A square-cornered flat quad needs no shape shader and goes to the fill family, whose colours
    // must arrive premultiplied: {0.02, 0.04, 0.1, 0.94} becomes about {0.019, 0.038, 0.094,
    // 0.94}.
    if (shape == UiShape::Flat && radius <= 0.0f && plainReady()) {
        const glm::vec4 premultiplied{glm::vec3(color) * color.a, color.a};
        plain(r, premultiplied, premultiplied);
        return;
    }
    // The shape's kind, its half width and half height in pixels, and its radius travel with every
    // vertex, so different shapes of one family can share a draw call.
    const glm::vec4 s{static_cast<float>(shape), r.width * 0.5f, r.height * 0.5f, radius};
    corners(familyOf(shape), -1, {r.x, r.y}, {r.x + r.width, r.y + r.height}, {-1.0f, -1.0f}, {1.0f, 1.0f}, color, s);
}

// Both colours must already be premultiplied. The upper corners take one and the lower corners the
// other, so interpolation yields a vertical gradient.
void UiPass::plain(const ScreenRect& r, glm::vec4 top, glm::vec4 bottom) {
    if (vertices_.size() + 6 > static_cast<std::size_t>(kMaxQuads) * 6) flush();
    runs_.add(static_cast<int>(UiFamily::Fill), {r.x, r.y, r.x + r.width, r.y + r.height});
    const glm::vec4 none{0.0f};
    const Vertex a{{r.x, r.y}, {}, top, none}, b{{r.x + r.width, r.y}, {}, top, none};
    const Vertex c{{r.x + r.width, r.y + r.height}, {}, bottom, none}, d{{r.x, r.y + r.height}, {}, bottom, none};
    for (const Vertex& v : {a, b, c, a, c, d}) vertices_.push_back(v);
}

// Draws a shape with a rectangular hole left out, as up to four pieces. They do not overlap, since
// blending a translucent shape twice along a seam would show. The hole has to lie inside the outer
// rectangle.
void UiPass::frame(const ScreenRect& outer, const ScreenRect& hole, UiShape shape, glm::vec4 color, float radius) {
    const glm::vec4 s{static_cast<float>(shape), outer.width * 0.5f, outer.height * 0.5f, radius};
    const glm::vec2 lo{outer.x, outer.y};
    const glm::vec2 size{outer.width, outer.height};
    // Pieces without area are skipped. In an outer rectangle 200 pixels wide, a piece starting 50
    // pixels in gets the local x 50 / 200 * 2 - 1 = -0.5, just as the undivided quad would have
    // there.
    auto piece = [&](glm::vec2 from, glm::vec2 to) {
        if (to.x <= from.x || to.y <= from.y) return;
        // The quad's own coordinates where the piece lies in it: the shader sees one quad.
        const glm::vec2 localFrom = (from - lo) / size * 2.0f - 1.0f;
        const glm::vec2 localTo = (to - lo) / size * 2.0f - 1.0f;
        corners(familyOf(shape), -1, from, to, localFrom, localTo, color, s);
    };
    const float left = hole.x, right = hole.x + hole.width, top = hole.y, bottom = hole.y + hole.height;
    // The top and bottom strips take the full width; the left and right ones fill only the height
    // of the hole.
    piece(lo, {outer.x + outer.width, top});
    piece({outer.x, top}, {left, bottom});
    piece({right, top}, {outer.x + outer.width, bottom});
    piece({outer.x, bottom}, lo + size);
}

// Draws a shape and its optional shadow. Where possible the even middle of both becomes a single
// plain quad and only the borders run the shape shaders; otherwise both are drawn whole.
void UiPass::surface(const ScreenRect& r, UiShape shape, glm::vec4 color, float radius, const ScreenRect* drop,
                     glm::vec4 dropColor, float dropRadius) {
    if (drop && dropColor.a <= 0.0f) drop = nullptr;  // a shadow that shows nothing
    PlainInside inside;
    ScreenRect hole;
    // plainInside says whether the shape has a plain middle, how far in from each edge it starts,
    // and how its shade runs from top to bottom.
    bool split = plainReady() && color.a > 0.0f && r.width > 0.0f && r.height > 0.0f &&
                 plainInside(shape, r.width * 0.5f, r.height * 0.5f, radius, &inside);
    if (split) {
        float x0 = r.x + inside.side, x1 = r.x + r.width - inside.side;
        float y0 = r.y + inside.top, y1 = r.y + r.height - inside.bottom;
        // One quad can stand for both layers only where the shadow is even too, so the middle is
        // cut down to what they share. A shadow radius of 14 keeps it 29 pixels inside the
        // shadow's edges.
        if (drop) {
            // The shadow is even where it is two of its radii in from its edges.
            const float even = 2.0f * dropRadius + 1.0f;
            x0 = std::max(x0, drop->x + even);
            x1 = std::min(x1, drop->x + drop->width - even);
            y0 = std::max(y0, drop->y + even);
            y1 = std::min(y1, drop->y + drop->height - even);
        }
        // On the edges of llvmpipe's 4 x 4 pixel blocks (counted from the bottom left), so that
        // no block is shaded once for the inside and again for a piece around it.
        x0 = std::ceil(x0 / 4.0f) * 4.0f, x1 = std::floor(x1 / 4.0f) * 4.0f;
        const float h = window_.y;
        // Rows are counted from the window's bottom, so y is flipped, rounded and flipped back,
        // again inward: in a window 1080 high, 30 becomes 32 and 205 becomes 204.
        y0 = h - std::floor((h - y0) / 4.0f) * 4.0f, y1 = h - std::ceil((h - y1) / 4.0f) * 4.0f;
        hole = {x0, y0, x1 - x0, y1 - y0};
        split = hole.width >= kSmallestInside && hole.height >= kSmallestInside;
    }
    if (!split) {
        // The shadow goes first so that the surface covers it.
        if (drop) quad(*drop, UiShape::Shadow, dropColor, dropRadius);
        quad(r, shape, color, radius);
        return;
    }
    // Over the shadow's even black the surface lets through (1 - a)(1 - s) of what is under
    // both: the surface's colour at the alpha a + s - a s does the same in one layer.
    const float shadow = drop ? kShadowAlpha * dropColor.a : 0.0f;
    // For a default panel with a = 0.9 and a shadow colour of the same alpha, s = 0.45 * 0.9 =
    // 0.405 and the result is 0.9405, which lets through 0.1 * 0.595 = 0.0595.
    const float alpha = color.a + shadow - color.a * shadow;
    // The shade is taken at the height within the whole surface, not within the hole, so the
    // middle meets the frame around it without a step. Colour is multiplied by the surface's own
    // alpha alone, because black shadow adds no colour, only cover.
    auto at = [&](float y) {
        const float t = (y - r.y) / r.height;
        const float shade = inside.topShade + (inside.bottomShade - inside.topShade) * t;
        return glm::vec4(glm::vec3(color) * shade * color.a, alpha);
    };
    // The shadow's frame must precede the surface's, which lies over part of it. The plain middle
    // overlaps neither.
    if (drop) frame(*drop, hole, UiShape::Shadow, dropColor, dropRadius);
    plain(hole, at(hole.y), at(hole.y + hole.height));
    frame(r, hole, shape, color, radius);
}

void UiPass::text(const void* owner, unsigned revision, const std::string& value, const ScreenRect& box,
                  float pixelSize, glm::vec4 color, int align) {
    // Text that would not show returns before the cache is asked, so no layout or glyphs are
    // prepared for it.
    if (value.empty() || color.a <= 0.0f || box.width <= 0.0f || pixelSize < 1.0f) return;
    const TextBlock& block = texts_.get(atlas_, owner, revision, value, pixelSize, {box.width, box.height},
                                        static_cast<platform::Text::Align>(align));
    // Follows the size the block was laid out at: 50 pixels gives an offset of 3, and anything
    // below about 17 stays at 1.
    const float shadowOffset = std::max(1.0f, block.pixelSize * 0.06f);
    const glm::vec4 shadow{0.0f, 0.0f, 0.0f, 0.45f * color.a};
    const glm::vec4 shape{static_cast<float>(UiShape::Glyph), 0.0f, 0.0f, 0.0f};
    // The shadow and the letters of one label share a group number, and each label takes a new
    // one.
    const int group = labelsThisFrame_++;
    // All shadows come before all letters, so no letter's shadow falls on its neighbour.
    for (int pass = 0; pass < 2; ++pass) {
        const glm::vec2 origin = glm::vec2(box.x, box.y) + (pass == 0 ? glm::vec2(shadowOffset) : glm::vec2(0.0f));
        const glm::vec4 c = pass == 0 ? shadow : color;
        for (const GlyphQuad& q : block.quads) {
            const glm::vec2 lo = origin + q.min;
            const glm::vec2 hi = origin + q.max;
            corners(UiFamily::Text, group, lo, hi, q.uvMin, q.uvMax, c, shape);
        }
    }
}

// Draws one element in layers: image or button face, then slider, then text, so a label ends up on
// top of its own background.
void UiPass::element(const UiElement& e, const UiLayout& layout, float scale) {
    // The owner may be the element itself or a button around it, so a button's labels and icons
    // move and fade together with it.
    const platform::Button* owner =
        e.buttonOwner >= 0 ? layout.elements()[static_cast<std::size_t>(e.buttonOwner)].button : nullptr;
    const bool held = owner && owner->held();
    const bool disabled = owner && !owner->interactable;
    ScreenRect r = e.rect;
    // Only this copy of the rectangle moves; the layout's own rectangle, which hit testing uses,
    // stays put.
    if (held) r.y += 3.0f * scale;  // pressed in

    if (e.image || e.button) {
        bool known = true;
        // A button without an image gets the button shape and theme. An unknown sprite is counted
        // but still drawn, with the shape the lookup returned.
        const UiShape shape = e.image ? shapeForSprite(e.image->sprite, &known) : UiShape::Button;
        if (!known) ++unknownSprites_;
        glm::vec4 color = e.image ? e.image->color : kButtonTheme;
        if (isDefaultWhite(color) && shape == UiShape::Panel) color = kPanelTheme;
        if (isDefaultWhite(color) && shape == UiShape::Button) color = kButtonTheme;
        // Cards take only 30 percent of their tint, so pure red becomes the pale {1, 0.7, 0.7}.
        if (isCard(shape)) color = glm::vec4(glm::mix(glm::vec3(1.0f), glm::vec3(color), 0.3f), color.a);
        const bool isSurface =
            shape == UiShape::Panel || shape == UiShape::Button || shape == UiShape::Pad || isCard(shape);
        // An icon on a wide button (a price tag with a coin) becomes a button with the icon at
        // its left end.
        const bool iconButton = e.button && isIcon(shape) && r.width > 1.6f * r.height;
        ScreenRect dropRect;
        const ScreenRect* drop = nullptr;
        if ((isSurface || iconButton) && !coversArea(r, layout.viewport().area)) {
            dropRect = grown(r, 10.0f * scale);
            // The shadow drops 6 reference pixels, but only 2 while held, which makes the button
            // look closer to the page.
            dropRect.y += (held ? 2.0f : 6.0f) * scale;
            drop = &dropRect;
        }
        // The shadow fades with the surface's alpha, so a nearly transparent surface does not
        // leave a dark one behind.
        const glm::vec4 dropColor{0.0f, 0.0f, 0.0f, color.a * (shape == UiShape::Pad ? 0.5f : 1.0f)};
        const float dropRadius = 14.0f * scale;
        const float radius = (shape == UiShape::Panel ? 22.0f : 16.0f) * scale;
        if (iconButton) {
            surface(r, UiShape::Button, stateColor(color, held, disabled), radius, drop, dropColor, dropRadius);
            // On a 300 x 100 button the icon is 80 pixels square, 15 from the left and 10 from the
            // top.
            const float side = r.height * 0.8f;
            quad({r.x + r.height * 0.15f, r.y + r.height * 0.1f, side, side}, shape,
                 stateColor(glm::vec4(1.0f), held, disabled));
        } else if (shape == UiShape::Panel && coversArea(r, layout.viewport().area)) {
            quad(r, UiShape::Flat, stateColor(color, held, disabled));  // a full-screen backdrop has no frame
        } else if (shape == UiShape::Lock && !isDefaultWhite(color)) {
            // A tinted lock veils what it covers and shows the padlock on top.
            surface(r, UiShape::Flat, color, radius, drop, dropColor, dropRadius);
            // On a 200 x 100 element the padlock is 60 pixels square, centred at an offset of 70
            // and 20.
            const float side = std::min(r.width, r.height) * 0.6f;
            quad({r.x + (r.width - side) * 0.5f, r.y + (r.height - side) * 0.5f, side, side}, shape, glm::vec4(1.0f));
        } else if (shape == UiShape::Confetti) {
            // The radius argument carries the time in seconds here, which is what lets the shader
            // move the confetti.
            surface(r, shape, color, seconds_, drop, dropColor, dropRadius);
        } else if (shape == UiShape::Pad && held) {
            // A steering pad lights up while it is held, by a finger, a key or a gamepad.
            surface(r, shape, glm::vec4(glm::mix(glm::vec3(color), kPadLit, 0.6f), std::max(color.a, 0.8f)), radius,
                    drop, dropColor, dropRadius);
        } else {
            surface(r, shape, stateColor(color, held, disabled), radius, drop, dropColor, dropRadius);
        }
    }
    if (e.slider) {
        const platform::Slider& s = *e.slider;
        const float range = s.maxValue - s.minValue;
        // An empty or reversed range yields 0 instead of a division by zero, and values outside
        // the range are clamped.
        const float fraction = range > 0.0f ? std::clamp((s.value() - s.minValue) / range, 0.0f, 1.0f) : 0.0f;
        const float radius = r.height * 0.5f;
        surface(grown(r, 2.0f * scale), UiShape::Bar, {0.05f, 0.06f, 0.1f, 0.75f}, radius);
        // The track reaches 2 reference pixels beyond the element and the fill starts 3 inside it,
        // leaving a dark rim of 5.
        ScreenRect fill = grown(r, -3.0f * scale);
        fill.width *= fraction;
        // Below its own height the bar is too short for round ends, so it grows quickly to a full
        // circle instead. In a 200 x 20 bar, 0.02 gives 20 * 0.4 = 8 pixels, and from 0.05 to 0.1
        // it stays at 20. Zero draws nothing.
        if (fill.width < fill.height)
            fill.width = fraction > 0.0f ? fill.height * std::min(1.0f, fraction * 20.0f) : 0.0f;
        surface(fill, UiShape::Bar, s.fillColor, fill.height * 0.5f);
    }
    if (e.text) {
        // The authored size is multiplied by the element's portrait enlargement and by the window
        // scale: 40 * 1.5 * 0.5 = 30 pixels.
        text(e.text, e.text->revision(), e.text->text(), r, e.text->fontSize * e.scale * scale, e.text->color,
             static_cast<int>(e.text->align));
    }
}

// The order of the blocks is the stacking order: focus ring, banner, full-screen advert, notice.
// The ring is left out under the advert.
void UiPass::overlay(const Overlay& o, const UiLayout& layout, int windowWidth, int windowHeight, float seconds) {
    const float scale = layout.viewport().scale;
    if (o.focused && !o.interstitialVisible) {
        // No rectangle comes back for a focused object that is not laid out at the moment, and
        // then no ring is drawn.
        if (auto rect = layout.rectOf(o.focused->sceneObject())) {
            // Alpha swings between 0.5 and 1, once in about 1.26 seconds.
            const float pulse = 0.75f + 0.25f * std::sin(seconds * 5.0f);
            quad(grown(*rect, 12.0f + 4.0f * scale), UiShape::FocusRing, kFocus * glm::vec4(1, 1, 1, pulse),
                 20.0f * scale);
        }
    }
    if (o.bannerVisible) {
        const ScreenRect banner = bannerRect(windowWidth, windowHeight);
        const ScreenRect drop = grown(banner, 6.0f * scale);
        surface(banner, UiShape::Panel, {0.97f, 0.97f, 1.0f, 1.0f}, 10.0f * scale, &drop, {0, 0, 0, 1}, 8.0f * scale);
        const ScreenRect badge{banner.x + 16.0f * scale, banner.y + 20.0f * scale, 80.0f * scale,
                               banner.height - 40.0f * scale};
        surface(badge, UiShape::Button, {1.0f, 0.78f, 0.1f, 1.0f}, 8.0f * scale);
        // The cache key is the owner's address, not its value. The constants all hold 0 but are
        // separate objects, so their addresses differ.
        text(&kBannerBadge, 0, "AD", badge, 38.0f * scale, {0.1f, 0.1f, 0.12f, 1.0f}, 1);
        // The text starts 108 units in, which is the badge's margin of 16, its width of 80 and a
        // gap of 12. The 124 taken off the width also leaves 16 at the right end.
        ScreenRect line = banner;
        line.x += 108.0f * scale;
        line.width -= 124.0f * scale;
        text(&kBannerText, 0, o.bannerText, line, 38.0f * scale, {0.1f, 0.12f, 0.2f, 1.0f}, 1);
    }
    if (o.interstitialVisible) {
        const ScreenRect area = interstitialRect(windowWidth, windowHeight);
        quad(area, UiShape::Flat, {0.02f, 0.04f, 0.1f, 0.94f});
        // Centred by its fractions: 0.14 + 0.72 + 0.14 across and 0.16 + 0.68 + 0.16 down.
        const ScreenRect card{area.x + area.width * 0.14f, area.y + area.height * 0.16f, area.width * 0.72f,
                              area.height * 0.68f};
        const ScreenRect drop = grown(card, 14.0f * scale);
        surface(card, UiShape::Panel, {0.1f, 0.35f, 0.75f, 1.0f}, 30.0f * scale, &drop, {0, 0, 0, 1}, 20.0f * scale);
        const ScreenRect tag{card.x + 30.0f * scale, card.y + 30.0f * scale, 240.0f * scale, 64.0f * scale};
        surface(tag, UiShape::Button, {1.0f, 0.78f, 0.1f, 1.0f}, 10.0f * scale);
        text(&kAdvertTag, 0, "ADVERT", tag, 40.0f * scale, {0.1f, 0.1f, 0.12f, 1.0f}, 1);
        const ScreenRect title{card.x + 40.0f * scale, card.y + card.height * 0.18f, card.width - 80.0f * scale,
                               card.height * 0.3f};
        text(&kTitleText, 0, o.interstitialTitle, title, 96.0f * scale, {1, 1, 1, 1}, 1);
        const ScreenRect body{card.x + 60.0f * scale, card.y + card.height * 0.5f, card.width - 120.0f * scale,
                              card.height * 0.4f};
        text(&kBodyText, 0, o.interstitialBody, body, 50.0f * scale, {0.9f, 0.94f, 1.0f, 1.0f}, 1);
        const ScreenRect hint{card.x + 40.0f * scale, card.y + card.height * 0.86f, card.width - 80.0f * scale,
                              card.height * 0.1f};
        text(&kHintText, 0, o.interstitialHint, hint, 36.0f * scale, {1.0f, 0.85f, 0.3f, 1.0f}, 1);
        const ScreenRect close = interstitialCloseRect(windowWidth, windowHeight);
        // A dark rim, a red disc and a cross, back to front. The cross is inset by 26 reference
        // pixels on each side, so it needs a button more than 52 wide to show.
        quad(grown(close, 4.0f * scale), UiShape::Circle, {0.0f, 0.0f, 0.0f, 0.6f});
        quad(close, UiShape::Circle, {0.9f, 0.2f, 0.2f, 1.0f});
        quad(grown(close, -26.0f * scale), UiShape::Close, {1, 1, 1, 1});
    }
    if (!o.notice.empty()) {
        const ScreenRect box = noticeRect(windowWidth, windowHeight);
        const ScreenRect drop = grown(box, 8.0f * scale);
        surface(box, UiShape::Panel, {0.05f, 0.07f, 0.12f, 0.92f}, 24.0f * scale, &drop, {0, 0, 0, 1}, 10.0f * scale);
        text(&kNoticeText, 0, o.notice, grown(box, -16.0f * scale), 42.0f * scale, {1, 1, 1, 1}, 1);
    }
}

// Builds and draws one frame and returns its number of draw calls. Depth testing and face culling
// are left disabled, so a caller that needs them has to enable them again.
int UiPass::draw(const UiLayout& layout, const Overlay& o, int windowWidth, int windowHeight, float seconds) {
    drawCalls_ = 0;
    quadsDrawn_ = 0;
    unknownSprites_ = 0;
    vertices_.clear();
    runs_.clear();
    labelsThisFrame_ = 0;
    // A window reported with no size counts as one pixel, so the shaders never receive a zero
    // here.
    window_ = {static_cast<float>(std::max(windowWidth, 1)), static_cast<float>(std::max(windowHeight, 1))};
    seconds_ = seconds;
    const float scale = layout.viewport().scale;
    const unsigned generation = atlas_.generation();
    for (const UiElement& e : layout.elements()) element(e, layout, scale);
    overlay(o, layout, windowWidth, windowHeight, seconds);
    // If a full list was already flushed, a second pass would blend those quads over themselves,
    // so the layout is repeated only while no draw call has been made.
    if (atlas_.generation() != generation && drawCalls_ == 0) {
        // The atlas grew or started afresh on the way: the texts before that point carry
        // coordinates of glyphs that are gone. Laid out again (nothing was drawn yet), they all
        // find theirs.
        vertices_.clear();
        runs_.clear();
        // Otherwise the second pass would count the same unknown sprites twice.
        unknownSprites_ = 0;
        for (const UiElement& e : layout.elements()) element(e, layout, scale);
        overlay(o, layout, windowWidth, windowHeight, seconds);
    }
    flush();
    return drawCalls_;
}

// Draws one quad with a program so that the work a driver puts off until first use happens now.
// State matches flush, since drivers may specialise on it. The pixels do land in the bound
// framebuffer. Returns false for a family that is out of range or not built.
bool UiPass::warm(int family) {
    if (family < 0 || family >= kFamilies || !programs_[family]) return false;
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, atlas_.texture());
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glBindVertexArray(vao_);
    glUseProgram(programs_[family]);
    glUniform2f(windowUniforms_[family], window_.x, window_.y);
    gl_.draws().drawing();
    glDrawArrays(GL_TRIANGLES, 0, 6);  // whatever the last frame left first
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    return true;
}

// Uploads and draws what has been collected, then empties the lists, so it can run at any point in
// a frame. With nothing collected it touches no GL state.
void UiPass::flush() {
    if (vertices_.empty()) return;
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, atlas_.texture());
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);  // the shader writes premultiplied colour
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    // Doubling takes a capacity of 256 to 1024 for 1000 quads; it must start above zero or the
    // loop would not end. The vertex array refers to the buffer by name, so its attributes stay
    // valid after the storage is replaced.
    if (vertices_.size() > static_cast<std::size_t>(bufferQuads_) * 6) {
        // More storage for the same buffer: no new GL object, and only once per size.
        while (static_cast<std::size_t>(bufferQuads_) * 6 < vertices_.size()) bufferQuads_ *= 2;
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bufferQuads_ * 6 * sizeof(Vertex)), nullptr,
                     GL_STREAM_DRAW);
    }
    // The slots and runs read below depend on this, so it comes after the last add and before
    // them.
    runs_.finish();
    drawn_.resize(vertices_.size());
    // vertices_ is in the order of submission and drawn_ in the order of drawing. If quad 2 has
    // slot 0, its vertices 12 to 17 are copied to 0 to 5.
    for (int q = 0; q < runs_.quadCount(); ++q) {
        std::copy_n(vertices_.begin() + q * 6, 6, drawn_.begin() + runs_.slotOf(q) * 6);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(drawn_.size() * sizeof(Vertex)), drawn_.data());
    std::string error;
    for (const UiRun& run : runs_.runs()) {
        int program = run.family;
        const bool shared =
            run.family == static_cast<int>(UiFamily::Text) || run.family == static_cast<int>(UiFamily::Surface);
        // Until their own programs exist, text and surfaces use the combined one, which avoids a
        // compile in the middle of a frame.
        if (!programs_[program] && shared && programs_[kFirstFrameProgram]) program = kFirstFrameProgram;
        // Other families are built on the spot. If that fails, the run is skipped and the build is
        // tried again at the next run that needs it.
        if (!programs_[program] && !buildProgram(program, &error)) continue;
        glUseProgram(programs_[program]);
        // Uniforms belong to a program, so the window size is set for whichever one was chosen,
        // using that program's own location.
        glUniform2f(windowUniforms_[program], window_.x, window_.y);
        gl_.draws().drawing();
        glDrawArrays(GL_TRIANGLES, run.firstQuad * 6, run.quads * 6);
        ++drawCalls_;
    }
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    quadsDrawn_ += static_cast<int>(vertices_.size() / 6);
    // Both lists are emptied together so that their quad indices start again from 0 in step.
    vertices_.clear();
    runs_.clear();
}

}  // namespace frontend
