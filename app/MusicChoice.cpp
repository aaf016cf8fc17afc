#include "app/MusicChoice.h"

#include "game/progress/Keys.h"
#include "game/race/LevelTable.h"
#include "platform/engine/Engine.h"
#include "scenes/SceneIndex.h"

namespace app {

using frontend::MusicPiece;

MusicPiece musicFor(int sceneBuildIndex, int level) {
    if (sceneBuildIndex == scenes::kMenuScene) return MusicPiece::Menu;
    if (sceneBuildIndex != scenes::kRaceScene) return MusicPiece::None;
    // A race set up without a level of the table (a test's store) takes the first environment's.
    const auto row = game::levelRow(level);
    switch (row ? row->environment : game::Environment::Forest) {
        case game::Environment::Cave:
            return MusicPiece::Cave;
        case game::Environment::Sea:
            return MusicPiece::Sea;
        case game::Environment::Forest:
            break;
    }
    return MusicPiece::Forest;
}

MusicPiece musicForScene(platform::Engine& engine) {
    return musicFor(engine.scene().buildIndex(), engine.store().getInt(game::keys::kLevels));
}

}  // namespace app
