#include "frontend/render/WakeFoamMap.h"

#include <algorithm>
#include <cmath>

#include "frontend/render/ShaderSources.h"

namespace frontend {
namespace {

static_assert(WakeFoamMap::kMetres == shaders::kFoamMetres && WakeFoamMap::kMaxLift == shaders::kFoamMaxLift,
              "the water shaders read the map at this scale");

int texelIndex(glm::vec2 xz, glm::vec2 origin) {
    const glm::ivec2 t = glm::ivec2(glm::floor((xz - origin) / WakeFoamMap::kTexel));
    if (t.x < 0 || t.y < 0 || t.x >= WakeFoamMap::kTexels || t.y >= WakeFoamMap::kTexels) return -1;
    return t.y * WakeFoamMap::kTexels + t.x;
}

}  // namespace

void WakeFoamMap::setGrain(const std::uint8_t* noise, int size) {
    noise_ = noise;
    noiseSize_ = size;
}

void WakeFoamMap::paint(const glm::vec4* points, int count, float lifetime, float seconds) {
    foam_.fill(0.0f);
    lift_.fill(0.0f);
    empty_ = count <= 0;
    if (!empty_) {
        // Centred on the newest point of the first trail (the player's stern), snapped to whole
        // texels so the foam does not swim as the map follows it.
        const glm::vec2 centre(points[0]);
        origin_ = glm::floor((centre - glm::vec2(kMetres * 0.5f)) / kTexel) * kTexel;
    }
    for (int p = 0; p < count; ++p) {
        const glm::vec4 w = points[p];
        const float age = w.z;
        const float fresh = std::max(1.0f - age / lifetime, 0.0f);
        const float life = fresh * fresh * w.w;
        if (life <= 0.002f) continue;
        const float spread = 0.5f + age * 1.5f;
        const float width = 0.22f + age * 0.18f;
        const float coreWidth = 0.12f + age * 0.25f;
        const float reach = std::max(spread + 2.5f * width, std::sqrt(coreWidth * 5.0f));
        // Only the texels the rings can reach; the map's one-texel rim stays clear.
        const glm::ivec2 lo = glm::max(glm::ivec2(glm::floor((glm::vec2(w) - reach - origin_) / kTexel)), glm::ivec2(1));
        const glm::ivec2 hi =
            glm::min(glm::ivec2(glm::floor((glm::vec2(w) + reach - origin_) / kTexel)), glm::ivec2(kTexels - 2));
        for (int y = lo.y; y <= hi.y; ++y) {
            for (int x = lo.x; x <= hi.x; ++x) {
                const glm::vec2 centre = origin_ + (glm::vec2(x, y) + 0.5f) * kTexel;
                const float d = glm::length(centre - glm::vec2(w));
                const float off = (d - spread) / width;
                const float ring = std::exp(-off * off);
                const float core = std::exp(-d * d / coreWidth) * fresh * fresh;
                const auto i = static_cast<std::size_t>(y * kTexels + x);
                foam_[i] = std::max(foam_[i], life * std::max(ring * 0.8f, core * 0.85f));
                lift_[i] += life * ring * 0.1f;
            }
        }
    }
    // The grain of two noise scales, one drifting, as the water used to sample per pixel.
    auto noiseAt = [this](glm::vec2 uv) {
        const glm::ivec2 t = glm::ivec2(glm::floor(uv * static_cast<float>(noiseSize_)));
        const int x = ((t.x % noiseSize_) + noiseSize_) % noiseSize_, y = ((t.y % noiseSize_) + noiseSize_) % noiseSize_;
        return static_cast<float>(noise_[y * noiseSize_ + x]) / 255.0f;
    };
    for (std::size_t i = 0; i < foam_.size(); ++i) {
        float foam = foam_[i];
        if (foam > 0.0f && noise_) {
            const int x = static_cast<int>(i) % kTexels, y = static_cast<int>(i) / kTexels;
            const glm::vec2 p = origin_ + (glm::vec2(x, y) + 0.5f) * kTexel;
            const float grain = noiseAt(p * 0.09f + glm::vec2(seconds * 0.02f, 0.0f)) * 0.6f + noiseAt(p * 0.23f) * 0.4f;
            foam *= 0.5f + 0.9f * grain;
        }
        texels_[2 * i] = static_cast<std::uint8_t>(std::lround(std::clamp(foam, 0.0f, 1.0f) * 255.0f));
        texels_[2 * i + 1] = static_cast<std::uint8_t>(std::lround(std::clamp(lift_[i] / kMaxLift, 0.0f, 1.0f) * 255.0f));
    }
}

float WakeFoamMap::foamAt(glm::vec2 xz) const {
    const int i = empty_ ? -1 : texelIndex(xz, origin_);
    return i < 0 ? 0.0f : foam_[static_cast<std::size_t>(i)];
}

float WakeFoamMap::liftAt(glm::vec2 xz) const {
    const int i = empty_ ? -1 : texelIndex(xz, origin_);
    return i < 0 ? 0.0f : lift_[static_cast<std::size_t>(i)];
}

}  // namespace frontend
