#pragma once
// Build indexes of the game's two scenes, and the registration of their builders.
namespace platform {
class Engine;
}

namespace scenes {

inline constexpr int kMenuScene = 0;
inline constexpr int kRaceScene = 1;

// Registers the menu and race builders; the engine then loads them by build index.
void registerGameScenes(platform::Engine& engine);

}  // namespace scenes
