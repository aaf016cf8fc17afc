/*
 * Synthesises a continuous tone from a speed and a level. setTarget turns them into a pitch and a
 * loudness held in atomics; render loads both once per call and glides its own values toward them
 * sample by sample. The phases persist between calls, so consecutive blocks join up.
 */
#include "frontend/desktop/EngineHum.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace frontend {

float EngineHum::pitchForSpeed(float speed) {
    const float t = std::clamp(std::abs(speed) / kTopSpeed, 0.0f, 1.0f);
    // At 7.5 m/s t is 0.25 and its root 0.5, so the pitch is already halfway, at 119 Hz.
    return kIdleHz + (kTopHz - kIdleHz) * std::sqrt(t);  // climbs quickly off the line
}

void EngineHum::setTarget(float speed, float level) {
    targetHz_.store(pitchForSpeed(speed), std::memory_order_relaxed);
    const float speedLoudness = 0.45f + 0.55f * std::clamp(std::abs(speed) / kTopSpeed, 0.0f, 1.0f);
    targetLevel_.store(std::clamp(level, 0.0f, 1.0f) * speedLoudness, std::memory_order_relaxed);
}

void EngineHum::render(float* out, int frames, int rate) {
    constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;
    const float goalHz = targetHz_.load(std::memory_order_relaxed);
    const float goalLevel = targetLevel_.load(std::memory_order_relaxed);
    // Derived from the rate so the glide lasts equally long at any sample rate.
    const float ease = 1.0f - std::exp(-12.0f / static_cast<float>(rate));  // ~80 ms to settle
    for (int i = 0; i < frames; ++i) {
        hz_ += (goalHz - hz_) * ease;
        level_ += (goalLevel - level_) * ease;
        phase_ += kTwoPi * hz_ / static_cast<float>(rate);
        // The harmonics are whole multiples of phase_, so dropping a full turn leaves the wave
        // unbroken.
        if (phase_ > kTwoPi) phase_ -= kTwoPi;
        wobble_ += kTwoPi * 7.0f / static_cast<float>(rate);  // the hull slapping the water
        if (wobble_ > kTwoPi) wobble_ -= kTwoPi;
        const float wave = 0.6f * std::sin(phase_) + 0.3f * std::sin(2.0f * phase_) + 0.15f * std::sin(3.0f * phase_);
        out[i] = level_ * (0.85f + 0.15f * std::sin(wobble_)) * wave;
    }
}

}  // namespace frontend
