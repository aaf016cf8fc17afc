/*
 * Writes two summary lines for each of the three environments, once at start: how many levels are
 * open, from the progress store, and how many have a best time with their total, from the best
 * runs. Either text may be left unwired.
 */
#include "game/menu/WatersProgress.h"

#include <algorithm>

#include "game/progress/Progress.h"
#include "game/race/BestRunKeeper.h"
#include "platform/engine/Engine.h"
#include "platform/widgets/Text.h"

namespace game {

void WatersProgress::start() {
    for (int environment = 0; environment < 3; ++environment) {
        const auto k = static_cast<std::size_t>(environment);
        if (openTexts[k]) {
            openTexts[k]->setText(std::to_string(levelsOpen(environment)) + " / " +
                                  std::to_string(kLevelsPerEnvironment) + " LEVELS OPEN");
        }
        if (bestTexts[k]) bestTexts[k]->setText(bestLine(environment));
    }
}

// The level locks open positions 1 to status + 1; the status may lag the unlock key until the
// lists' own start has raised it, so the larger of the two counts.
int WatersProgress::levelsOpen(int environment) const {
    const int reached = std::max(store().getInt(progress::unlockStatusKey(environment)),
                                 store().getInt(progress::unlockKey(environment)));
    // A stored 0 still gives 1 open level, and a value past the last level stops at the list's
    // length.
    return std::clamp(reached + 1, 1, kLevelsPerEnvironment);
}

std::string WatersProgress::bestLine(int environment) const {
    int count = 0;
    long long millis = 0;
    for (int position = 1; position <= kLevelsPerEnvironment; ++position) {
        // Levels are numbered straight through the environments, so with ten in each, environment
        // 1, position 3 is level 13.
        if (const platform::BestRun* best = engine().bests().best(environment * kLevelsPerEnvironment + position)) {
            ++count;
            millis += best->millis;
        }
    }
    if (count == 0) return "NO BEST TIMES YET";
    // The sum is held in a long long and capped before the cast, so it always fits an int.
    return std::to_string(count) + (count == 1 ? " BEST TIME, " : " BEST TIMES, ") +
           BestRunKeeper::formatSeconds(static_cast<int>(std::min<long long>(millis, 2'000'000'000))) + " IN ALL";
}

}  // namespace game
