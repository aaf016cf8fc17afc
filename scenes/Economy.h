#pragma once
// Showroom prices, chosen so that the coins of the forest buy jet ski 1 and those of the
// forest and the cave together buy jet ski 2 (see docs/economy.md).
#include <array>

namespace scenes {

inline constexpr std::array<int, 3> kJetSkiPrices{0, 2500, 5000};

}  // namespace scenes
