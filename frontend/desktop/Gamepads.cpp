/*
 * Keeps the open controllers and the instance id of the one that leads. Plug events add and remove
 * pads; axis reads the leader alone, while rumble goes to every pad that supports it. Pads are
 * matched by instance id, since device indices shift as controllers come and go.
 */
#include "frontend/desktop/Gamepads.h"

#include <algorithm>

namespace frontend {

bool Gamepads::handle(const SDL_Event& event) {
    if (event.type == SDL_CONTROLLERDEVICEADDED) {
        open(event.cdevice.which);  // a device index here
        return true;
    }
    if (event.type == SDL_CONTROLLERDEVICEREMOVED) {
        close(event.cdevice.which);  // an instance id here
        return true;
    }
    return false;
}

void Gamepads::open(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex)) return;
    const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    for (SDL_GameController* pad : pads_) {
        if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad)) == id) return;  // already open
    }
    if (SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex)) {
        pads_.push_back(pad);
        // The first pad opened leads until noteUsed names another.
        if (leader_ < 0) leader_ = id;
    }
}

void Gamepads::close(SDL_JoystickID which) {
    auto it = std::find_if(pads_.begin(), pads_.end(), [which](SDL_GameController* pad) {
        return SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad)) == which;
    });
    if (it == pads_.end()) return;
    SDL_GameControllerClose(*it);
    pads_.erase(it);
    // The pad open longest takes over; with none left, -1 lets the next one opened lead.
    if (leader_ == which) {
        leader_ = pads_.empty() ? -1 : SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pads_.front()));
    }
}

void Gamepads::closeAll() {
    for (SDL_GameController* pad : pads_) SDL_GameControllerClose(pad);
    pads_.clear();
    leader_ = -1;
}

// An id that matches no open pad makes the axes read 0.
void Gamepads::noteUsed(SDL_JoystickID which) { leader_ = which; }

float Gamepads::axis(SDL_GameControllerAxis which) const {
    for (SDL_GameController* pad : pads_) {
        if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad)) != leader_) continue;
        // SDL axes go down to -32768, which would divide to just below -1 without the clamp.
        return std::clamp(static_cast<float>(SDL_GameControllerGetAxis(pad, which)) / 32767.0f, -1.0f, 1.0f);
    }
    return 0.0f;
}

bool Gamepads::rumble() {
    bool any = false;
    for (SDL_GameController* pad : pads_) {
        if (SDL_GameControllerHasRumble(pad) != SDL_TRUE) continue;
        // The call stands left of the || so that an earlier success cannot short-circuit it and
        // skip the later pads.
        any = SDL_GameControllerRumble(pad, kRumbleStrength, kRumbleStrength, kRumbleMilliseconds) == 0 || any;
    }
    return any;
}

}  // namespace frontend
