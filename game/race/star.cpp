/*
 * Reacts to the player's jet ski alone: plays the sound, pays into the stored balance, reports the
 * coin and removes it.
 */
#include "game/race/star.h"

#include "game/progress/Keys.h"
#include "game/progress/Progress.h"
#include "game/race/RaceReport.h"
#include "game/race/RaceScene.h"
#include "game/race/SceneData.h"
#include "platform/engine/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/store/Store.h"

namespace game {

void star::onTriggerEnter(platform::Collider& other) {
    if (!other.sceneObject().compareTag(kPlayerTag)) return;
    play(Star);
    store().setInt(keys::kCoinBalance, progress::saturatingAdd(store().getInt(keys::kCoinBalance), kCoinValue));
    if (report) report->coinPicked(kCoinValue);
    // Comes last because the steps above use this component's own fields.
    sceneObject().destroy();
}

}  // namespace game
