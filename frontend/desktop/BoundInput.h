#pragma once
// Keys and gamepad buttons through the player's bindings into the input router. A race being
// driven reads the race bindings, everything else the menu bindings; a release goes to the
// control its press went to, whatever changed in between. While the Controls panel listens for
// a binding, the next press is the answer (Escape gives up) and reaches nothing else.
#include <SDL.h>

#include <array>
#include <optional>
#include <span>

#include "frontend/desktop/ControlMap.h"

namespace platform {
class PlayerSettings;
}

namespace frontend {

class InputRouter;

class BoundInput {
public:
    BoundInput(InputRouter& router, platform::PlayerSettings& settings) : router_(router), settings_(settings) {}

    void rebind(const platform::ControlBindings& bindings) { map_.rebind(bindings); }
    void key(const SDL_KeyboardEvent& event);
    void padButton(const SDL_ControllerButtonEvent& event);
    // A gamepad went away: nothing it held stays held.
    void padRemoved();

private:
    struct Held {
        int code = -1;
        Control control = Control::Confirm;
    };
    bool answerListening(bool isKey, SDL_Keycode key, Uint8 button);
    ControlContext context() const;
    static void remember(std::span<Held> held, int code, Control control);
    static std::optional<Control> forget(std::span<Held> held, int code);

    InputRouter& router_;
    platform::PlayerSettings& settings_;
    ControlMap map_;
    std::array<Held, 16> keysHeld_{};
    std::array<Held, SDL_CONTROLLER_BUTTON_MAX> padHeld_{};
};

}  // namespace frontend
