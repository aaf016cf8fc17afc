#pragma once
// The desktop's controls: which key or gamepad button means which control, and the names of the
// scene buttons the controls press. The player's bindings (platform::ControlBindings, names
// only) are resolved here to SDL keys and buttons; a few keys keep a fixed meaning whatever is
// bound (Escape backs out, F11 and Alt+Enter switch fullscreen, Tab walks the focus).
#include <SDL.h>

#include <array>
#include <optional>
#include <span>
#include <string_view>

#include "game/race/ButtonNames.h"
#include "platform/settings/ControlBindings.h"

namespace frontend {

// What a key or pad button asks for. The four directions steer in a race and move the focus
// elsewhere; the desktop decides which (see InputRouter).
enum class Control { Left, Right, Up, Down, Confirm, Back, Pause, FocusNext, FocusPrevious, Fullscreen };
inline constexpr int kControlCount = 10;

// A race being driven reads the race actions' bindings; menus and panels read the menu ones.
enum class ControlContext { Race, Menu };

struct KeyBinding {
    SDL_Keycode key;
    Uint16 modifiers;  // any of these must be held; 0: none needed
    Control control;
};

// Keys with a fixed meaning. Those needing a modifier are matched before the player's bindings,
// the rest after them (so Return can be bound, and still confirms when it is not).
inline constexpr std::array kModifiedKeys{
    KeyBinding{SDLK_RETURN, KMOD_ALT, Control::Fullscreen},
    KeyBinding{SDLK_KP_ENTER, KMOD_ALT, Control::Fullscreen},
    KeyBinding{SDLK_TAB, KMOD_SHIFT, Control::FocusPrevious},
};
inline constexpr std::array kFixedKeys{
    KeyBinding{SDLK_F11, 0, Control::Fullscreen}, KeyBinding{SDLK_TAB, 0, Control::FocusNext},
    KeyBinding{SDLK_ESCAPE, 0, Control::Back},    KeyBinding{SDLK_AC_BACK, 0, Control::Back},
    KeyBinding{SDLK_RETURN, 0, Control::Confirm}, KeyBinding{SDLK_KP_ENTER, 0, Control::Confirm},
};

struct PadBinding {
    SDL_GameControllerButton button;
    Control control;
};
inline constexpr std::array kFixedPadButtons{
    PadBinding{SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, Control::FocusNext},
    PadBinding{SDL_CONTROLLER_BUTTON_LEFTSHOULDER, Control::FocusPrevious},
};

// Analogue inputs count as a held direction beyond these (SDL axis range is +-32767).
inline constexpr float kStickDeadZone = 0.35f;
inline constexpr float kTriggerThreshold = 0.25f;

// The control an action gives in the context it acts in.
std::optional<Control> controlOf(platform::ControlAction action, ControlContext context);

class ControlMap {
public:
    explicit ControlMap(const platform::ControlBindings& bindings = platform::ControlBindings::defaults()) {
        rebind(bindings);
    }
    // Resolves the names; a name SDL does not know binds nothing.
    void rebind(const platform::ControlBindings& bindings);

    std::optional<Control> forKey(SDL_Keycode key, Uint16 modifiers, ControlContext context) const;
    std::optional<Control> forPadButton(Uint8 button, ControlContext context) const;

private:
    struct Entry {
        int code = -1;  // SDL_Keycode or SDL_GameControllerButton; -1: empty
        std::optional<Control> race;
        std::optional<Control> menu;
    };
    static constexpr std::size_t kKeyEntries = platform::kControlActionCount * 2;
    static void add(std::span<Entry> entries, int code, platform::ControlAction action);
    static std::optional<Control> find(std::span<const Entry> entries, int code, ControlContext context);

    std::array<Entry, kKeyEntries> keys_{};
    std::array<Entry, platform::kControlActionCount> pads_{};
};

// Object names of the scene buttons the controls press.
namespace buttons {
using namespace game::buttons;
// Pause (Start, P) presses the first of these on screen: resumes a paused race, or pauses it.
inline constexpr std::array<std::string_view, 2> kPauseToggle{kResume, kPause};
// A dialog or an end panel is on top when one of these is on screen: Confirm then presses the
// focused button at once, and an arrow moves from the panel's first focus, so that no key seems
// to do nothing on a box with one or two buttons.
inline constexpr std::array<std::string_view, 5> kDialogAnswers{kExitNo, kNotEnoughOk, kCoinsLowOk, kResume, kRestart};
// Back (Escape, B) presses the first button on screen of: kBackFirst, then kPause while a race
// is driven, then a panel's back button (its name starts or ends with kBackAffix), then kHome (an
// end panel's way out: a finished race goes home, as a failed one does),
// then kLeaveGame (the main menu's exit question).
inline constexpr std::array<std::string_view, 4> kBackFirst{kResume, kExitNo, kNotEnoughOk, kCoinsLowOk};
// A panel's first focus is the first of these it shows: the safe answer of a question, then
// the race panels' main action. A menu page marks its own (platform::MainAction); a panel
// without either starts on its first button in reading order.
inline constexpr std::array<std::string_view, 6> kFirstFocus{kExitNo, kNotEnoughOk, kCoinsLowOk,
                                                             kResume, kNext,        kRestart};
// Each level list (a page) and the waters card that opens it. The menu also opens a list by
// itself, back from a race; Back from it then focuses that card all the same.
struct ListCard {
    std::string_view list;
    std::string_view card;
};
inline constexpr std::array<ListCard, 3> kLevelListCards{{{"Forest_Level_Selection", "ForestMode"},
                                                          {"Cave_Level_Selection", "CaveMode"},
                                                          {"Sea_Level_Selection", "SeaMode"}}};
}  // namespace buttons

// The steering pad a direction holds down in a race.
std::string_view steeringPadFor(Control direction);

}  // namespace frontend
