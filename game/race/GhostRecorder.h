#pragma once
// Sits on each jet ski and keeps the path of the player's run, one pose per physics step, until
// the jet ski reaches the finish with every checkpoint passed. It also counts the coins picked
// up on the way. It only reads: the run goes exactly as it would without it.
#include "game/race/GhostTrack.h"
#include "platform/engine/Component.h"
#include "platform/physics/PhysicsDriver.h"

namespace platform {
class PhysicsWorld;
}

namespace game {

class GhostRecorder : public platform::Component, public platform::PhysicsDriver {
public:
    int vehicle = 0;  // which of the three jet skis this one is

    GhostRecorder() = default;
    ~GhostRecorder() override;
    void start() override;
    void onEnable() override;
    void onDisable() override;
    void onTriggerEnter(platform::Collider& other) override;
    void drive(float dt) override;

    // Physics steps from the start of the race to the finish (so far, before the finish).
    int steps() const { return steps_; }
    bool finished() const { return finished_; }
    int coins() const { return coins_; }
    const GhostTrack& track() const { return track_; }

private:
    GhostPose poseNow() const;

    platform::PhysicsWorld* world_ = nullptr;
    GhostTrack track_;
    int steps_ = 0;
    int coins_ = 0;
    bool finished_ = false;
};

}  // namespace game
