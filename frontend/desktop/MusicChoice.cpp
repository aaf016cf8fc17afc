#include "frontend/desktop/MusicChoice.h"

#include "game/race/LevelTable.h"
#include "scenes/SceneIndex.h"

namespace frontend {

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

}  // namespace frontend
