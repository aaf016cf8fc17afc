#pragma once
// Glyphs of DejaVu Sans rendered with SDL2_ttf into one GL texture, at a few pixel sizes, each
// glyph once. A size is opened the first time a text asks for it, so start-up pays only for the
// sizes the first screen shows. Needs SDL2_ttf and a current GL context, except an atlas opened
// with openFonts only: that one renders glyphs on the CPU and keeps their pixels, for another
// thread to lay texts out before there is a context; the real atlas takes them over (adopt).
#include <epoxy/gl.h>

#include <array>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

struct _TTF_Font;

namespace frontend {

class GlObjects;

struct Glyph {
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  // atlas coordinates
    float offsetX = 0, offsetY = 0;        // bitmap's top-left from the pen, y down from the line top
    float width = 0, height = 0;           // bitmap size in pixels
    float advance = 0;
};

// A glyph's inked pixels (coverage, width x height, rows top down) before it has a place.
struct GlyphBitmap {
    Glyph metrics;  // no atlas coordinates yet
    std::vector<std::uint8_t> coverage;
};

class GlyphAtlas {
public:
    static constexpr int kSize = 2048;
    // The texture starts this tall: a first screen's glyphs fit, and the driver clears a quarter
    // of the memory before the first frame. The first glyph that does not fit grows it to kSize.
    static constexpr int kFirstHeight = 512;
    static constexpr std::array<int, 8> kBucketPixels = {12, 17, 24, 34, 48, 68, 96, 136};

    GlyphAtlas() = default;
    ~GlyphAtlas();
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    bool init(GlObjects& gl, const std::string& fontPath, std::string* error);
    // Fonts only, no texture: glyph() renders on the CPU and keeps the pixels.
    bool openFonts(const std::string& fontPath, std::string* error);
    // Before init: takes the fonts and rendered glyphs of a CPU-only atlas (left empty), so
    // init opens nothing and the glyphs are only placed when first asked for.
    void adopt(GlyphAtlas& cpuOnly);
    std::size_t renderedGlyphs() const { return rendered_.size(); }

    // The smallest size at least `pixels` tall, or the largest we have.
    static int bucketFor(float pixels);
    static float bucketPixels(int bucket) {
        return static_cast<float>(kBucketPixels[static_cast<std::size_t>(bucket)]);
    }
    float lineSkip(int bucket) const;
    float kerning(int bucket, char32_t previous, char32_t current) const;

    // Renders the glyph on first use. When the texture is full it grows, or at full size starts
    // afresh; either way it bumps generation(), so cached layouts know their atlas coordinates
    // went stale.
    const Glyph& glyph(int bucket, char32_t codepoint);
    unsigned generation() const { return generation_; }
    GLuint texture() const { return texture_; }
    int height() const { return height_; }

private:
    const Glyph& add(int bucket, char32_t codepoint);  // renders and places one not yet made
    GlyphBitmap rasterize(int bucket, char32_t codepoint) const;
    Glyph place(const GlyphBitmap& bitmap);
    void reset();
    void specifyTexture();
    _TTF_Font* font(int bucket) const;  // opens the size on first use; nullptr if it cannot

    std::string path_;
    mutable std::array<_TTF_Font*, kBucketPixels.size()> fonts_{};
    mutable std::array<float, kBucketPixels.size()> lineSkip_{};
    std::unordered_map<std::uint64_t, Glyph> glyphs_;
    std::unordered_map<std::uint64_t, GlyphBitmap> rendered_;  // not placed yet
    std::vector<std::uint8_t> scratch_;
    GLuint texture_ = 0;
    int height_ = kFirstHeight;
    int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
    unsigned generation_ = 0;
    bool ownsTtf_ = false;
};

}  // namespace frontend
