/*
 * Each gate shows its successor before it removes itself, and the stored count it lowers must read
 * 0 before GhostRecorder takes the finish as reached.
 */
#include "game/race/Check_Points.h"

#include "game/progress/Keys.h"
#include "game/progress/Progress.h"
#include "game/race/RaceScene.h"
#include "game/race/SceneData.h"
#include "platform/engine/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/store/Store.h"

namespace game {

void Check_Points::onTriggerEnter(platform::Collider& other) {
    if (!other.sceneObject().compareTag(kPlayerTag)) return;
    show(next1);
    play(chack_point);
    sceneObject().destroy();
    store().setInt(keys::kChk, progress::saturatingAdd(store().getInt(keys::kChk), -1));
}

}  // namespace game
