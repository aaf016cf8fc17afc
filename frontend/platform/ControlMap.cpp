/*
 * Searches the binding tables front to back and returns the first match, or nullopt when nothing
 * is bound, so table order decides between entries for one key.
 */
#include "frontend/platform/ControlMap.h"

namespace frontend {

std::optional<Control> controlForKey(SDL_Keycode key, Uint16 modifiers) {
    for (const KeyBinding& binding : kKeyBindings) {
        if (binding.key != key) continue;
        // Shift+Tab stops at FocusPrevious; plain Tab fails that mask and goes on to FocusNext.
        // Extra modifiers do not block an entry with 0.
        if (binding.modifiers == 0 || (modifiers & binding.modifiers) != 0) return binding.control;
    }
    return std::nullopt;
}

std::optional<Control> controlForPadButton(Uint8 button) {
    for (const PadBinding& binding : kPadBindings) {
        if (binding.button == button) return binding.control;
    }
    return std::nullopt;
}

std::string_view steeringPadFor(Control direction) {
    switch (direction) {
        case Control::Left:
            return buttons::kSteerLeft;
        case Control::Right:
            return buttons::kSteerRight;
        case Control::Up:
            return buttons::kThrottle;
        case Control::Down:
            return buttons::kBrake;
        default:
            return {};
    }
}

}  // namespace frontend
