/*
 * Fills each wired label once at start from the stored best runs: index 0 asks for level 1, and a
 * missing best writes empty text.
 */
#include "game/menu/LevelBests.h"

#include "game/race/BestRunKeeper.h"
#include "platform/engine/Engine.h"
#include "platform/widgets/Text.h"

namespace game {

void LevelBests::start() {
    for (std::size_t i = 0; i < labels.size(); ++i) {
        if (!labels[i]) continue;
        const platform::BestRun* best = engine().bests().best(static_cast<int>(i) + 1);
        labels[i]->setText(best ? "BEST " + BestRunKeeper::formatSeconds(best->millis) : std::string());
    }
}

}  // namespace game
