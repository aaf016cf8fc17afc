#pragma once
// The desktop's controls in one table: which key or gamepad button means which control, and
// the names of the scene buttons the controls press. SDL2 only; no engine state.
#include <SDL.h>

#include <array>
#include <optional>
#include <string_view>

namespace frontend {

// What a key or pad button asks for. The four directions steer in a race and move the focus
// elsewhere; the desktop decides which (see InputRouter).
enum class Control { Left, Right, Up, Down, Confirm, Back, Pause, FocusNext, FocusPrevious, Fullscreen };
inline constexpr int kControlCount = 10;

struct KeyBinding {
    SDL_Keycode key;
    Uint16 modifiers;  // any of these must be held; 0: none needed
    Control control;
};

struct PadBinding {
    SDL_GameControllerButton button;
    Control control;
};

// Entries that need a modifier come first: Alt+Enter is Fullscreen, plain Enter is Confirm.
inline constexpr std::array kKeyBindings{
    KeyBinding{SDLK_RETURN, KMOD_ALT, Control::Fullscreen},
    KeyBinding{SDLK_KP_ENTER, KMOD_ALT, Control::Fullscreen},
    KeyBinding{SDLK_TAB, KMOD_SHIFT, Control::FocusPrevious},
    KeyBinding{SDLK_F11, 0, Control::Fullscreen},
    KeyBinding{SDLK_LEFT, 0, Control::Left},
    KeyBinding{SDLK_a, 0, Control::Left},
    KeyBinding{SDLK_RIGHT, 0, Control::Right},
    KeyBinding{SDLK_d, 0, Control::Right},
    KeyBinding{SDLK_UP, 0, Control::Up},
    KeyBinding{SDLK_w, 0, Control::Up},
    KeyBinding{SDLK_DOWN, 0, Control::Down},
    KeyBinding{SDLK_s, 0, Control::Down},
    KeyBinding{SDLK_RETURN, 0, Control::Confirm},
    KeyBinding{SDLK_KP_ENTER, 0, Control::Confirm},
    KeyBinding{SDLK_SPACE, 0, Control::Confirm},
    KeyBinding{SDLK_ESCAPE, 0, Control::Back},
    KeyBinding{SDLK_AC_BACK, 0, Control::Back},
    KeyBinding{SDLK_p, 0, Control::Pause},
    KeyBinding{SDLK_TAB, 0, Control::FocusNext},
};

inline constexpr std::array kPadBindings{
    PadBinding{SDL_CONTROLLER_BUTTON_DPAD_LEFT, Control::Left},
    PadBinding{SDL_CONTROLLER_BUTTON_DPAD_RIGHT, Control::Right},
    PadBinding{SDL_CONTROLLER_BUTTON_DPAD_UP, Control::Up},
    PadBinding{SDL_CONTROLLER_BUTTON_DPAD_DOWN, Control::Down},
    PadBinding{SDL_CONTROLLER_BUTTON_A, Control::Confirm},
    PadBinding{SDL_CONTROLLER_BUTTON_B, Control::Back},
    PadBinding{SDL_CONTROLLER_BUTTON_START, Control::Pause},
    PadBinding{SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, Control::FocusNext},
    PadBinding{SDL_CONTROLLER_BUTTON_LEFTSHOULDER, Control::FocusPrevious},
};

// Analogue inputs count as a held direction beyond these (SDL axis range is +-32767).
inline constexpr float kStickDeadZone = 0.35f;
inline constexpr float kTriggerThreshold = 0.25f;

std::optional<Control> controlForKey(SDL_Keycode key, Uint16 modifiers);
std::optional<Control> controlForPadButton(Uint8 button);

// Object names of the scene buttons the controls press.
namespace buttons {
inline constexpr std::string_view kSteerLeft = "Left";
inline constexpr std::string_view kSteerRight = "Right";
inline constexpr std::string_view kThrottle = "Throttle";
inline constexpr std::string_view kBrake = "Brake";
inline constexpr std::string_view kPause = "Pause";
inline constexpr std::string_view kResume = "Resume";
// Pause (Start, P) presses the first of these on screen: resumes a paused race, or pauses it.
inline constexpr std::array<std::string_view, 2> kPauseToggle{kResume, kPause};
// Back (Escape, B) presses the first button on screen of: kBackFirst, then kPause while a race
// is driven, then a button whose name starts or ends with kBackAffix (a panel's back button),
// then kLeaveGame (the main menu's exit question).
inline constexpr std::array<std::string_view, 4> kBackFirst{kResume, "ExitNo", "NotEnoughOk", "Coins_LowOk"};
inline constexpr std::string_view kBackAffix = "Back";
inline constexpr std::string_view kLeaveGame = "ExitButton";
// A panel's first focus is the first of these it shows: the safe answer of a question, then
// the main action. A panel without any starts on its first button in reading order.
inline constexpr std::array<std::string_view, 8> kFirstFocus{"ExitNo",  "NotEnoughOk", "Coins_LowOk",  kResume,
                                                             "Next",    "Restart",     "PlayButton", "SelectButton"};
}  // namespace buttons

// The steering pad a direction holds down in a race.
std::string_view steeringPadFor(Control direction);

}  // namespace frontend
