#pragma once
// Which piece of music a scene plays: the menu's (showroom included) in the menu scene, the
// environment's in a race, none in any other scene. The window asks once a scene load.
#include "frontend/desktop/MusicScore.h"

namespace platform {
class Engine;
}

namespace app {

// `level` is the one the race scene was loaded for (the store's "Levels").
frontend::MusicPiece musicFor(int sceneBuildIndex, int level);
// The same for the engine's loaded scene.
frontend::MusicPiece musicForScene(platform::Engine& engine);

}  // namespace app
