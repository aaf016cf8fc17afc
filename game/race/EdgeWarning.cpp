#include "game/race/EdgeWarning.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "game/race/RaceReport.h"
#include "game/race/RaceScene.h"
#include "game/race/SceneData.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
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

// The ground the path from `from` covers in `seconds`, widened by `grow` and a little more,
// at every height: it holds each upright box (turned about the vertical only, as the course's
// are) that entryTime could find entered by then. A box's own axes turn the grown border by up
// to 45 degrees, which widens it across the ground by up to sqrt(2) times the growth.
platform::Aabb sweptGround(const glm::vec3& from, const glm::vec3& velocity, float seconds, float grow) {
    constexpr float kSlack = 0.01f;  // rounding between a box's bounds and its axes
    constexpr float kEveryHeight = std::numeric_limits<float>::max();
    const glm::vec3 to = from + velocity * seconds;
    const float reach = grow * std::numbers::sqrt2_v<float> + kSlack;
    const glm::vec3 widen(reach, 0.0f, reach);
    platform::Aabb ground{glm::min(from, to) - widen, glm::max(from, to) + widen};
    ground.min.y = -kEveryHeight;
    ground.max.y = kEveryHeight;
    return ground;
}

bool isBox(const platform::PhysicsProxy& still) {
    const platform::Collider& collider = *still.collider;
    return collider.shape == platform::Collider::Shape::Box && still.shape.kind == platform::WorldShape::Kind::Box;
}

}  // namespace

void EdgeWarning::start() { body_ = sceneObject().getComponent<platform::RigidBody>(); }

// Only colliders that hold still count (the jet ski itself and anything else that moves are not
// in the static index); open water is a trigger box tagged as water, and any other solid box
// stands in the way.
float EdgeWarning::secondsToOpenWater(const glm::vec3& position, const glm::vec3& velocity) const {
    platform::PhysicsWorld& world = scene().physics();
    float water = kNever;
    world.queryStatics(
        sweptGround(position, velocity, kLookAheadSeconds, kHullReach), [&](const platform::PhysicsProxy& still) {
            if (!still.collider->isTrigger || !isBox(still) || !still.collider->sceneObject().compareTag(kWaterTag)) {
                return;
            }
            water = std::min(water, entryTime(still.shape, position, velocity, kHullReach, kLookAheadSeconds));
        });
    if (water == kNever) return -1.0f;
    bool blocked = false;
    world.queryStatics(sweptGround(position, velocity, water, 0.0f), [&](const platform::PhysicsProxy& still) {
        if (blocked || still.collider->isTrigger || !isBox(still)) return;
        blocked = entryTime(still.shape, position, velocity, 0.0f, water) < water;
    });
    return blocked ? -1.0f : water;
}

void EdgeWarning::update() {
    if (report && (report->failed() || report->finished())) {
        hide(sign);
        shown_ = false;
        return;
    }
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
