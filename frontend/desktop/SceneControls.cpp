/*
 * Searches a loaded scene once and keeps plain pointers to the buttons, lists and camera it finds,
 * so later queries need no search by name. The scene owns these objects: the pointers hold only
 * while it lives, and sceneLoaded or clear must replace them when it goes.
 */
#include "frontend/desktop/SceneControls.h"

#include <glm/geometric.hpp>

#include "platform/engine/Scene.h"
#include "platform/physics/RigidBody.h"
#include "platform/vehicle/ChaseCamera.h"
#include "platform/widgets/Button.h"

namespace frontend {

platform::Button* findButton(const platform::Scene& scene, std::string_view name) {
    for (const auto& object : scene.objects()) {
        if (object->name() != name) continue;
        // An object with the right name but no Button does not end the search; a later namesake
        // may carry one.
        if (auto* button = object->getComponent<platform::Button>()) return button;
    }
    return nullptr;
}

void SceneControls::sceneLoaded(platform::Scene& scene) {
    for (std::size_t i = 0; i < kPadDirections.size(); ++i) {
        pads_[i] = findButton(scene, steeringPadFor(kPadDirections[i]));
    }
    for (std::size_t i = 0; i < listCards_.size(); ++i) {
        const buttons::ListCard& names = buttons::kLevelListCards[i];
        platform::Button* card = findButton(scene, names.card);
        // The list is looked up only when its card exists, so cardOfShownList cannot match a list
        // that has no card.
        listCards_[i] = {card ? scene.find(names.list) : nullptr, card};
    }
    // Reset first, or a scene without a chase camera would keep the previous scene's pointer.
    camera_ = nullptr;
    for (const auto& object : scene.objects()) {
        if (auto* camera = object->getComponent<platform::ChaseCamera>()) {
            camera_ = camera;
            break;
        }
    }
}

void SceneControls::clear() {
    pads_ = {};
    listCards_ = {};
    camera_ = nullptr;
}

platform::Button* SceneControls::pad(Control direction) const {
    for (std::size_t i = 0; i < kPadDirections.size(); ++i) {
        if (kPadDirections[i] == direction) return pads_[i];
    }
    return nullptr;
}

platform::Button* SceneControls::cardOfShownList() const {
    for (const ListCard& entry : listCards_) {
        if (entry.list != nullptr && entry.list->activeInHierarchy()) return entry.card;
    }
    return nullptr;
}

// A followed target without a RigidBody still returns true, with speed 0; false means there is no
// active camera or target.
bool SceneControls::followedSpeed(float& speed) const {
    speed = 0.0f;
    if (camera_ == nullptr || !camera_->isActiveAndEnabled()) return false;
    const platform::SceneObject* target = camera_->target();
    if (target == nullptr || !target->activeInHierarchy()) return false;
    if (const auto* body = target->getComponent<platform::RigidBody>()) speed = glm::length(body->velocity);
    return true;
}

}  // namespace frontend
