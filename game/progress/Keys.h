#pragma once
// Every persistent key of the game, spelled once. Each holds a 32-bit signed integer that
// reads as 0 when it was never written.
#include <string>
#include <string_view>

namespace game::keys {

inline constexpr std::string_view kSelectedCar = "SelectedCar";
inline constexpr std::string_view kLevels = "Levels";
inline constexpr std::string_view kChk = "chk";
inline constexpr std::string_view kCoinBalance = "Secore";
inline constexpr std::string_view kUnlock = "Unlock";
inline constexpr std::string_view kUnlock1 = "Unlock1";
inline constexpr std::string_view kUnlock2 = "Unlock2";
inline constexpr std::string_view kUnlockStatus = "UnlockStatus";
inline constexpr std::string_view kUnlockStatus1 = "UnlockStatus1";
inline constexpr std::string_view kUnlockStatus2 = "UnlockStatus2";
// 1 once the menu offer's first item (the racing flag) or second item (the gold trim) is bought.
inline constexpr std::string_view kRacingFlagBought = "Buyed2";
inline constexpr std::string_view kGoldTrimBought = "Buyed3";
inline constexpr std::string_view kCarPrefix = "Car";
inline constexpr std::string_view kCarColourPrefix = "CarColour";

// Ownership key of a showroom jet ski: "Car" and the vehicle index, no padding ("Car2").
inline std::string carKey(int vehicleIndex) { return std::string(kCarPrefix) + std::to_string(vehicleIndex); }
// The colour picked in the showroom for a jet ski, an index into its colour list ("CarColour1").
// A save from before colours were kept reads 0, the default colour.
inline std::string carColourKey(int vehicleIndex) {
    return std::string(kCarColourPrefix) + std::to_string(vehicleIndex);
}

}  // namespace game::keys
