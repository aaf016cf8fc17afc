#pragma once
// Every sound of the game, synthesised by our own code at start-up: no sound files ship.
// The clip ids are the ones the scenes put on their AudioSources. Pure logic, no SDL.
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace frontend {

inline constexpr int kSynthRate = 44100;  // samples per second, mono, signed 16 bit

namespace clips {
inline constexpr std::string_view kClick = "click";
inline constexpr std::string_view kCheckpoint = "checkpoint";
inline constexpr std::string_view kCoin = "coin";
inline constexpr std::string_view kHit = "hit";
inline constexpr std::string_view kSplash = "splash";
inline constexpr std::string_view kComplete = "complete";
inline constexpr std::string_view kFail = "fail";
inline constexpr std::string_view kPurchase = "purchase";
inline constexpr std::string_view kWarning = "warning";
inline constexpr std::array kAll{kClick, kCheckpoint, kCoin, kHit, kSplash, kComplete, kFail, kPurchase, kWarning};
}  // namespace clips

// The finish and the fail sounds: the music ducks beneath them.
inline bool ducksMusic(std::string_view clip) { return clip == clips::kComplete || clip == clips::kFail; }

// The samples of one clip at kSynthRate; empty for an id we have no sound for.
std::vector<std::int16_t> synthesizeClip(std::string_view clip);

}  // namespace frontend
