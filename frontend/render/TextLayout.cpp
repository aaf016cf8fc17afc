/*
 * Turns a label's text into textured quads positioned inside a box, and keeps the result so that
 * an unchanged label costs only a lookup. A cache miss in TextCache::get runs layoutText, which
 * decodes the text, wraps it, shrinks the size while the lines overflow, then emits quads line by
 * line. Decoded characters and lines pass between these steps through two thread-local buffers, so
 * decoding must come before wrapping and wrapping before placement. Quads hold atlas coordinates,
 * so the atlas generation is part of what makes a cached block valid.
 */
#include "frontend/render/TextLayout.h"

#include <algorithm>

#include "frontend/render/GlyphAtlas.h"

namespace frontend {
namespace {

// Decodes UTF-8; a malformed byte becomes U+FFFD rather than ending the text.
void decodeUtf8(std::string_view text, std::vector<char32_t>& out) {
    out.clear();
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        // The lead byte's high bits give the sequence length; 0 marks a byte that cannot start
        // one. For 0xC3 0xA9 the length is 2, the mask 0x7f >> 2 leaves 0x03, and the second byte
        // adds six bits: (0x03 << 6) | 0x29 = 0xE9.
        int length = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xe ? 3 : (c >> 3) == 0x1e ? 4 : 0;
        if (length == 0 || i + static_cast<std::size_t>(length) > text.size()) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        char32_t cp = length == 1 ? c : c & (0x7f >> length);
        bool valid = true;
        for (int k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            if ((next & 0xc0) != 0x80) valid = false;
            cp = (cp << 6) | (next & 0x3f);
        }
        out.push_back(valid ? cp : 0xFFFD);
        // After a bad sequence only the lead byte is skipped, so 0xC3 followed by 'A' gives U+FFFD
        // and then a normal 'A'.
        i += valid ? static_cast<std::size_t>(length) : 1;
    }
}

// A half-open range of indices into tCodepoints, with its width in scaled pixels.
struct Line {
    std::size_t begin = 0, end = 0;
    float width = 0.0f;
};

// Reused between calls to avoid allocating per label. Each layoutText call overwrites both
// buffers.
thread_local std::vector<char32_t> tCodepoints;
thread_local std::vector<Line> tLines;

// Greedy wrapping at spaces; returns the widest unbreakable run.
float breakLines(GlyphAtlas& atlas, int bucket, float scale, float maxWidth, std::vector<Line>& lines) {
    lines.clear();
    const std::vector<char32_t>& cps = tCodepoints;
    float widest = 0.0f;
    std::size_t lineStart = 0;
    // The <= lets empty text produce one empty line, and a trailing newline produce an empty last
    // line.
    while (lineStart <= cps.size()) {
        float x = 0.0f;
        std::size_t i = lineStart;
        std::size_t lastSpace = std::string::npos;
        float widthAtSpace = 0.0f;
        char32_t previous = 0;
        while (i < cps.size() && cps[i] != U'\n') {
            const float advance =
                (atlas.glyph(bucket, cps[i]).advance + atlas.kerning(bucket, previous, cps[i])) * scale;
            // The width is noted before the space is added, so a space at a break does not disturb
            // alignment. With maxWidth 50 and 10 per character, "abc def" overflows at 'e' and
            // yields "abc" with width 30; the next line starts at 'd'.
            if (cps[i] == U' ') {
                lastSpace = i;
                widthAtSpace = x;
            } else if (x + advance > maxWidth && lastSpace != std::string::npos) {
                break;
            }
            x += advance;
            previous = cps[i];
            ++i;
        }
        // True only when the inner loop stopped on overflow. Without an earlier space a long word
        // runs on past maxWidth, and the returned width then makes layoutText shrink the text.
        if (i < cps.size() && cps[i] != U'\n' && lastSpace != std::string::npos) {
            lines.push_back({lineStart, lastSpace, widthAtSpace});
            widest = std::max(widest, widthAtSpace);
            lineStart = lastSpace + 1;
            continue;
        }
        lines.push_back({lineStart, i, x});
        widest = std::max(widest, x);
        if (i >= cps.size()) break;
        lineStart = i + 1;  // past the newline
    }
    return widest;
}

}  // namespace

