#pragma once
// Whether the player can see and is using the window: minimised or in the background, the
// game stands still and is silent. Fed with SDL window events; no window needed.
#include <SDL.h>

namespace frontend {

class WindowActivity {
public:
    // Captures and tests set this false: a run that nobody watches goes on in the background.
    explicit WindowActivity(bool pauseWhenUnfocused = true) : pauseWhenUnfocused_(pauseWhenUnfocused) {}

    // Returns true when held input must be let go (its release would go to another window).
    bool handle(Uint8 windowEvent);

    bool minimized() const { return minimized_; }
    // The engine is not stepped and the sound is muted.
    bool away() const { return minimized_ || (pauseWhenUnfocused_ && !focused_); }

private:
    bool pauseWhenUnfocused_;
    bool minimized_ = false;
    bool focused_ = true;  // some window managers never say; a new window counts as focused
};

}  // namespace frontend
