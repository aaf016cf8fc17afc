/*
 * Pins which piece of music belongs to which scene and level, first through musicFor() with plain
 * numbers, then through musicForScene(), which takes both from a running engine.
 */
#include "app/MusicChoice.h"

#include <gtest/gtest.h>

#include "game/progress/Keys.h"
#include "platform/engine/Engine.h"
#include "scenes/SceneIndex.h"

namespace app {
namespace {

using frontend::MusicPiece;

TEST(MusicChoice, TheMenuItsPieceARaceItsEnvironments) {
    struct Case {
        int scene;
        int level;
        MusicPiece piece;
    };
    // The race levels sit on both sides of each change: 10 is still Forest and 11 is Cave, 20 is
    // Cave and 21 is Sea. The menu ignores the level, a race at level 0 falls back to Forest, and
    // scene -1 has no music.
    const Case cases[] = {{scenes::kMenuScene, 0, MusicPiece::Menu},   {scenes::kMenuScene, 25, MusicPiece::Menu},
                          {scenes::kRaceScene, 1, MusicPiece::Forest}, {scenes::kRaceScene, 10, MusicPiece::Forest},
                          {scenes::kRaceScene, 11, MusicPiece::Cave},  {scenes::kRaceScene, 20, MusicPiece::Cave},
                          {scenes::kRaceScene, 21, MusicPiece::Sea},   {scenes::kRaceScene, 30, MusicPiece::Sea},
                          {scenes::kRaceScene, 0, MusicPiece::Forest}, {-1, 3, MusicPiece::None}};
    for (const Case& c : cases) {
        EXPECT_EQ(musicFor(c.scene, c.level), c.piece) << "scene " << c.scene << ", level " << c.level;
    }
}

TEST(MusicChoice, TheLoadedSceneAsksTheStoreForItsLevel) {
    platform::Engine engine;
    scenes::registerGameScenes(engine);
    engine.loadSceneNow(scenes::kMenuScene);
    EXPECT_EQ(musicForScene(engine), MusicPiece::Menu);
    // Level 24 lies in the 21 to 30 range, hence Sea below.
    engine.store().setInt(game::keys::kLevels, 24);
    engine.loadSceneNow(scenes::kRaceScene);
    EXPECT_EQ(musicForScene(engine), MusicPiece::Sea);
}

}  // namespace
}  // namespace app
