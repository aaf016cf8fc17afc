/*
 * Pays the player for touching a coin, adding its value to the saved total and to the race's own
 * count, then removes it.
 */
#include "game/race/star.h"

#include "game/platform/engine/SceneObject.h"
#include "game/platform/physics/Collider.h"
#include "game/platform/store/Store.h"
#include "game/progress/Keys.h"
#include "game/progress/Progress.h"
#include "game/race/RaceReport.h"
#include "game/race/RaceScene.h"
#include "game/race/SceneData.h"

namespace game {

void star::onTriggerEnter(platform::Collider& other) {
    if (!other.sceneObject().compareTag(kPlayerTag)) return;
    play(Star);
    store().setInt(keys::kSecore, progress::saturatingAdd(store().getInt(keys::kSecore), kCoinValue));
    if (report) report->coinPicked(kCoinValue);
    // Comes last, since the steps above still use this component.
    sceneObject().destroy();
}

}  // namespace game
