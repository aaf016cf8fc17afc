/*
 * Pairs the menu and race scene indices with their build functions and registers both with the
 * engine.
 */
#include "platform/engine/Engine.h"
#include "scenes/MenuScene.h"
#include "scenes/RaceScene.h"
#include "scenes/SceneIndex.h"

namespace scenes {

void registerGameScenes(platform::Engine& engine) {
    engine.registerScene(kMenuScene, buildMenuScene);
    engine.registerScene(kRaceScene, buildRaceScene);
}

}  // namespace scenes
