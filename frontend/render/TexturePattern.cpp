/*
 * Computes procedural paint patterns pixel by pixel on the CPU. makePatternImage walks the image,
 * maps each texel centre to (u, v), and asks pixel for a colour, which picks a formula by pattern
 * name. The formulas keep no state, so the same colour, name and size give the same image. They
 * may return values above 1; the range is enforced once, when the bytes are written.
 */
#include "frontend/render/TexturePattern.h"

#include <cmath>
#include <glm/gtc/constants.hpp>

#include "frontend/render/MeshBuilder.h"

namespace frontend {
namespace {

// Weights green most and blue least, as the eye does; they sum to 1, so white gives 1.
float luminance(glm::vec3 c) { return glm::dot(c, glm::vec3(0.299f, 0.587f, 0.114f)); }

// A colour that reads against the base: white on dark paint, near-black on light paint.
glm::vec3 accentFor(glm::vec3 base) { return luminance(base) > 0.55f ? base * 0.18f : glm::vec3(0.96f); }

// Two layers of noise, the second finer and weaker. The weights sum to 1, which keeps the result
// within the range of a single layer.
float fbm(glm::vec2 p) {
    return 0.65f * shapeNoise(glm::vec3(p, 0.5f)) + 0.35f * shapeNoise(glm::vec3(p * 2.3f, 4.5f));
}

glm::vec3 flames(glm::vec3 base, float u, float v) {
    // Tongues licking back from the nose; their length varies along the hull's height.
    const float tongue =
        0.3f + 0.22f * std::pow(std::abs(std::sin(v * 9.0f + 0.6f)), 1.5f) + 0.08f * std::sin(v * 23.0f);
    // The tongue length stays between 0.22 and 0.6, so the division is never by zero. With a
    // length of 0.4 the tip lies at u = 0.6, and u = 0.8 gives depth 0.5, the middle colour.
    const float depth = (u - (1.0f - tongue)) / tongue;  // 0 at the tip, 1 at the nose
    if (depth < -0.04f) return base;
    if (depth < 0.0f) return base * 0.25f;  // dark outline
    const glm::vec3 tip{0.85f, 0.08f, 0.03f};
    const glm::vec3 mid{1.0f, 0.5f, 0.05f};
    const glm::vec3 root{1.0f, 0.92f, 0.3f};
    return depth < 0.5f ? glm::mix(tip, mid, depth * 2.0f) : glm::mix(mid, root, (depth - 0.5f) * 2.0f);
}

// The first matching test wins, so dark patches cover the olive ones, and pale ones appear only
// where neither applies. The second noise uses another frequency and offset so that its patches do
// not follow the first.
glm::vec3 camo(glm::vec3 base, float u, float v) {
    const float n = fbm(glm::vec2(u, v) * 7.0f);
    const float m = fbm(glm::vec2(u, v) * 5.0f + glm::vec2(11.0f, 3.0f));
    if (n > 0.25f) return base * 0.45f;
    if (m > 0.2f) return glm::mix(base, glm::vec3(0.35f, 0.33f, 0.2f), 0.5f);
    if (n < -0.35f) return glm::mix(base, glm::vec3(0.9f, 0.88f, 0.75f), 0.35f);
    return base;
}

// Names are matched exactly; "plain" has no branch and reaches the final return like an unknown
// name.
glm::vec3 pixel(glm::vec3 base, std::string_view pattern, float u, float v) {
    const glm::vec3 accent = accentFor(base);
    if (pattern == "stripes") {
        // Two racing stripes along the hull, a broad one and a thin one.
        if (std::abs(v - 0.55f) < 0.07f || std::abs(v - 0.72f) < 0.025f) return accent;
        return base;
    }
    if (pattern == "flames") return flames(base, u, v);
    if (pattern == "camo") return camo(base, u, v);
    if (pattern == "dots") {
        // A whole number of cells makes the dots meet where u repeats. Odd rows shift by half a
        // cell, and 0.3 is the dot's radius in cells.
        const float cells = 10.0f;
        const float row = std::floor(v * cells);
        const glm::vec2 cell =
            glm::fract(glm::vec2(u * cells + (static_cast<int>(row) % 2 ? 0.5f : 0.0f), v * cells)) - 0.5f;
        return glm::length(cell) < 0.3f ? accent : base;
    }
    if (pattern == "checker") {
        // The count across u must stay even, or two squares of the same colour would touch where
        // the texture repeats.
        const int cu = static_cast<int>(std::floor(u * 8.0f));
        const int cv = static_cast<int>(std::floor(v * 8.0f));
        return (cu + cv) % 2 ? accent : base;
    }
    if (pattern == "carbon") {
        const glm::vec2 c = glm::fract(glm::vec2(u, v) * 24.0f);
        // Neighbouring cells alternate between shading along u and along v. The sine is 0 at a
        // cell's edges and 1 in its middle, so brightness runs from 0.6 to 1.
        const bool warp = (static_cast<int>(std::floor(u * 24.0f)) + static_cast<int>(std::floor(v * 24.0f))) % 2;
        const float weave = 0.6f + 0.4f * std::sin((warp ? c.x : c.y) * glm::pi<float>());
        return glm::mix(glm::vec3(0.08f), base * 0.5f, 0.3f) * weave;
    }
    if (pattern == "gradient") return glm::mix(base * 0.45f, glm::min(base * 1.35f + 0.1f, glm::vec3(1.0f)), v);
    if (pattern == "zigzag") {
        // Ranges from 0 to 0.1, six teeth across u, so the band's centre swings between v = 0.45
        // and 0.55.
        const float zig = std::abs(glm::fract(u * 6.0f) - 0.5f) * 0.2f;
        return std::abs(v - 0.5f - zig + 0.05f) < 0.05f ? accent : base;
    }
    if (pattern == "waves") {
        const float wave = 0.5f + 0.08f * std::sin(u * glm::two_pi<float>() * 3.0f);
        return std::abs(v - wave) < 0.045f || std::abs(v - wave - 0.18f) < 0.02f ? accent : base;
    }
    if (pattern == "wood") {
        // A sawtooth: brightness climbs from 0.75 to 1 and drops sharply at the next ring, with
        // noise bending the rings.
        const float ring = glm::fract(v * 14.0f + 0.6f * fbm(glm::vec2(u * 2.0f, v * 3.0f)));
        return base * (0.75f + 0.25f * ring);
    }
    return base;
}

}  // namespace

// A new name here also needs a branch in pixel, otherwise it is drawn as the bare colour.
const std::vector<std::string_view>& texturePatterns() {
    static const std::vector<std::string_view> names = {"plain",  "stripes",  "flames", "camo",  "dots", "checker",
                                                        "carbon", "gradient", "zigzag", "waves", "wood"};
    return names;
}

PatternImage makePatternImage(glm::vec3 color, std::string_view pattern, int size) {
    PatternImage image;
    image.size = size;
    image.rgba.resize(static_cast<std::size_t>(size * size * 4));
    const glm::vec3 base = glm::clamp(color, glm::vec3(0.0f), glm::vec3(1.0f));
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Sampling at texel centres keeps u and v strictly inside 0 to 1: at size 256 they run
            // from about 0.002 to 0.998, so the cell indices above never reach one past the last.
            const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(size);
            const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(size);
            // Without this clamp a channel above 1 would wrap around when narrowed to a byte.
            const glm::vec3 c = glm::clamp(pixel(base, pattern, u, v), glm::vec3(0.0f), glm::vec3(1.0f));
            std::uint8_t* out = &image.rgba[static_cast<std::size_t>((y * size + x) * 4)];
            out[0] = static_cast<std::uint8_t>(std::lround(c.r * 255.0f));
            out[1] = static_cast<std::uint8_t>(std::lround(c.g * 255.0f));
            out[2] = static_cast<std::uint8_t>(std::lround(c.b * 255.0f));
            out[3] = 255;
        }
    }
    return image;
}

}  // namespace frontend