void layoutText(GlyphAtlas& atlas, std::string_view text, float pixelSize, glm::vec2 box, platform::Text::Align align,
                TextBlock& out) {
    decodeUtf8(text, tCodepoints);
    float size = std::max(pixelSize, 1.0f);
    int bucket = GlyphAtlas::bucketFor(size);
    float scale = size / GlyphAtlas::bucketPixels(bucket);
    for (int attempt = 0; attempt < 3; ++attempt) {
        const float widest = breakLines(atlas, bucket, scale, box.x, tLines);
        const float height = atlas.lineSkip(bucket) * scale * static_cast<float>(tLines.size());
        const float fit =
            std::min(widest > box.x ? box.x / widest : 1.0f, height > box.y * 1.05f ? box.y / height : 1.0f);
        if (fit >= 0.999f || size <= pixelSize * 0.5f) break;
        size = std::max(size * fit, pixelSize * 0.5f);
        bucket = GlyphAtlas::bucketFor(size);
        scale = size / GlyphAtlas::bucketPixels(bucket);
    }
    // Read after measuring, because only the quads built below copy atlas coordinates that a reset
    // would make stale.
    const unsigned generation = atlas.generation();
    out.quads.clear();
    out.pixelSize = size;
    const float lineHeight = atlas.lineSkip(bucket) * scale;
    // Negative when the lines are taller than the box, which spreads the overflow evenly above and
    // below.
    float y = (box.y - lineHeight * static_cast<float>(tLines.size())) * 0.5f;
    for (const Line& line : tLines) {
        float x = align == platform::Text::Align::Left    ? 0.0f
                  : align == platform::Text::Align::Right ? box.x - line.width
                                                          : (box.x - line.width) * 0.5f;
        char32_t previous = 0;
        for (std::size_t i = line.begin; i < line.end; ++i) {
            x += atlas.kerning(bucket, previous, tCodepoints[i]) * scale;
            const Glyph& g = atlas.glyph(bucket, tCodepoints[i]);
            if (g.width > 0.0f) {
                GlyphQuad q;
                q.min = {x + g.offsetX * scale, y + g.offsetY * scale};
                q.max = q.min + glm::vec2(g.width, g.height) * scale;
                q.uvMin = {g.u0, g.v0};
                q.uvMax = {g.u1, g.v1};
                out.quads.push_back(q);
            }
            x += g.advance * scale;
            previous = tCodepoints[i];
        }
        y += lineHeight;
    }
    // The atlas filled up and started over while we were at it: lay out again on the fresh one.
    if (atlas.generation() != generation) layoutText(atlas, text, pixelSize, box, align, out);
}

const TextBlock& TextCache::get(GlyphAtlas& atlas, const void* owner, unsigned revision, std::string_view text,
                                float pixelSize, glm::vec2 box, platform::Text::Align align) {
    // A new entry has a block.pixelSize of 0, which fails the test below even if its other fields
    // happen to match. The returned reference survives later insertions but not clear().
    Entry& e = entries_[owner];
    const bool fresh = e.revision == revision && e.text == text && e.pixelSize == pixelSize && e.box == box &&
                       e.align == align && e.generation == atlas.generation() && !(e.block.pixelSize == 0.0f);
    if (fresh) return e.block;
    e.revision = revision;
    e.text.assign(text.data(), text.size());
    e.pixelSize = pixelSize;
    e.box = box;
    e.align = align;
    layoutText(atlas, text, pixelSize, box, align, e.block);
    // Read after the layout, since laying out can itself restart the atlas; the earlier value
    // would make this entry look stale on the next call.
    e.generation = atlas.generation();
    ++rebuilds_;
    return e.block;
}

}  // namespace frontend
