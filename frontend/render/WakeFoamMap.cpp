/*
 * Paints boat wakes into a square map on the CPU and packs it as four bytes a texel: foam, hull
 * shade and the swell's slope along x and z. Each paint recentres the map, clears three float
 * grids, stamps boats and trail points into them, then packs the result. Every stamp widens the
 * painted bounds, which limit the packing and, once packed, answer which area or span holds paint.
 * The point queries read the float grids, so they see foam without its grain.
 */
#include "frontend/render/WakeFoamMap.h"

#include <algorithm>
#include <cmath>

#include "frontend/render/ShaderSources.h"

namespace frontend {
namespace {

static_assert(WakeFoamMap::kMetres == shaders::kFoamMetres && WakeFoamMap::kMaxSlope == shaders::kFoamMaxSlope,
              "the water shaders read the map at this scale");

// The byte of a level slope. Slopes use 0 to 254 so that zero falls exactly on a whole byte: the
// steepest descent is 0, the steepest climb 254.
constexpr std::uint8_t kFlat = 127;

std::uint8_t unitByte(float value) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

std::uint8_t slopeByte(float slope) {
    const float s = std::clamp(slope / WakeFoamMap::kMaxSlope, -1.0f, 1.0f);
    return static_cast<std::uint8_t>(std::lround(static_cast<float>(kFlat) * (1.0f + s)));
}

// Floors rather than truncates, so a position just short of the origin gives -1 and not the first
// texel.
int texelIndex(glm::vec2 xz, glm::vec2 origin) {
    const glm::ivec2 t = glm::ivec2(glm::floor((xz - origin) / WakeFoamMap::kTexel));
    if (t.x < 0 || t.y < 0 || t.x >= WakeFoamMap::kTexels || t.y >= WakeFoamMap::kTexels) return -1;
    return t.y * WakeFoamMap::kTexels + t.x;
}

}  // namespace

// Keeps the pointer, not a copy: the `size` by `size` bytes must stay alive while paint is used.
// Null leaves the foam without grain.
void WakeFoamMap::setGrain(const std::uint8_t* noise, int size) {
    noise_ = noise;
    noiseSize_ = size;
}

void WakeFoamMap::paint(const glm::vec4* points, int count, const glm::vec4* boats, int boatCount, float lifetime,
                        float seconds) {
    const bool wasEmpty = empty_;
    empty_ = count <= 0 && boatCount <= 0;
    if (empty_) {
        // Only the first empty paint has bytes to reset. The float grids keep their old values,
        // which is why the queries test `empty_` first.
        if (!wasEmpty) clearTexels();
        return;
    }
    foam_.fill(0.0f);
    lift_.fill(0.0f);
    shade_.fill(0.0f);
    // Centred on the first boat (the player), else the newest point of the first trail,
    // snapped to whole texels so the foam does not swim as the map follows it.
    const glm::vec2 followed = boatCount > 0 ? glm::vec2(boats[0]) : glm::vec2(points[0]);
    origin_ = glm::floor((followed - glm::vec2(kMetres * 0.5f)) / kTexel) * kTexel;
    // Inverted bounds, so the first stamp sets both ends; if nothing is stamped they stay inverted
    // and the packing loops do not run.
    paintedLo_ = glm::ivec2(kTexels);
    paintedHi_ = glm::ivec2(-1);
    for (int b = 0; b < boatCount; ++b) paintShade(boats[b]);
    for (int p = 0; p < count; ++p) paintPoint(points[p], lifetime);
    pack(seconds);
}

// A stamp wholly off the map gets `lo` beyond `hi` on some axis and paints nothing. The bounds may
// still widen, as they need only enclose the paint.
WakeFoamMap::TexelRect WakeFoamMap::reachOf(glm::vec2 centre, float reach) {
    // The map's one-texel rim stays clear, so the water beyond the map reads no wake.
    const TexelRect r{glm::max(glm::ivec2(glm::floor((centre - reach - origin_) / kTexel)), glm::ivec2(1)),
                      glm::min(glm::ivec2(glm::floor((centre + reach - origin_) / kTexel)), glm::ivec2(kTexels - 2))};
    paintedLo_ = glm::min(paintedLo_, r.lo);
    paintedHi_ = glm::max(paintedHi_, r.hi);
    return r;
}

// `w` holds the position in x and y, the age in z and the strength in w. Strength fades with the
// square of the remaining life: halfway through, a quarter is left, and a point past its lifetime
// stops at the early return.
void WakeFoamMap::paintPoint(glm::vec4 w, float lifetime) {
    const float age = w.z;
    const float fresh = std::max(1.0f - age / lifetime, 0.0f);
    const float life = fresh * fresh * w.w;
    if (life <= 0.002f) return;
    // A ring that widens and blurs with age around a soft core: at age 0 its radius is 0.5, at age
    // 2 it is 3.5.
    const float spread = 0.5f + age * 1.5f;
    const float width = 0.22f + age * 0.18f;
    const float coreWidth = 0.12f + age * 0.25f;
    // Stops where little is left to see: the ring is down to about 0.002 of its peak at 2.5
    // widths, the core to about 0.007 where the squared distance is five times `coreWidth`.
    const TexelRect r = reachOf(glm::vec2(w), std::max(spread + 2.5f * width, std::sqrt(coreWidth * 5.0f)));
    for (int y = r.lo.y; y <= r.hi.y; ++y) {
        for (int x = r.lo.x; x <= r.hi.x; ++x) {
            const glm::vec2 centre = origin_ + (glm::vec2(x, y) + 0.5f) * kTexel;
            const float d = glm::length(centre - glm::vec2(w));
            const float off = (d - spread) / width;
            const float ring = std::exp(-off * off);
            const float core = std::exp(-d * d / coreWidth) * fresh * fresh;
            const auto i = static_cast<std::size_t>(y * kTexels + x);
            // Foam takes the strongest mark, so the close points of a trail do not add up to solid
            // white; lift is summed, so crossing swells pile up.
            foam_[i] = std::max(foam_[i], life * std::max(ring * 0.8f, core * 0.85f));
            lift_[i] += life * ring * 0.1f;
        }
    }
}

void WakeFoamMap::paintShade(glm::vec4 boat) {
    // A soft ellipse under the hull, 1.8 m across and 3.8 m long, along the boat's heading.
    const glm::vec2 centre(boat), along(boat.z, boat.w);
    // Wide enough for the whole ellipse: the shade ends at 1.2 times the half length of 1.9, or
    // 2.28.
    const TexelRect r = reachOf(centre, 3.0f);
    for (int y = r.lo.y; y <= r.hi.y; ++y) {
        for (int x = r.lo.x; x <= r.hi.x; ++x) {
            const glm::vec2 d = origin_ + (glm::vec2(x, y) + 0.5f) * kTexel - centre;
            // Across and along the hull. The heading must have unit length, or the ellipse would
            // change size.
            const glm::vec2 local(glm::dot(d, glm::vec2(along.y, -along.x)), glm::dot(d, along));
            const float e = glm::length(local / glm::vec2(0.9f, 1.9f));
            // Full shade up to 0.6 of the ellipse, none from 1.2, smooth between: at 0.9 `t` is
            // 0.5 and the shade is half.
            const float t = std::clamp((e - 0.6f) / 0.6f, 0.0f, 1.0f);
            const auto i = static_cast<std::size_t>(y * kTexels + x);
            shade_[i] = std::max(shade_[i], 1.0f - t * t * (3.0f - 2.0f * t));
        }
    }
}

void WakeFoamMap::pack(float seconds) {
    // The grain of two noise scales, one drifting, as the water used to sample per pixel.
    auto noiseAt = [this](glm::vec2 uv) {
        const glm::ivec2 t = glm::ivec2(glm::floor(uv * static_cast<float>(noiseSize_)));
        // The remainder of a negative number is negative, so the size is added and the remainder
        // taken again: at size 64, -1 wraps to 63.
        const int x = ((t.x % noiseSize_) + noiseSize_) % noiseSize_,
                  y = ((t.y % noiseSize_) + noiseSize_) % noiseSize_;
        return static_cast<float>(noise_[y * noiseSize_ + x]) / 255.0f;
    };
    // Resets the whole map, because the last paint may lie outside the new bounds.
    clearTexels();
    // Only what was painted, and the texels around it where the swell's slope reaches.
    const glm::ivec2 lo = glm::max(paintedLo_ - 1, glm::ivec2(1)),
                     hi = glm::min(paintedHi_ + 1, glm::ivec2(kTexels - 2));
    writtenLo_ = lo;
    writtenHi_ = hi;
    for (int y = lo.y; y <= hi.y; ++y) {
        for (int x = lo.x; x <= hi.x; ++x) {
            const auto i = static_cast<std::size_t>(y * kTexels + x);
            float foam = foam_[i];
            if (foam > 0.0f && noise_) {
                const glm::vec2 p = origin_ + (glm::vec2(x, y) + 0.5f) * kTexel;
                // Sampled by world position, so the pattern does not move with the map. The scales
                // repeat about every 11 and 4.3 metres.
                const float grain =
                    noiseAt(p * 0.09f + glm::vec2(seconds * 0.02f, 0.0f)) * 0.6f + noiseAt(p * 0.23f) * 0.4f;
                // Scales foam by 0.5 to 1.4; unitByte cuts off what exceeds 1.
                foam *= 0.5f + 0.9f * grain;
            }
            std::uint8_t* texel = &texels_[4 * i];
            texel[0] = unitByte(foam);
            texel[1] = unitByte(shade_[i]);
            // The swell's slope by central differences.
            texel[2] = slopeByte((lift_[i + 1] - lift_[i - 1]) / (2.0f * kTexel));
            // One row up or down is `kTexels` entries away. The clear rim keeps all four
            // neighbours inside the grid.
            texel[3] = slopeByte((lift_[i + kTexels] - lift_[i - kTexels]) / (2.0f * kTexel));
        }
    }
    // First beyond last marks a row without paint.
    rowFirst_.fill(kTexels);
    rowLast_.fill(-1);
    for (int y = lo.y; y <= hi.y; ++y) {
        for (int x = lo.x; x <= hi.x; ++x) {
            const std::uint8_t* texel = &texels_[4 * static_cast<std::size_t>(y * kTexels + x)];
            // Tests the packed bytes, so marks too faint to survive rounding do not widen the row.
            if (texel[0] == 0 && texel[1] == 0 && texel[2] == kFlat && texel[3] == kFlat) continue;
            const auto row = static_cast<std::size_t>(y);
            rowFirst_[row] = static_cast<std::int16_t>(std::min<int>(rowFirst_[row], x));
            rowLast_[row] = static_cast<std::int16_t>(x);
        }
    }
}

void WakeFoamMap::clearTexels() {
    for (std::size_t i = 0; i < texels_.size(); i += 4) {
        texels_[i] = texels_[i + 1] = 0;
        // A level slope is 127; zero here would read as the steepest descent.
        texels_[i + 2] = texels_[i + 3] = kFlat;
    }
}

// Leaves `lo` and `hi` untouched when it returns false. Written texels 10 to 20 give an area from
// 9 to 22 texels off the origin.
bool WakeFoamMap::paintedArea(glm::vec2& lo, glm::vec2& hi) const {
    if (empty_ || writtenHi_.x < writtenLo_.x || writtenHi_.y < writtenLo_.y) return false;
    // A linear sample reads the texels either side of it: one texel's margin, and one more
    // for the rounding of the sample's position.
    lo = origin_ + glm::vec2(writtenLo_ - 1) * kTexel;
    hi = origin_ + glm::vec2(writtenHi_ + 2) * kTexel;
    return true;
}

// Often tighter than paintedArea, as it joins only the rows near the band. A band clear of the
// written rows gives an empty loop and false.
bool WakeFoamMap::paintedSpan(float zLo, float zHi, float& xLo, float& xHi) const {
    if (empty_ || writtenHi_.y < writtenLo_.y) return false;
    // The rows whose texels a sample in the band can read: a texel and one more either side.
    const int from = std::max(static_cast<int>(std::floor((zLo - origin_.y) / kTexel)) - 2, writtenLo_.y);
    const int to = std::min(static_cast<int>(std::floor((zHi - origin_.y) / kTexel)) + 2, writtenHi_.y);
    int first = kTexels, last = -1;
    for (int y = from; y <= to; ++y) {
        first = std::min<int>(first, rowFirst_[static_cast<std::size_t>(y)]);
        last = std::max<int>(last, rowLast_[static_cast<std::size_t>(y)]);
    }
    if (last < first) return false;
    xLo = origin_.x + static_cast<float>(first - 1) * kTexel;
    xHi = origin_.x + static_cast<float>(last + 2) * kTexel;
    return true;
}

float WakeFoamMap::foamAt(glm::vec2 xz) const {
    const int i = empty_ ? -1 : texelIndex(xz, origin_);
    return i < 0 ? 0.0f : foam_[static_cast<std::size_t>(i)];
}

float WakeFoamMap::liftAt(glm::vec2 xz) const {
    const int i = empty_ ? -1 : texelIndex(xz, origin_);
    return i < 0 ? 0.0f : lift_[static_cast<std::size_t>(i)];
}

float WakeFoamMap::shadeAt(glm::vec2 xz) const {
    const int i = empty_ ? -1 : texelIndex(xz, origin_);
    return i < 0 ? 0.0f : shade_[static_cast<std::size_t>(i)];
}

}  // namespace frontend
