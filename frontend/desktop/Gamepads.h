#pragma once
// Game controllers through SDL_GameController, opened and closed as they are plugged in and
// out. Needs SDL2's game-controller subsystem (the desktop runs without it when it is missing).
#include <SDL.h>

#include <vector>

namespace frontend {

class Gamepads {
public:
    static constexpr Uint16 kRumbleStrength = 0xC000;
    static constexpr Uint32 kRumbleMilliseconds = 400;

    Gamepads() = default;
    ~Gamepads() { closeAll(); }
    Gamepads(const Gamepads&) = delete;
    Gamepads& operator=(const Gamepads&) = delete;

    // Handles plug events; true when the event was one of them.
    bool handle(const SDL_Event& event);
    void closeAll();

    // The pad used last leads: its stick and triggers steer.
    void noteUsed(SDL_JoystickID which);
    float leftStickX() const { return axis(SDL_CONTROLLER_AXIS_LEFTX); }
    float leftStickY() const { return axis(SDL_CONTROLLER_AXIS_LEFTY); }
    float throttle() const { return axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT); }
    float brake() const { return axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT); }
    bool any() const { return !pads_.empty(); }

    // Rumbles every pad that can; false when none could.
    bool rumble();

private:
    float axis(SDL_GameControllerAxis which) const;  // -1..1 (triggers 0..1)
    void open(int deviceIndex);
    void close(SDL_JoystickID which);

    std::vector<SDL_GameController*> pads_;
    SDL_JoystickID leader_ = -1;
};

}  // namespace frontend
