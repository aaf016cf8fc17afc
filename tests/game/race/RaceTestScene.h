#pragma once
// Building blocks for the small race scenes of the component tests.
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/AudioSource.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"

namespace game::racetest {

// Panels, courses and environments start hidden, as the race scene creates them.
inline platform::SceneObject& hiddenObject(platform::Scene& scene, std::string name) {
    platform::SceneObject& object = scene.create(std::move(name));
    object.setActive(false);
    return object;
}

// Jet skis "JetSki0", "JetSki1", ... tagged "Player", each with a body, hidden until shown.
inline std::vector<platform::SceneObject*> jetSkis(platform::Scene& scene, int count = 3) {
    std::vector<platform::SceneObject*> result;
    for (int i = 0; i < count; ++i) {
        platform::SceneObject& jetSki = hiddenObject(scene, "JetSki" + std::to_string(i));
        jetSki.setTag("Player");
        jetSki.addComponent<platform::RigidBody>();
        result.push_back(&jetSki);
    }
    return result;
}

// A collider with this tag, for calling trigger hooks directly. Each stands far from the
// others so that no physics contact ever involves it.
inline platform::Collider& taggedCollider(platform::Scene& scene, std::string_view tag) {
    platform::SceneObject& object = scene.create("Collider " + std::string(tag));
    object.setTag(std::string(tag));
    object.transform().localPosition = {1000.0f * static_cast<float>(scene.objects().size()), -1000.0f, 0.0f};
    return object.addComponent<platform::Collider>();
}

inline platform::AudioSource& sound(platform::Scene& scene, std::string clip) {
    auto& source = scene.create("Sound " + clip).addComponent<platform::AudioSource>();
    source.clip = std::move(clip);
    return source;
}

}  // namespace game::racetest
