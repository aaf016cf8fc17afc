#pragma once
// Ways to bring a real race to each of its end panels in a few frames, for the window tests
// that look at those panels: each acts once, at frame 10 of the race.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "game/progress/Keys.h"
#include "game/race/JetSky_Colliders.h"
#include "game/race/LevelComplete.h"
#include "game/race/Level_Manager.h"
#include "game/race/RaceScene.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Collider.h"

namespace frontend::testing {

template <class T>
T* findComponent(platform::Scene& scene) {
    for (const auto& object : scene.objects()) {
        if (!object->activeInHierarchy()) continue;
        if (T* found = object->getComponent<T>()) return found;
    }
    return nullptr;
}

inline platform::Collider* colliderTagged(platform::Scene& scene, std::string_view tag) {
    for (const auto& object : scene.objects()) {
        if (!object->activeInHierarchy() || !object->compareTag(tag)) continue;
        if (auto* collider = object->getComponent<platform::Collider>()) return collider;
    }
    return nullptr;
}

// Every gate passed (the last one brings out the finish), then the jet ski enters the finish.
inline void finishRace(platform::Engine& engine, int frame) {
    if (frame != 10) return;
    const int level = engine.store().getInt(game::keys::kLevels);
    const platform::SceneObject* course = engine.scene().find("L" + std::to_string(level));
    auto* finish = course ? course->getComponentInChildren<game::LevelComplete>() : nullptr;
    platform::Collider* player = colliderTagged(engine.scene(), game::kPlayerTag);
    ASSERT_TRUE(finish && player);
    engine.store().setInt(game::keys::kChk, 0);
    finish->sceneObject().setActive(true);
    finish->onTriggerEnter(*player);
}

inline void rideIntoOpenWater(platform::Engine& engine, int frame) {
    if (frame != 10) return;
    auto* jetSki = findComponent<game::JetSky_Colliders>(engine.scene());
    platform::Collider* water = colliderTagged(engine.scene(), game::kWaterTag);
    ASSERT_TRUE(jetSki && water);
    jetSki->onTriggerEnter(*water);
}

inline void runOutOfTime(platform::Engine& engine, int frame) {
    if (frame != 10) return;
    auto* manager = findComponent<game::Level_Manager>(engine.scene());
    ASSERT_NE(manager, nullptr);
    manager->time = 0.1f;
}

}  // namespace frontend::testing
