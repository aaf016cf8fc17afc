#pragma once
// Fixed names and numbers the race components share with the scene: the tags their triggers
// react to, the advert placements and the menu's build index.
#include <string_view>

namespace game {

inline constexpr std::string_view kPlayerTag = "Player";  // the jet ski the player drives
inline constexpr std::string_view kObstacleTag = "Hurdal";
inline constexpr std::string_view kWaterTag = "Water";  // open water: the run ends at once

inline constexpr int kMenuPlacement = 0;  // only the banner that "Home" asks for
inline constexpr int kRacePlacement = 1;  // every other advert of the race

inline constexpr int kMenuSceneIndex = 0;

}  // namespace game
