#pragma once
// Touches and device tilt, fed by the front end or by tests before each frame.
#include <array>
#include <cstddef>
#include <glm/glm.hpp>
#include <span>

namespace platform {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    glm::vec2 position{0.0f};       // pixels, origin bottom left
    glm::vec2 deltaPosition{0.0f};  // pixels moved since the last frame
    TouchPhase phase = TouchPhase::Began;
};

class Input {
public:
    static constexpr std::size_t kMaxTouches = 10;

    int touchCount() const { return static_cast<int>(count_); }
    const Touch& touch(int index) const { return touches_[static_cast<std::size_t>(index)]; }
    void setTouches(std::span<const Touch> touches) {
        count_ = touches.size() < kMaxTouches ? touches.size() : kMaxTouches;
        for (std::size_t i = 0; i < count_; ++i) touches_[i] = touches[i];
    }
    void clearTouches() { count_ = 0; }

    // Sideways tilt of the device, -1 (full left) to 1 (full right).
    float tilt() const { return tilt_; }
    void setTilt(float tilt) { tilt_ = tilt < -1.0f ? -1.0f : (tilt > 1.0f ? 1.0f : tilt); }

private:
    std::array<Touch, kMaxTouches> touches_{};
    std::size_t count_ = 0;
    float tilt_ = 0.0f;
};

}  // namespace platform
