/*
 * Serves glyphs from glyphs_ and makes the absent ones through add(). Without a texture, add()
 * keeps the pixels of rasterize() in rendered_; with one, place() packs them into shelves, rows
 * filled left to right and stacked downwards. adopt() moves fonts and pixels from the first kind
 * of atlas to the second and has to come before init(). Running out of room ends in reset(), which
 * empties glyphs_ and raises generation_.
 */
#include "frontend/render/GlyphAtlas.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cstdio>

#include "frontend/render/GlObjects.h"

namespace frontend {
namespace {

constexpr int kBorder = 1;  // cleared texels around each glyph: bilinear sampling reads no neighbour

// The size sits in the high 32 bits and the character in the low: bucket 3 with 'A' (0x41) gives
// 0x300000041.
std::uint64_t glyphKey(int bucket, char32_t codepoint) {
    return (static_cast<std::uint64_t>(bucket) << 32) | static_cast<std::uint64_t>(codepoint);
}

// The bold cut reads better over a moving 3D view; the regular face when it is missing.
std::string boldSibling(const std::string& path) {
    const std::string suffix = ".ttf";
    if (path.size() <= suffix.size() || path.compare(path.size() - suffix.size(), suffix.size(), suffix) != 0)
        return path;
    // "Sans.ttf" becomes "Sans-Bold.ttf"; opening it for reading is the test that it exists.
    const std::string bold = path.substr(0, path.size() - suffix.size()) + "-Bold.ttf";
    if (std::FILE* f = std::fopen(bold.c_str(), "rb")) {
        std::fclose(f);
        return bold;
    }
    return path;
}

}  // namespace

// Faces are closed before TTF_Quit, which must come last. The texture is not freed here, as it
// belongs to the GlObjects that made it.
GlyphAtlas::~GlyphAtlas() {
    for (TTF_Font* face : fonts_) {
        if (face) TTF_CloseFont(face);
    }
    if (ownsTtf_) TTF_Quit();
}

bool GlyphAtlas::openFonts(const std::string& fontPath, std::string* error) {
    // Once fonts are owned, by an earlier call or by adopt(), the library is not started again and
    // path_ stays, whatever fontPath says.
    if (!ownsTtf_) {
        if (TTF_Init() != 0) {
            if (error) *error = std::string("SDL_ttf: ") + TTF_GetError();
            return false;
        }
        ownsTtf_ = true;
        path_ = boldSibling(fontPath);
    }
    // One size now, so a missing or broken font is reported at start-up.
    if (!font(bucketFor(34.0f))) {
        if (error) *error = "cannot open font " + path_ + ": " + TTF_GetError();
        return false;
    }
    return true;
}

void GlyphAtlas::adopt(GlyphAtlas& cpuOnly) {
    // Does nothing if this atlas already has its fonts, if the other has none, or if the other has
    // a texture, since its glyphs are then placed there.
    if (ownsTtf_ || !cpuOnly.ownsTtf_ || cpuOnly.texture_ != 0) return;
    std::swap(fonts_, cpuOnly.fonts_);
    std::swap(lineSkip_, cpuOnly.lineSkip_);
    std::swap(path_, cpuOnly.path_);
    // The duty to call TTF_Quit moves along with the fonts, so one start still gets one quit.
    std::swap(ownsTtf_, cpuOnly.ownsTtf_);
    // The pixels move but the entries of glyphs_ do not: those lack atlas coordinates, and a miss
    // in glyph() is what sends each one to place().
    rendered_ = std::move(cpuOnly.rendered_);
    cpuOnly.rendered_.clear();
    cpuOnly.glyphs_.clear();
}

bool GlyphAtlas::init(GlObjects& gl, const std::string& fontPath, std::string* error) {
    if (!openFonts(fontPath, error)) return false;
    texture_ = gl.texture();
    specifyTexture();
    // These act on the texture specifyTexture() left bound. The default minifying filter needs
    // mipmaps, and there is just level 0.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glyphs_.reserve(1024);
    return true;
}

TTF_Font* GlyphAtlas::font(int bucket) const {
    const auto i = static_cast<std::size_t>(bucket);
    if (fonts_[i]) return fonts_[i];
    // A failed open leaves the slot null, so the next call tries again.
    fonts_[i] = TTF_OpenFont(path_.c_str(), kBucketPixels[i]);
    if (!fonts_[i]) return nullptr;
    TTF_SetFontHinting(fonts_[i], TTF_HINTING_LIGHT);
    lineSkip_[i] = static_cast<float>(TTF_FontLineSkip(fonts_[i]));
    return fonts_[i];
}

float GlyphAtlas::lineSkip(int bucket) const {
    // Called for its side effect of filling lineSkip_, which stays 0 if the font cannot be opened.
    font(bucket);
    return lineSkip_[static_cast<std::size_t>(bucket)];
}

int GlyphAtlas::bucketFor(float pixels) {
    for (std::size_t i = 0; i < kBucketPixels.size(); ++i) {
        // 30 pixels picks index 3 (34), and so does 34 itself; 200 is beyond the list and falls to
        // the last, 136.
        if (static_cast<float>(kBucketPixels[i]) >= pixels) return static_cast<int>(i);
    }
    return static_cast<int>(kBucketPixels.size()) - 1;
}

float GlyphAtlas::kerning(int bucket, char32_t previous, char32_t current) const {
    // A previous of 0 means there is no character before this one, so no kerning.
    TTF_Font* face = previous ? font(bucket) : nullptr;
    if (!face) return 0.0f;
    return static_cast<float>(TTF_GetFontKerningSizeGlyphs32(face, previous, current));
}

// The reference holds while other glyphs are added, but a reset() in a later call destroys what it
// points to.
const Glyph& GlyphAtlas::glyph(int bucket, char32_t codepoint) {
    auto it = glyphs_.find(glyphKey(bucket, codepoint));
    if (it != glyphs_.end()) return it->second;
    // A clock or a counter shows a new digit in a frame where nothing else changes: a size's
    // digits are made together, the first time any of them is asked for, so that such a frame
    // renders and allocates nothing.
    if (codepoint >= U'0' && codepoint <= U'9') {
        for (char32_t digit = U'0'; digit <= U'9'; ++digit) {
            // The digit asked for is left to the end: if making another one triggered reset(), a
            // reference taken earlier would dangle.
            if (digit != codepoint && glyphs_.find(glyphKey(bucket, digit)) == glyphs_.end()) add(bucket, digit);
        }
    }
    return add(bucket, codepoint);
}

const Glyph& GlyphAtlas::add(int bucket, char32_t codepoint) {
    const std::uint64_t key = glyphKey(bucket, codepoint);
    if (texture_ == 0) {  // CPU only: keep the pixels for the atlas that adopts them
        auto kept = rendered_.emplace(key, rasterize(bucket, codepoint)).first;
        return glyphs_.emplace(key, kept->second.metrics).first->second;
    }
    auto waiting = rendered_.find(key);
    // place() may empty glyphs_, but it runs as an argument, before emplace inserts, so the new
    // entry survives.
    if (waiting == rendered_.end()) return glyphs_.emplace(key, place(rasterize(bucket, codepoint))).first->second;
    // Moved out before the erase destroys it; once placed, the pixels are not kept.
    const GlyphBitmap bitmap = std::move(waiting->second);
    rendered_.erase(waiting);
    return glyphs_.emplace(key, place(bitmap)).first->second;
}

// Left undefined: every glyph is uploaded with its own cleared border. Growing re-specifies the
// same texture, so no GL object is made after start-up.
void GlyphAtlas::specifyTexture() {
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kSize, height_, 0, GL_RED, GL_UNSIGNED_BYTE, nullptr);
}

