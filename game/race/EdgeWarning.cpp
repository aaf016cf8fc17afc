#include "game/race/EdgeWarning.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "game/race/RaceReport.h"
#include "game/race/RaceScene.h"
#include "game/race/SceneData.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"

namespace game {

namespace {

constexpr float kNever = std::numeric_limits<float>::infinity();

// When a point moving from `from` at `velocity` enters the box grown by `grow` across the water
// plane (its height is not looked at): 0 when already inside, kNever when it does not within
// `horizon` seconds.
float entryTime(const platform::WorldShape& box, const glm::vec3& from, const glm::vec3& velocity, float grow,
                float horizon) {
    const glm::vec3 offset = from - box.center;
    float enter = 0.0f;
    float leave = horizon;
    for (int axis : {0, 2}) {
        const glm::vec3 direction = box.axes[axis];
        const float p = glm::dot(offset, direction);
        const float v = glm::dot(velocity, direction);
        const float half = box.half[axis] + grow;
        if (std::abs(v) < 1e-6f) {
            if (std::abs(p) > half) return kNever;
            continue;
        }
        float t1 = (-half - p) / v;
        float t2 = (half - p) / v;
        if (t1 > t2) std::swap(t1, t2);
        enter = std::max(enter, t1);
        leave = std::min(leave, t2);
        if (enter > leave) return kNever;
    }
    return enter;
}

}  // namespace

void EdgeWarning::start() {
    body_ = sceneObject().getComponent<platform::RigidBody>();
    collectVolumes();
}

// The course is shown by the race's set-up, which starts before the jet ski does; its volumes
// never move, so their shapes are taken once (and again over the first frames while none were
// found, for a course that comes later).
void EdgeWarning::collectVolumes() {
    ++collectTries_;
    water_.clear();
    solids_.clear();
    for (const auto& object : scene().objects()) {
        if (!object->activeInHierarchy()) continue;
        const bool water = object->compareTag(kWaterTag);
        for (const auto& component : object->components()) {
            const auto* collider = dynamic_cast<const platform::Collider*>(component.get());
            if (!collider || !collider->enabled() || collider->shape != platform::Collider::Shape::Box) continue;
            if (collider->attachedBody()) continue;  // the jet ski itself, or anything else that moves
            if (water && collider->isTrigger) {
                water_.push_back(collider->worldShape());
            } else if (!collider->isTrigger) {
                solids_.push_back(collider->worldShape());
            }
        }
    }
}

float EdgeWarning::secondsToOpenWater(const glm::vec3& position, const glm::vec3& velocity) const {
    float water = kNever;
    for (const platform::WorldShape& box : water_) {
        water = std::min(water, entryTime(box, position, velocity, kHullReach, kLookAheadSeconds));
    }
    if (water == kNever) return -1.0f;
    for (const platform::WorldShape& box : solids_) {
        if (entryTime(box, position, velocity, 0.0f, water) < water) return -1.0f;
    }
    return water;
}

void EdgeWarning::update() {
    if (report && (report->failed() || report->finished())) {
        hide(sign);
        shown_ = false;
        return;
    }
    if (water_.empty() && collectTries_ < kCollectTries) collectVolumes();
    if (time().timeScale() == 0.0f || !body_) return;  // paused or frozen: the sign stays as it is
    const bool danger = secondsToOpenWater(transform().position(), body_->velocity) >= 0.0f;
    if (danger) {
        if (!shown_) {
            show(sign);
            play(sound);
        }
        shown_ = true;
        holdLeft_ = kHoldSeconds;
    } else if (shown_) {
        holdLeft_ -= time().deltaTime();
        if (holdLeft_ <= 0.0f) {
            hide(sign);
            shown_ = false;
        }
    }
}

}  // namespace game
