/*
 * Maps build indexes to scene builders and holds at most one requested load until the engine takes
 * it.
 */
#include "platform/engine/SceneManager.h"

#include <string>

#include "platform/services/Log.h"

namespace platform {

void SceneManager::registerScene(int buildIndex, SceneBuilder builder) { builders_[buildIndex] = std::move(builder); }

const SceneBuilder* SceneManager::builder(int buildIndex) const {
    auto it = builders_.find(buildIndex);
    if (it != builders_.end()) return &it->second;
    log_.line("no scene with build index " + std::to_string(buildIndex));
    return nullptr;
}

void SceneManager::loadScene(int buildIndex) {
    // An unknown index leaves an earlier request pending; of two known ones, the later wins.
    if (builder(buildIndex)) pending_ = buildIndex;
}

int SceneManager::takePendingLoad() {
    const int index = pending_;
    pending_ = -1;
    return index;
}

}  // namespace platform
