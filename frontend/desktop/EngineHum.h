#pragma once
// The jet ski's engine note, generated continuously: its pitch and loudness follow the speed
// of the followed jet ski. The game thread sets the target; the audio thread renders, easing
// toward it so speed changes never click. Pure logic, no SDL.
#include <atomic>

namespace frontend {

class EngineHum {
public:
    static constexpr float kIdleHz = 48.0f;
    static constexpr float kTopHz = 190.0f;
    static constexpr float kTopSpeed = 30.0f;  // metres per second at which the pitch tops out

    // Game thread. speed in metres per second; level 0 silences the hum (no jet ski followed,
    // sound muted), 1 is full loudness.
    void setTarget(float speed, float level);

    // Audio thread: overwrites `frames` mono samples, at most about 1 at full level (the mixer
    // sets the hum's place in the mix).
    void render(float* out, int frames, int rate);

    static float pitchForSpeed(float speed);

private:
    std::atomic<float> targetHz_{kIdleHz};
    std::atomic<float> targetLevel_{0.0f};
    // Audio-thread state.
    float hz_ = kIdleHz;
    float level_ = 0.0f;
    float phase_ = 0.0f;
    float wobble_ = 0.0f;
};

}  // namespace frontend
