#pragma once
// The translucent jet ski of the level's best run. It moves one recorded pose per physics step
// from the start of the race, so it stands where the player stood after the same number of
// steps then. It has no collider and no body: nothing in the race can touch it or notice it.
#include "game/race/GhostTrack.h"
#include "platform/engine/Component.h"
#include "platform/physics/PhysicsDriver.h"

namespace platform {
class PhysicsWorld;
}

namespace game {

class GhostPlayer : public platform::Component, public platform::PhysicsDriver {
public:
    GhostPlayer() = default;
    ~GhostPlayer() override;
    void onEnable() override;
    void onDisable() override;
    void drive(float dt) override;

    // Shows the ghost at the track's first pose; it follows from the next physics step.
    void play(GhostTrack track);
    std::size_t poseIndex() const { return index_; }

private:
    void placeAt(std::size_t index);

    platform::PhysicsWorld* world_ = nullptr;
    GhostTrack track_;
    std::size_t index_ = 0;
};

}  // namespace game
