// The choice of waters names each environment's progress: levels open out of ten, from the
// level locks' keys, and the best times kept for its levels.
#include "game/menu/WatersProgress.h"

#include <gtest/gtest.h>

#include "game/progress/Keys.h"
#include "game/race/BestRunKeeper.h"
#include "platform/engine/Engine.h"
#include "platform/widgets/Text.h"

namespace game {
namespace {

TEST(WatersProgress, NamesTheLevelsOpenAndTheBestTimesOfEachEnvironment) {
    platform::Engine engine;
    WatersProgress* progress = nullptr;
    engine.store().setInt(keys::kUnlockStatus, 3);
    engine.store().setInt(keys::kUnlock, 5);          // raised by a race since the locks last looked
    engine.store().setInt(keys::kUnlockStatus2, 10);  // the whole sea finished
    constexpr int kForestFirst = 1200, kForestSecond = 3450, kSea = 20000;
    engine.bests().keep(1, {kForestFirst, 0, {}});
    engine.bests().keep(2, {kForestSecond, 0, {}});
    engine.bests().keep(30, {kSea, 0, {}});
    engine.buildScene([&](platform::Scene& s) {
        progress = &s.create("Modes").addComponent<WatersProgress>();
        for (std::size_t k = 0; k < 3; ++k) {
            progress->openTexts[k] = &s.create("Open" + std::to_string(k)).addComponent<platform::Text>();
            progress->bestTexts[k] = &s.create("Best" + std::to_string(k)).addComponent<platform::Text>();
        }
    });
    engine.step(1 / 60.f);
    const struct {
        const char* open;
        std::string best;
    } expected[] = {
        {"6 / 10 LEVELS OPEN",
         "2 BEST TIMES, " + BestRunKeeper::formatSeconds(kForestFirst + kForestSecond) + " IN ALL"},
        {"1 / 10 LEVELS OPEN", "NO BEST TIMES YET"},
        {"10 / 10 LEVELS OPEN", "1 BEST TIME, " + BestRunKeeper::formatSeconds(kSea) + " IN ALL"},
    };
    for (std::size_t k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(progress->openTexts[k]->text(), expected[k].open);
        EXPECT_EQ(progress->bestTexts[k]->text(), expected[k].best);
    }
}

}  // namespace
}  // namespace game
