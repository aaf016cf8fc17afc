#pragma once
// One frame of player input on the race's on-screen controls: what a finger (or the autopilot)
// holds down, and the device tilt.
#include <cstdint>

namespace platform {
class Engine;
}

namespace app {

struct FrameInput {
    bool left = false;
    bool right = false;
    bool throttle = false;
    bool brake = false;
    float tilt = 0.0f;

    bool operator==(const FrameInput&) const = default;
};

// Holds or releases the race scene's steering pads and sets the tilt. Outside a race it
// does nothing.
void applyFrameInput(platform::Engine& engine, const FrameInput& input);
// What the player holds right now (in the window: the keyboard, pad or mouse on the pads).
FrameInput readFrameInput(platform::Engine& engine);

}  // namespace app
