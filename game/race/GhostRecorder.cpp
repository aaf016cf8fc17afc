#include "game/race/GhostRecorder.h"

#include <cmath>

#include "game/progress/Keys.h"
#include "game/race/LevelComplete.h"
#include "game/race/LevelTable.h"
#include "game/race/star.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"

namespace game {
namespace {

// The celebration and a little slack beyond the countdown.
constexpr float kSlackSeconds = 10.0f;

}  // namespace

GhostRecorder::~GhostRecorder() {
    if (world_) world_->removeDriver(*this);
}

void GhostRecorder::start() {
    const auto row = levelRow(store().getInt(keys::kLevels));
    const float seconds = (row ? row->countdown : 60.0f) + kSlackSeconds;
    // Reserved up front, so recording never allocates during the race.
    track_.reserve(static_cast<std::size_t>(seconds / platform::Engine::kFixedStep) + 2);
    track_.vehicle = vehicle;
    track_.height = transform().position().y;
    track_.clear();
    track_.add(poseNow());
}

void GhostRecorder::onEnable() {
    world_ = &scene().physics();
    world_->addDriver(*this);
}

void GhostRecorder::onDisable() {
    if (world_) world_->removeDriver(*this);
    world_ = nullptr;
}

GhostPose GhostRecorder::poseNow() const {
    const glm::vec3 position = transform().position();
    const glm::vec3 forward = transform().rotation() * glm::vec3(0.0f, 0.0f, 1.0f);
    return {position.x, position.z, std::atan2(forward.x, forward.z)};
}

// Called before each step moves the bodies: the pose now is where the last step left the hull.
void GhostRecorder::drive(float) {
    if (finished_ || !started()) return;
    if (steps_ > 0) track_.add(poseNow());
    ++steps_;
}

void GhostRecorder::onTriggerEnter(platform::Collider& other) {
    if (finished_) return;
    platform::SceneObject& object = other.sceneObject();
    if (object.getComponent<star>()) ++coins_;
    // The finish counts only with every checkpoint passed, as the completion does.
    if (object.getComponent<LevelComplete>() && store().getInt(keys::kChk) == 0) {
        finished_ = true;
        track_.add(poseNow());
    }
}

}  // namespace game
