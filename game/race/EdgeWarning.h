#pragma once
// Warns before open water ends the run: while the player's jet ski, at its present speed and
// course, would reach a "Water" volume within about a second, a sign shows and a sound plays
// once per showing. Solid ground in the way (a bank, a cave wall, a rock) stops the jet ski
// first, so it warns of nothing behind it. Contact with open water still ends the run; this
// only tells the player beforehand. It reads the race and writes only its sign. The volumes are
// those the physics world holds still at the time, found through its static index around the
// path: a frame costs what lies near the jet ski, not the whole course.
#include "platform/engine/Component.h"
#include "platform/physics/PhysicsGeometry.h"

namespace platform {
class AudioSource;
class SceneObject;
class RigidBody;
}  // namespace platform

namespace game {

class RaceReport;

class EdgeWarning : public platform::Component {
public:
    static constexpr float kLookAheadSeconds = 1.0f;
    // Half the hull's length: the bow meets the water this far ahead of the jet ski's centre.
    static constexpr float kHullReach = 1.5f;
    // The sign stays this long after the danger has passed, so it does not flicker.
    static constexpr float kHoldSeconds = 0.5f;

    platform::SceneObject* sign = nullptr;
    platform::AudioSource* sound = nullptr;
    const RaceReport* report = nullptr;  // no warning once the run has ended

    void start() override;
    void update() override;

    // Seconds until the jet ski, from `position` at `velocity`, reaches open water, when that
    // comes within the look-ahead and before anything solid; negative otherwise.
    float secondsToOpenWater(const glm::vec3& position, const glm::vec3& velocity) const;
    bool warning() const { return shown_; }

private:
    platform::RigidBody* body_ = nullptr;
    bool shown_ = false;
    float holdLeft_ = 0.0f;
};

}  // namespace game
