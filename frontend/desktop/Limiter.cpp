#include "frontend/desktop/Limiter.h"

#include <algorithm>
#include <cmath>

namespace frontend {

void Limiter::setRate(int rate) {
    release_ = 1.0f - std::exp(-3.0f / (kReleaseSeconds * static_cast<float>(std::max(rate, 1))));
}

void Limiter::process(float* stereo, int frames) {
    for (int f = 0; f < frames; ++f) {
        float& left = stereo[2 * f];
        float& right = stereo[2 * f + 1];
        if (!std::isfinite(left)) left = 0.0f;
        if (!std::isfinite(right)) right = 0.0f;
        const float peak = std::max(std::abs(left), std::abs(right));
        const float allowed = peak > kCeiling ? kCeiling / peak : 1.0f;
        gain_ = std::min(gain_ + (1.0f - gain_) * release_, allowed);
        left *= gain_;
        right *= gain_;
    }
}

}  // namespace frontend
