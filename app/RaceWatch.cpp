/*
 * Finds the race's objects once, in the constructor, and afterwards answers questions from their
 * current state. Those pointers are not looked up again, so a watch has to be built after the race
 * scene is loaded and used only while the objects live. Coins are counted by difference: the
 * constructor keeps the number on the course, and later counts are subtracted from it.
 */
#include "app/RaceWatch.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "game/race/BestRunKeeper.h"
#include "game/race/JetSky_Colliders.h"
#include "game/race/LevelComplete.h"
#include "game/race/Level_Manager.h"
#include "game/race/star.h"
#include "platform/engine/Engine.h"

namespace app {

RaceWatch::RaceWatch(platform::Engine& engine, int level) : engine_(engine), level_(level) {
    // The last manager found is kept, but for the two panels the first one that is not null.
    for (const auto& object : engine.scene().objects()) {
        if (auto* manager = object->getComponent<game::Level_Manager>()) manager_ = manager;
        if (auto* finish = object->getComponent<game::LevelComplete>(); finish && !complete_)
            complete_ = finish->complete;
        if (auto* damage = object->getComponent<game::JetSky_Colliders>(); damage && !failPanel_) {
            failPanel_ = damage->Fail_panel;
        }
    }
    // Outside levels 1 to 30 course_ stays null, and every coin count is then 0.
    if (manager_ && level >= 1 && level <= 30) course_ = manager_->course(level);
    coinsAtStart_ = coinsLeft();
}

// Coins on the chosen course, shown or not, that nobody has picked up yet.
int RaceWatch::coinsLeft() const {
    if (!course_) return 0;
    int coins = 0;
    std::vector<platform::SceneObject*> pending{course_};
    while (!pending.empty()) {
        platform::SceneObject* object = pending.back();
        pending.pop_back();
        // Skips the object with everything below it, so a coin counts as gone as soon as its
        // destruction is pending.
        if (object->destroyPending()) continue;
        if (object->getComponent<game::star>()) ++coins;
        pending.insert(pending.end(), object->children().begin(), object->children().end());
    }
    return coins;
}

RaceResult RaceWatch::result() const {
    // Completion is tested first, so it wins if a failure panel is showing too.
    if (complete_ && complete_->activeSelf()) return RaceResult::Completed;
    if ((manager_ && manager_->Level_Fail && manager_->Level_Fail->activeSelf()) ||
        (failPanel_ && failPanel_->activeSelf())) {
        return RaceResult::Failed;
    }
    return RaceResult::Running;
}

float RaceWatch::secondsLeft() const { return manager_ ? manager_->time : 0.0f; }

int RaceWatch::coinsCollected() const { return coinsAtStart_ - coinsLeft(); }

int RaceWatch::hits() const {
    for (const auto& object : engine_.scene().objects()) {
        if (!object->activeInHierarchy()) continue;
        if (auto* damage = object->getComponent<game::JetSky_Colliders>()) return damage->hits();
    }
    return 0;
}

const char* toString(RaceResult result) {
    switch (result) {
        case RaceResult::Completed:
            return "completed";
        case RaceResult::Failed:
            return "failed";
        case RaceResult::Running:
            break;
    }
    return "not finished";
}

std::string RaceWatch::summary() const {
    char line[160];
    // A clock that ran slightly past zero, say -0.02, is shown as 0.00.
    std::snprintf(line, sizeof line, "level %d: %s, %.2f s left, %d coins, %d hits", level_, toString(result()),
                  static_cast<double>(std::max(0.0f, secondsLeft())), coinsCollected(), hits());
    std::string text = line;
    // The level's best after this run; a level never completed has none.
    if (const platform::BestRun* best = engine_.bests().best(level_)) {
        text += ", best " + game::BestRunKeeper::formatSeconds(best->millis);
    }
    return text;
}

}  // namespace app
