#pragma once
// Level and environment arithmetic shared by the race and the menu, and the saturating sum
// used for every addition to a stored value.
#include <climits>
#include <string_view>

#include "game/progress/Keys.h"

namespace game::progress {

// Environment 0 (forest) for levels 1-10, 1 (cave) for 11-20, 2 (sea) for 21-30; -1 otherwise.
inline int environmentOf(int level) { return level >= 1 && level <= 30 ? (level - 1) / 10 : -1; }

// Position 1 to 10 of a level within its environment; 0 for a number outside 1 to 30.
inline int positionOf(int level) { return environmentOf(level) < 0 ? 0 : level - 10 * environmentOf(level); }

inline std::string_view unlockKey(int environment) {
    return environment == 0 ? keys::kUnlock : environment == 1 ? keys::kUnlock1 : keys::kUnlock2;
}
inline std::string_view unlockStatusKey(int environment) {
    return environment == 0 ? keys::kUnlockStatus : environment == 1 ? keys::kUnlockStatus1 : keys::kUnlockStatus2;
}

// Stored balances stop at the 32-bit limits instead of wrapping round.
inline int saturatingAdd(int a, int b) {
    long long sum = static_cast<long long>(a) + b;
    if (sum > INT_MAX) return INT_MAX;
    if (sum < INT_MIN) return INT_MIN;
    return static_cast<int>(sum);
}

}  // namespace game::progress