void GlyphAtlas::reset() {
    glyphs_.clear();  // rendered glyphs not placed yet stay good
    shelfX_ = shelfY_ = shelfHeight_ = 0;
    ++generation_;
}

// Failure gives a bitmap without coverage, which place() accepts as blank. The advance is 0 if the
// face or its metrics fail, but is kept if just the rendering does.
GlyphBitmap GlyphAtlas::rasterize(int bucket, char32_t codepoint) const {
    TTF_Font* face = font(bucket);
    GlyphBitmap bitmap;
    Glyph& g = bitmap.metrics;
    if (!face) return bitmap;
    int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
    if (TTF_GlyphMetrics32(face, codepoint, &minX, &maxX, &minY, &maxY, &advance) != 0) return bitmap;
    g.advance = static_cast<float>(advance);
    // Drawn in white, so the alpha channel alone carries the coverage.
    SDL_Surface* surface = TTF_RenderGlyph32_Blended(face, codepoint, SDL_Color{255, 255, 255, 255});
    if (!surface) return bitmap;
    // Crop the bitmap to its inked pixels.
    SDL_LockSurface(surface);
    const auto* pixels = static_cast<const std::uint8_t*>(surface->pixels);
    // The box starts inside out, so right stays below left when no pixel has ink.
    int left = surface->w, right = -1, top = surface->h, bottom = -1;
    auto alphaAt = [&](int x, int y) {
        // Rows are stepped by pitch, which may be more than the width times four bytes.
        const std::uint32_t p = *reinterpret_cast<const std::uint32_t*>(pixels + y * surface->pitch + x * 4);
        return static_cast<std::uint8_t>((p & surface->format->Amask) >> surface->format->Ashift);
    };
    for (int y = 0; y < surface->h; ++y) {
        for (int x = 0; x < surface->w; ++x) {
            if (alphaAt(x, y) == 0) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    if (right >= left) {  // else blank, like a space
        const int w = right - left + 1;
        const int h = bottom - top + 1;
        bitmap.coverage.resize(static_cast<std::size_t>(w * h));
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x)
                bitmap.coverage[static_cast<std::size_t>(y * w + x)] = alphaAt(left + x, top + y);
        }
        // A negative minX puts ink left of the pen: left 0 with minX -2 gives -2. A positive one
        // adds nothing.
        g.offsetX = static_cast<float>(left + std::min(minX, 0));
        g.offsetY = static_cast<float>(top);
        g.width = static_cast<float>(w);
        g.height = static_cast<float>(h);
    }
    SDL_UnlockSurface(surface);
    SDL_FreeSurface(surface);
    return bitmap;
}

