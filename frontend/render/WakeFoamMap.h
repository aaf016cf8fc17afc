#pragma once
// The jet skis' wakes painted into a small square map of the water around them, once a frame
// on the CPU: foam (a V of spreading rings and a white core behind each stern) and the lift
// the rings give the surface. The water then reads one texel where it used to sum every wake
// point at every vertex. Pure CPU, fixed storage: painting allocates nothing.
#include <array>
#include <cstdint>
#include <glm/glm.hpp>

namespace frontend {

class WakeFoamMap {
public:
    static constexpr int kTexels = 128;
    static constexpr float kTexel = 0.5f;  // metres
    static constexpr float kMetres = kTexels * kTexel;
    static constexpr float kMaxLift = 0.3f;  // metres, the green channel's full scale

    // The tiling noise (size x size bytes) that breaks the foam up; kept by the caller.
    void setGrain(const std::uint8_t* noise, int size);
    // Points as WakeTrails::pack gives them: (x, z, age in seconds, strength 0..1); the grain
    // drifts with `seconds`.
    void paint(const glm::vec4* points, int count, float lifetime, float seconds = 0.0f);

    glm::vec2 origin() const { return origin_; }  // world x, z of the map's first texel corner
    bool empty() const { return empty_; }
    // Two bytes a texel, row by row along +z: foam broken up by the grain 0..255, lift 0..255
    // of kMaxLift.
    const std::uint8_t* texels() const { return texels_.data(); }
    float foamAt(glm::vec2 xz) const;  // 0..1 before the grain, nearest texel; 0 outside the map
    float liftAt(glm::vec2 xz) const;  // metres

private:
    std::array<float, kTexels * kTexels> foam_{};
    std::array<float, kTexels * kTexels> lift_{};
    std::array<std::uint8_t, kTexels * kTexels * 2> texels_{};
    glm::vec2 origin_{0.0f};
    const std::uint8_t* noise_ = nullptr;
    int noiseSize_ = 0;
    bool empty_ = true;
};

}  // namespace frontend
