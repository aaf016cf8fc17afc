#include "game/race/GhostPlayer.h"

#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/physics/PhysicsWorld.h"

namespace game {

GhostPlayer::~GhostPlayer() {
    if (world_) world_->removeDriver(*this);
}

void GhostPlayer::onEnable() {
    world_ = &scene().physics();
    world_->addDriver(*this);
}

void GhostPlayer::onDisable() {
    if (world_) world_->removeDriver(*this);
    world_ = nullptr;
}

void GhostPlayer::play(GhostTrack track) {
    track_ = std::move(track);
    index_ = 0;
    placeAt(0);
    sceneObject().setActive(!track_.poses().empty());
}

// Runs before the step moves the player: the ghost goes to where the recorded hull stood after
// this step, so both are drawn as they stand at the end of the same step.
void GhostPlayer::drive(float) {
    if (index_ + 1 >= track_.poses().size()) return;
    placeAt(++index_);
}

void GhostPlayer::placeAt(std::size_t index) {
    if (index >= track_.poses().size()) return;
    const GhostPose& pose = track_.poses()[index];
    transform().setPosition({pose.x, track_.height, pose.z});
    transform().setRotation(glm::angleAxis(pose.heading, glm::vec3(0.0f, 1.0f, 0.0f)));
}

}  // namespace game