Glyph GlyphAtlas::place(const GlyphBitmap& bitmap) {
    Glyph g = bitmap.metrics;
    if (bitmap.coverage.empty()) return g;
    const int w = static_cast<int>(g.width), h = static_cast<int>(g.height);
    const int blockW = w + 2 * kBorder, blockH = h + 2 * kBorder;
    // A 10 by 14 glyph needs a 12 by 16 block. With shelfX_ at 2040 it would end at 2052, past
    // 2048, so a new shelf opens below the tallest block of this one.
    if (shelfX_ + blockW > kSize) {
        shelfX_ = 0;
        shelfY_ += shelfHeight_;
        shelfHeight_ = 0;
    }
    if (shelfY_ + blockH > height_) {
        if (height_ < kSize) {
            height_ = kSize;
            specifyTexture();
        }
        // Needed after growing too: respecifying the texture drops its contents, and old v
        // coordinates were fractions of the smaller height. The glyph in hand then goes to the top
        // left corner.
        reset();
    }
    // Zeroing the whole block supplies the border; with w 10 the first row of ink starts at index
    // 13.
    scratch_.assign(static_cast<std::size_t>(blockW * blockH), 0);
    for (int y = 0; y < h; ++y) {
        std::copy_n(bitmap.coverage.begin() + y * w, w, scratch_.begin() + (y + kBorder) * blockW + kBorder);
    }
    glBindTexture(GL_TEXTURE_2D, texture_);
    // Rows are packed bytes. Under GL's default alignment of 4, a block 13 wide would be read as
    // if its rows were 16 apart.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, shelfX_, shelfY_, blockW, blockH, GL_RED, GL_UNSIGNED_BYTE, scratch_.data());
    // Read after any growth, so the coordinates match the current height; they span the ink
    // without its border.
    const float width = static_cast<float>(kSize), height = static_cast<float>(height_);
    const int x0 = shelfX_ + kBorder, y0 = shelfY_ + kBorder;
    g.u0 = static_cast<float>(x0) / width;
    g.v0 = static_cast<float>(y0) / height;
    g.u1 = static_cast<float>(x0 + w) / width;
    g.v1 = static_cast<float>(y0 + h) / height;
    shelfX_ += blockW;
    shelfHeight_ = std::max(shelfHeight_, blockH);
    return g;
}

}  // namespace frontend
