#pragma once
// Game time: the global time scale and the scaled / unscaled length of the last frame.
#include <cstdint>

namespace platform {

class Time {
public:
    float timeScale() const { return timeScale_; }
    void setTimeScale(float scale) { timeScale_ = scale < 0.0f ? 0.0f : scale; }

    float deltaTime() const { return deltaTime_; }
    float unscaledDeltaTime() const { return unscaledDeltaTime_; }
    std::uint64_t frameCount() const { return frameCount_; }
    double time() const { return time_; }                  // scaled seconds since the engine started
    double unscaledTime() const { return unscaledTime_; }  // real seconds since the engine started

    // Called by the engine at the start of each frame; the scale is read once per frame.
    void beginFrame(float realSeconds) {
        ++frameCount_;
        unscaledDeltaTime_ = realSeconds;
        deltaTime_ = realSeconds * timeScale_;
        time_ += deltaTime_;
        unscaledTime_ += realSeconds;
    }

private:
    float timeScale_ = 1.0f;
    float deltaTime_ = 0.0f;
    float unscaledDeltaTime_ = 0.0f;
    std::uint64_t frameCount_ = 0;
    double time_ = 0.0;
    double unscaledTime_ = 0.0;
};

}  // namespace platform
