/*
 * Turns key and pad button names into codes once, then answers each press by a short table search.
 * An entry holds one code with a separate control for races and for menus, so one key can serve
 * both. A lookup that finds nothing bound for the context falls through to the fixed tables.
 */
#include "frontend/desktop/ControlMap.h"

namespace frontend {
namespace {

using platform::ControlAction;

std::optional<Control> fixedKey(std::span<const KeyBinding> table, SDL_Keycode key, Uint16 modifiers) {
    for (const KeyBinding& binding : table) {
        if (binding.key != key) continue;
        // One shared bit is enough: KMOD_ALT covers both Alt keys, so either matches. A binding
        // that needs no modifier matches whatever is held.
        if (binding.modifiers == 0 || (modifiers & binding.modifiers) != 0) return binding.control;
    }
    return std::nullopt;
}

}  // namespace

// Nothing is returned for an action that does not act in the context; add() relies on this to
// leave the other context's control alone.
std::optional<Control> controlOf(ControlAction action, ControlContext context) {
    const bool race = context == ControlContext::Race;
    switch (action) {
        case ControlAction::SteerLeft:
            return race ? std::optional(Control::Left) : std::nullopt;
        case ControlAction::SteerRight:
            return race ? std::optional(Control::Right) : std::nullopt;
        case ControlAction::Throttle:
            return race ? std::optional(Control::Up) : std::nullopt;
        case ControlAction::Brake:
            return race ? std::optional(Control::Down) : std::nullopt;
        case ControlAction::Pause:
            return Control::Pause;
        case ControlAction::Back:
            return Control::Back;
        case ControlAction::MenuUp:
            return race ? std::nullopt : std::optional(Control::Up);
        case ControlAction::MenuDown:
            return race ? std::nullopt : std::optional(Control::Down);
        case ControlAction::MenuLeft:
            return race ? std::nullopt : std::optional(Control::Left);
        case ControlAction::MenuRight:
            return race ? std::nullopt : std::optional(Control::Right);
        case ControlAction::MenuSelect:
            return race ? std::nullopt : std::optional(Control::Confirm);
    }
    return std::nullopt;
}

// Entries fill from the front, so a code already present is met before the first empty entry and
// its controls are merged: a key bound to SteerLeft and MenuLeft takes one entry. If two actions
// give the same key a control in one context, the later call wins. With no entry left, the binding
// is dropped.
void ControlMap::add(std::span<Entry> entries, int code, ControlAction action) {
    if (code < 0) return;
    for (Entry& entry : entries) {
        if (entry.code != code && entry.code != -1) continue;
        entry.code = code;
        if (auto race = controlOf(action, ControlContext::Race)) entry.race = race;
        if (auto menu = controlOf(action, ControlContext::Menu)) entry.menu = menu;
        return;
    }
}

void ControlMap::rebind(const platform::ControlBindings& bindings) {
    // Emptied first, because add() merges and would keep controls from the old bindings.
    keys_.fill({});
    pads_.fill({});
    for (const platform::ControlActionInfo& info : platform::kControlActions) {
        const platform::ActionBinding& binding = bindings.of(info.action);
        for (const std::string& name : binding.keys) {
            if (name.empty()) continue;
            const SDL_Keycode key = SDL_GetKeyFromName(name.c_str());
            if (key != SDLK_UNKNOWN) add(keys_, key, info.action);
        }
        if (binding.pad.empty()) continue;
        const SDL_GameControllerButton button = SDL_GameControllerGetButtonFromString(binding.pad.c_str());
        if (button != SDL_CONTROLLER_BUTTON_INVALID) add(pads_, button, info.action);
    }
}

std::optional<Control> ControlMap::find(std::span<const Entry> entries, int code, ControlContext context) {
    for (const Entry& entry : entries) {
        // The entry may have no control for this context. Return bound only to Throttle gives Up
        // in a race, but nothing here in a menu, where forKey then finds the fixed Confirm.
        if (entry.code == code) return context == ControlContext::Race ? entry.race : entry.menu;
    }
    return std::nullopt;
}

std::optional<Control> ControlMap::forKey(SDL_Keycode key, Uint16 modifiers, ControlContext context) const {
    // Must come first: Shift+Tab would otherwise match the plain Tab entry and move the focus
    // forwards.
    if (auto control = fixedKey(kModifiedKeys, key, modifiers)) return control;
    if (auto control = find(keys_, key, context)) return control;
    return fixedKey(kFixedKeys, key, modifiers);
}

std::optional<Control> ControlMap::forPadButton(Uint8 button, ControlContext context) const {
    // A shoulder button bound only to a race action still moves the focus in menus.
    if (auto control = find(pads_, button, context)) return control;
    for (const PadBinding& binding : kFixedPadButtons) {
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
        // The other controls hold no pad down, which the empty view tells the caller.
        default:
            return {};
    }
}

}  // namespace frontend
