/*
 * Holds the key and button names of the actions, looks them up and trades them between actions.
 * bind is the checked way in: it refuses reserved keys and gives the old name to another holder of
 * the new one. set writes without checks, so code that fills the table that way needs firstDoubled
 * afterwards to find a clash. Both reach the strings through slotRef, and infoOf supplies the
 * labels and group flags.
 */
#include "platform/settings/ControlBindings.h"

#include <algorithm>

namespace platform {

// The enum value is the index, so kControlActions must list the actions in enum order.
const ControlActionInfo& infoOf(ControlAction action) { return kControlActions[static_cast<std::size_t>(action)]; }

std::optional<ControlAction> actionWithId(std::string_view id) {
    for (const ControlActionInfo& info : kControlActions) {
        if (info.id == id) return info.action;
    }
    return std::nullopt;
}

std::string_view idOf(BindingSlot slot) {
    switch (slot) {
        case BindingSlot::Key:
            return "key";
        case BindingSlot::SecondKey:
            return "key2";
        case BindingSlot::Pad:
            break;
    }
    return "pad";
}

// Pause and Back carry both flags and so share a group with every action, while Throttle and
// MenuUp share none and may both hold "Up".
bool sameGroup(ControlAction a, ControlAction b) {
    const ControlActionInfo& x = infoOf(a);
    const ControlActionInfo& y = infoOf(b);
    return (x.race && y.race) || (x.menu && y.menu);
}

ControlBindings ControlBindings::defaults() {
    ControlBindings b;
    const struct {
        ControlAction action;
        const char* key;
        const char* secondKey;
        const char* pad;
    } table[] = {
        {ControlAction::SteerLeft, "Left", "A", "dpleft"},
        {ControlAction::SteerRight, "Right", "D", "dpright"},
        {ControlAction::Throttle, "Up", "W", "dpup"},
        {ControlAction::Brake, "Down", "S", "dpdown"},
        {ControlAction::Pause, "P", "", "start"},
        {ControlAction::Back, "Escape", "", "b"},
        {ControlAction::MenuUp, "Up", "W", "dpup"},
        {ControlAction::MenuDown, "Down", "S", "dpdown"},
        {ControlAction::MenuLeft, "Left", "A", "dpleft"},
        {ControlAction::MenuRight, "Right", "D", "dpright"},
        {ControlAction::MenuSelect, "Return", "Space", "a"},
    };
    // set takes "Escape" for Back, which bind would refuse as reserved. An empty string leaves the
    // slot unbound.
    for (const auto& row : table) {
        b.set(row.action, BindingSlot::Key, row.key);
        b.set(row.action, BindingSlot::SecondKey, row.secondKey);
        b.set(row.action, BindingSlot::Pad, row.pad);
    }
    return b;
}

std::string& ControlBindings::slotRef(ControlAction action, BindingSlot slot) {
    ActionBinding& binding = bindings_[static_cast<std::size_t>(action)];
    switch (slot) {
        case BindingSlot::Key:
            return binding.keys[0];
        case BindingSlot::SecondKey:
            return binding.keys[1];
        case BindingSlot::Pad:
            break;
    }
    return binding.pad;
}

const std::string& ControlBindings::at(ControlAction action, BindingSlot slot) const {
    // slotRef only picks a string and writes nothing, so the cast lets one lookup serve const
    // callers too.
    return const_cast<ControlBindings*>(this)->slotRef(action, slot);
}

void ControlBindings::set(ControlAction action, BindingSlot slot, std::string name) {
    slotRef(action, slot) = std::move(name);
}

ControlBindings::Outcome ControlBindings::bind(ControlAction action, BindingSlot slot, const std::string& name) {
    Outcome outcome;
    const std::string_view label = infoOf(action).label;
    const bool isPad = slot == BindingSlot::Pad;
    if (name.empty()) {
        outcome.message = "Nothing to bind";
        return outcome;
    }
    // Reserved names are keys, so a pad button is not compared with them. The match is exact,
    // including case.
    if (!isPad && std::find(kReservedKeys.begin(), kReservedKeys.end(), name) != kReservedKeys.end()) {
        outcome.message = name + " is kept for its own use; " + std::string(label) + " unchanged";
        return outcome;
    }
    std::string& target = slotRef(action, slot);
    // A copy, because target is overwritten below while the old name may still have to go
    // elsewhere.
    const std::string old = target;
    // The same name in the action's other key slot simply moves here.
    if (!isPad) {
        // With "Up" and "W" on Throttle, binding "W" as the first key leaves "W" and "Up", not "W"
        // twice.
        std::string& sibling = slotRef(action, slot == BindingSlot::Key ? BindingSlot::SecondKey : BindingSlot::Key);
        if (sibling == name) sibling = old;
    }
    target = name;
    outcome.bound = true;
    outcome.message = std::string(label) + " is now " + name;
    for (const ControlActionInfo& other : kControlActions) {
        if (other.action == action || !sameGroup(action, other.action)) continue;
        for (BindingSlot otherSlot : kBindingSlots) {
            // Keys are compared with both key slots of the other action, a pad button with its pad
            // slot only.
            if ((otherSlot == BindingSlot::Pad) != isPad) continue;
            std::string& held = slotRef(other.action, otherSlot);
            if (held != name) continue;
            // From the defaults, binding "Left" as Throttle's first key hands "Up" to SteerLeft,
            // and the message reads "THROTTLE is now Left; STEER LEFT takes Up".
            held = old;
            outcome.swappedWith = other.action;
            outcome.message += "; " + std::string(other.label) + (old.empty() ? " is unbound" : " takes " + old);
        }
    }
    return outcome;
}

std::string ControlBindings::firstDoubled() const {
    for (std::size_t i = 0; i < kControlActionCount; ++i) {
        for (std::size_t j = i + 1; j < kControlActionCount; ++j) {
            if (!sameGroup(kControlActions[i].action, kControlActions[j].action)) continue;
            const ActionBinding& a = bindings_[i];
            const ActionBinding& b = bindings_[j];
            // Empty names are skipped, or two unbound slots would count as a clash. The two keys
            // of one action are not compared with each other.
            for (const std::string& key : a.keys) {
                if (!key.empty() && (key == b.keys[0] || key == b.keys[1])) return key;
            }
            if (!a.pad.empty() && a.pad == b.pad) return a.pad;
        }
    }
    return {};
}

}  // namespace platform
