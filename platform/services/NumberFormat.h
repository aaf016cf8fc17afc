#pragma once
// Number formats of the game's labels, written into a caller's buffer so labels updated every
// frame allocate nothing.
#include <array>
#include <string_view>

namespace platform {

using NumberBuffer = std::array<char, 24>;

// Format "0": the nearest whole number, halves away from zero, and never "-0".
std::string_view formatWhole(float value, NumberBuffer& buffer);
// Plain decimal of an integer.
std::string_view formatInt(long long value, NumberBuffer& buffer);

}  // namespace platform
