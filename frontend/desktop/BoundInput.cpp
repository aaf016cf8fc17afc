/*
 * Turns SDL key and button events into control presses and releases on the router. A press ends at
 * the first stage that takes it: closing an interstitial, answering a listening slot, then the
 * lookup in the map for the current context. A control found there is noted in a held table, and a
 * release consults that table alone.
 */
#include "frontend/desktop/BoundInput.h"

#include "frontend/desktop/InputRouter.h"
#include "platform/settings/PlayerSettings.h"

namespace frontend {

ControlContext BoundInput::context() const { return router_.driving() ? ControlContext::Race : ControlContext::Menu; }

void BoundInput::remember(std::span<Held> held, int code, Control control) {
    for (Held& slot : held) {
        if (slot.code == code || slot.code == -1) {
            slot = {code, control};
            return;
        }
    }
}

// Frees the slot and returns the control noted at the press. Empty when the press was never noted,
// for example because it closed an interstitial, so its release is dropped too.
std::optional<Control> BoundInput::forget(std::span<Held> held, int code) {
    for (Held& slot : held) {
        if (slot.code != code) continue;
        slot.code = -1;
        return slot.control;
    }
    return std::nullopt;
}

// A key answers a key slot and a button a button slot; Escape, or the other kind of input,
// gives up, so neither a keyboard nor a gamepad player can get stuck on the question.
bool BoundInput::answerListening(bool isKey, SDL_Keycode key, Uint8 button) {
    const auto& listening = settings_.listening();
    if (!listening) return false;
    const bool wantsKey = listening->slot != platform::BindingSlot::Pad;
    if (isKey && wantsKey && key != SDLK_ESCAPE) {
        settings_.answer(SDL_GetKeyName(key));
    } else if (!isKey && !wantsKey) {
        settings_.answer(SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(button)));
    } else {
        settings_.cancelListening();
    }
    // True after giving up as well, so the Escape that cancels does not also act as a menu
    // control.
    return true;
}

void BoundInput::key(const SDL_KeyboardEvent& event) {
    const SDL_Keycode code = event.keysym.sym;
    if (event.type == SDL_KEYDOWN) {
        // Auto-repeats skip both checks, or a key still held from opening the question would
        // answer it.
        if (event.repeat == 0 && router_.closeInterstitial()) return;
        if (event.repeat == 0 && answerListening(true, code, 0)) return;
        const std::optional<Control> control = map_.forKey(code, event.keysym.mod, context());
        if (!control) return;
        // A repeat is not noted: if the context changed while the key was down, it would overwrite
        // the control that the release must reach.
        if (event.repeat == 0) remember(keysHeld_, code, *control);
        router_.controlPressed(*control, InputSource::Keyboard, event.repeat != 0);
        return;
    }
    if (const auto control = forget(keysHeld_, code)) router_.controlReleased(*control, InputSource::Keyboard);
}

void BoundInput::padButton(const SDL_ControllerButtonEvent& event) {
    if (event.type == SDL_CONTROLLERBUTTONDOWN) {
        if (router_.closeInterstitial()) return;
        if (answerListening(false, SDLK_UNKNOWN, event.button)) return;
        const std::optional<Control> control = map_.forPadButton(event.button, context());
        if (!control) return;
        remember(padHeld_, event.button, *control);
        router_.controlPressed(*control, InputSource::Gamepad);
        return;
    }
    if (const auto control = forget(padHeld_, event.button)) router_.controlReleased(*control, InputSource::Gamepad);
}

void BoundInput::padRemoved() {
    // Empties the table, so a late release from the removed gamepad finds nothing to forward.
    padHeld_.fill({});
    router_.releaseGamepad();
}

}  // namespace frontend
