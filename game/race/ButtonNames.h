#pragma once
// Names of the scene's buttons that code outside the builders refers to: the race components,
// the desktop's keyboard and gamepad, the autopilot. Spelled here once, like the store keys, so
// renaming a button cannot silently unbind a control.
#include <string_view>

namespace game::buttons {

// The on-screen steering pads, held down by fingers, keys, pad buttons and the autopilot.
inline constexpr std::string_view kSteerLeft = "Left";
inline constexpr std::string_view kSteerRight = "Right";
inline constexpr std::string_view kThrottle = "Throttle";
inline constexpr std::string_view kBrake = "Brake";
// The race's pause button and the pause panel's resume button.
inline constexpr std::string_view kPause = "Pause";
inline constexpr std::string_view kResume = "Resume";
// The end and pause panels' buttons.
inline constexpr std::string_view kNext = "Next";
inline constexpr std::string_view kRestart = "Restart";
inline constexpr std::string_view kHome = "Home";
// The main menu's leave-the-game question and its "no".
inline constexpr std::string_view kLeaveGame = "ExitButton";
inline constexpr std::string_view kExitNo = "ExitNo";
// The OK of the showroom's and of the offers' "not enough coins" boxes.
inline constexpr std::string_view kNotEnoughOk = "NotEnoughOk";
inline constexpr std::string_view kCoinsLowOk = "Coins_LowOk";
// A panel's back button starts or ends with this.
inline constexpr std::string_view kBackAffix = "Back";

}  // namespace game::buttons
