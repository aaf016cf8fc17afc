#pragma once
// Which keys and gamepad button each of the player's actions answers to. Keys are SDL key names
// ("Up", "W", "Left Shift") and buttons SDL game-controller button names ("a", "dpup"), so the
// game layer holds no SDL type. Race actions and menu actions never act at once, so one key may
// steer in a race and move the focus in the menus; inside either group a key means one thing.
#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

enum class ControlAction {
    SteerLeft,
    SteerRight,
    Throttle,
    Brake,
    Pause,
    Back,
    MenuUp,
    MenuDown,
    MenuLeft,
    MenuRight,
    MenuSelect
};
inline constexpr std::size_t kControlActionCount = 11;

struct ControlActionInfo {
    ControlAction action;
    std::string_view id;     // in the settings file
    std::string_view label;  // on the Controls panel
    bool race;               // acts while a race is driven
    bool menu;               // acts on menus and panels
};

inline constexpr std::array<ControlActionInfo, kControlActionCount> kControlActions{{
    {ControlAction::SteerLeft, "steer_left", "STEER LEFT", true, false},
    {ControlAction::SteerRight, "steer_right", "STEER RIGHT", true, false},
    {ControlAction::Throttle, "throttle", "THROTTLE", true, false},
    {ControlAction::Brake, "brake", "BRAKE", true, false},
    {ControlAction::Pause, "pause", "PAUSE", true, true},
    {ControlAction::Back, "back", "BACK", true, true},
    {ControlAction::MenuUp, "menu_up", "MENU UP", false, true},
    {ControlAction::MenuDown, "menu_down", "MENU DOWN", false, true},
    {ControlAction::MenuLeft, "menu_left", "MENU LEFT", false, true},
    {ControlAction::MenuRight, "menu_right", "MENU RIGHT", false, true},
    {ControlAction::MenuSelect, "menu_select", "MENU SELECT", false, true},
}};

const ControlActionInfo& infoOf(ControlAction action);
std::optional<ControlAction> actionWithId(std::string_view id);

// Where a binding sits: the first or second key, or the gamepad button.
enum class BindingSlot { Key, SecondKey, Pad };
inline constexpr std::array<BindingSlot, 3> kBindingSlots{BindingSlot::Key, BindingSlot::SecondKey, BindingSlot::Pad};
std::string_view idOf(BindingSlot slot);  // "key", "key2", "pad"

// Keys that keep their fixed meaning whatever is bound: Escape always backs out, F11 switches
// fullscreen, Tab walks the focus.
inline constexpr std::array<std::string_view, 4> kReservedKeys{"Escape", "F11", "Tab", "AC Back"};

struct ActionBinding {
    std::array<std::string, 2> keys;  // empty: unbound
    std::string pad;
    bool operator==(const ActionBinding&) const = default;
};

class ControlBindings {
public:
    static ControlBindings defaults();

    const ActionBinding& of(ControlAction action) const { return bindings_[static_cast<std::size_t>(action)]; }
    const std::string& at(ControlAction action, BindingSlot slot) const;

    struct Outcome {
        bool bound = false;
        std::optional<ControlAction> swappedWith;  // the action that took the old binding
        std::string message;                       // one line for the panel
    };
    // Binds `name` in `slot`. A name another action of the same group holds is swapped: that
    // action gets this slot's old binding. A reserved key is refused.
    Outcome bind(ControlAction action, BindingSlot slot, const std::string& name);
    // Puts a binding in place with no checks (reading the settings file).
    void set(ControlAction action, BindingSlot slot, std::string name);
    // Every name held by two actions of one group, "" when there is none.
    std::string firstDoubled() const;

    bool operator==(const ControlBindings&) const = default;

private:
    std::string& slotRef(ControlAction action, BindingSlot slot);
    std::array<ActionBinding, kControlActionCount> bindings_;
};

// Two actions share a group when both act in a race or both act on menus.
bool sameGroup(ControlAction a, ControlAction b);

}  // namespace platform
