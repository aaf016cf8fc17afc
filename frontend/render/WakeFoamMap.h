#pragma once
// The jet skis' wakes and shadows painted into a small square map of the water around them,
// once a frame on the CPU: foam (a V of spreading rings and a white core behind each stern),
// the shade under each hull, and the slope of the swell the rings raise. The water reads one
// texel a pixel where it used to loop over every boat and wake point. Pure CPU, fixed
// storage: painting allocates nothing.
#include <array>
#include <cstdint>
#include <glm/glm.hpp>

namespace frontend {

class WakeFoamMap {
public:
    static constexpr int kTexels = 128;
    static constexpr float kTexel = 0.5f;  // metres
    static constexpr float kMetres = kTexels * kTexel;
    static constexpr float kMaxSlope = 0.5f;  // rise per metre at a slope byte of 0 or 254

    WakeFoamMap() { clearTexels(); }

    // The tiling noise (size x size bytes) that breaks the foam up; kept by the caller.
    void setGrain(const std::uint8_t* noise, int size);
    // Points as WakeTrails::pack gives them: (x, z, age in seconds, strength 0..1), and boats
    // as WakeTrails::packBoats gives them: (x, z, heading x, heading z); the grain drifts with
    // `seconds`. The map follows the first boat, else the first point.
    void paint(const glm::vec4* points, int count, const glm::vec4* boats, int boatCount, float lifetime,
               float seconds = 0.0f);

    glm::vec2 origin() const { return origin_; }  // world x, z of the map's first texel corner
    bool empty() const { return empty_; }
    // The world rectangle (x, z) outside which the map reads as clear water, filtering
    // included: no foam, no shade, flat. False when the whole map is clear.
    bool paintedArea(glm::vec2& lo, glm::vec2& hi) const;
    // Within the band of world z from zLo to zHi: the world x from xLo to xHi outside which the
    // map reads as clear water there, filtering included. False when it is clear all along the
    // band. Tighter than paintedArea where the wake runs aslant or thins out.
    bool paintedSpan(float zLo, float zHi, float& xLo, float& xHi) const;
    // Four bytes a texel, row by row along +z: foam broken up by the grain 0..255, hull shade
    // 0..255, and the swell's slope along x and z, 127 for flat (0 and 254 are -/+kMaxSlope).
    const std::uint8_t* texels() const { return texels_.data(); }
    float foamAt(glm::vec2 xz) const;   // 0..1 before the grain, nearest texel; 0 outside the map
    float liftAt(glm::vec2 xz) const;   // metres the rings raise the surface
    float shadeAt(glm::vec2 xz) const;  // 0 (open water) to 1 (right under a hull)

private:
    struct TexelRect {
        glm::ivec2 lo, hi;  // inclusive
    };
    // The texels within `reach` metres of `centre`, inside the rim; they count as painted.
    TexelRect reachOf(glm::vec2 centre, float reach);
    void paintPoint(glm::vec4 point, float lifetime);
    void paintShade(glm::vec4 boat);
    void pack(float seconds);
    void clearTexels();

    std::array<float, kTexels * kTexels> foam_{};
    std::array<float, kTexels * kTexels> lift_{};
    std::array<float, kTexels * kTexels> shade_{};
    std::array<std::uint8_t, kTexels * kTexels * 4> texels_{};
    glm::vec2 origin_{0.0f};
    glm::ivec2 paintedLo_{0}, paintedHi_{-1};  // what this frame painted, in texels
    glm::ivec2 writtenLo_{0}, writtenHi_{-1};  // the texels pack wrote, the rest are clear
    // Of each row of texels, the first and last that is not clear (last < first: none).
    std::array<std::int16_t, kTexels> rowFirst_{}, rowLast_{};
    const std::uint8_t* noise_ = nullptr;
    int noiseSize_ = 0;
    bool empty_ = true;
};

}  // namespace frontend
