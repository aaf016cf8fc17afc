#include "frontend/desktop/Limiter.h"

#include <algorithm>
#include <cmath>

namespace frontend {

void Limiter::setRate(int rate) {
    const auto frames = static_cast<float>(std::max(rate, 1));
    release_ = 1.0f - std::exp(-3.0f / (kReleaseSeconds * frames));
    lookahead_ = std::clamp(static_cast<int>(kLookaheadSeconds * frames), 1, kLongestLookahead);
    // Within the lookahead the gain comes down most of the way (98 %); the last of it, if any,
    // is the hard bound below.
    attack_ = 1.0f - std::exp(-4.0f / static_cast<float>(lookahead_));
    delayed_.fill(0.0f);
    allowed_.fill(1.0f);
    at_ = 0;
    gain_ = 1.0f;
}

void Limiter::process(float* stereo, int frames) {
    const auto count = static_cast<std::size_t>(lookahead_);
    for (int f = 0; f < frames; ++f) {
        float& left = stereo[2 * f];
        float& right = stereo[2 * f + 1];
        const float inLeft = std::isfinite(left) ? left : 0.0f;
        const float inRight = std::isfinite(right) ? right : 0.0f;
        const float peak = std::max(std::abs(inLeft), std::abs(inRight));
        const auto slot = static_cast<std::size_t>(at_);
        // Out goes the frame that came in a lookahead ago; in its place the new one waits.
        const float outLeft = delayed_[2 * slot];
        const float outRight = delayed_[2 * slot + 1];
        delayed_[2 * slot] = inLeft;
        delayed_[2 * slot + 1] = inRight;
        allowed_[slot] = peak > kCeiling ? kCeiling / peak : 1.0f;
        at_ = at_ + 1 == lookahead_ ? 0 : at_ + 1;
        // The lowest gain any frame still waiting allows: the gain is on its way there.
        const float needed = *std::min_element(allowed_.begin(), allowed_.begin() + static_cast<std::ptrdiff_t>(count));
        gain_ += needed < gain_ ? (needed - gain_) * attack_ : (std::min(1.0f, needed) - gain_) * release_;
        gain_ = std::min(gain_, 1.0f);
        const float outPeak = std::max(std::abs(outLeft), std::abs(outRight));
        const float gain = outPeak * gain_ > kCeiling ? kCeiling / outPeak : gain_;
        left = outLeft * gain;
        right = outRight * gain;
    }
}

}  // namespace frontend
