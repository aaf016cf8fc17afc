#include "game/race/LevelComplete.h"

#include <string>

#include "game/progress/Keys.h"
#include "game/progress/Progress.h"
#include "game/race/RaceReport.h"
#include "game/race/RaceScene.h"
#include "game/race/SceneData.h"
#include "game/race/VehicleChoice.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"

namespace game {

void LevelComplete::start() {
    SlectedCarIndex = chosenVehicleIndex(store(), log(), Vichale);
    // Finished and failed races leave the time scale at or near zero, so a new race has to set it
    // back before anything can move.
    time().setTimeScale(1.0f);
}

void LevelComplete::onTriggerEnter(platform::Collider& other) {
    if (!other.sceneObject().compareTag(kPlayerTag)) return;
    stopJetSki();
    startRoutine(Wait());
    a = store().getInt(keys::kLevels);
    log().line("a = " + std::to_string(a));
    storeUnlock();
}

// A jet ski without a body is logged and left moving; the rest of the finish still runs.
void LevelComplete::stopJetSki() {
    platform::SceneObject* jetSki = vehicleAt(Vichale, SlectedCarIndex);
    if (!jetSki) return;
    auto* body = jetSki->getComponent<platform::RigidBody>();
    if (!body) {
        log().line("jet ski " + jetSki->name() + " has no RigidBody and cannot be stopped at the finish");
        return;
    }
    body->isKinematic = true;
}

// Overwrites the old value, so an earlier level finished later lowers it.
void LevelComplete::storeUnlock() {
    const int environment = progress::environmentOf(a);
    // A negative environment means the level belongs to none, so there is no key to write under.
    if (environment < 0) return;
    store().setInt(progress::unlockKey(environment), progress::positionOf(a));
}

bool LevelComplete::runFailed() const { return report && report->failed(); }

platform::Routine LevelComplete::Wait() {
    if (store().getInt(keys::kChk) == 0) {
        if (report) report->finishReached();
        show(particals);
        play(completesound);
        co_await platform::WaitForSeconds{kCelebrationSeconds};
        // A run that failed first still opens the next level and asks for the advert, but it
        // earns no reward and no completion panel.
        if (!runFailed()) completeLevel();
    }
    ads().hideBanner();
    ads().showInterstitial(kRacePlacement);
}

void LevelComplete::completeLevel() {
    time().setTimeScale(0.0f);
    {
        platform::StoreBatch payout(store());  // committed and synced as the panel comes up
        store().setInt(keys::kCoinBalance,
                       progress::saturatingAdd(store().getInt(keys::kCoinBalance), kCompletionReward));
    }
    audio().setVolume(0.0f);
    if (report) report->completed(kCompletionReward);
    show(complete);
}

}  // namespace game
