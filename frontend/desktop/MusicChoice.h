#pragma once
// Which piece of music a scene plays: the menu's (showroom included) in the menu scene, the
// environment's in a race, none in any other scene (the tests' small ones).
#include "frontend/desktop/MusicScore.h"

namespace frontend {

// `level` is the one the race scene was loaded for (the store's "Levels").
MusicPiece musicFor(int sceneBuildIndex, int level);

}  // namespace frontend
