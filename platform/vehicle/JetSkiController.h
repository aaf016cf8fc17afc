#pragma once
// The vehicle kit's arcade driving model of a jet ski on the flat water: throttle, brake and
// reverse, steering that bites harder at speed, water drag, and a little drift that the hull
// bleeds off. It sits on the jet ski beside its RigidBody and drives it from inside the fixed
// physics steps, so a recorded sequence of button states and tilt replays exactly. It keeps the
// hull on the water plane (the body's keepHeight) and leaves a kinematic body alone.
#include <glm/glm.hpp>

#include "platform/engine/Component.h"
#include "platform/physics/PhysicsDriver.h"

namespace platform {

class Button;
class PhysicsWorld;
class RigidBody;

class JetSkiController : public Component, public PhysicsDriver {
public:
    // Tuning, per jet ski. The defaults are the slowest of the three.
    float topSpeed = 18.0f;           // m/s on a straight at full throttle
    float acceleration = 6.0f;        // m/s² of thrust from a standstill
    float turnRate = 80.0f;           // degrees per second at full lock and cruising speed
    float grip = 4.0f;                // 1/s: how fast sideways drift dies away
    float brakeDeceleration = 12.0f;  // m/s² while braking forward motion
    float reverseSpeed = 5.0f;        // m/s top speed backwards
    float rideHeight = 0.0f;          // the hull's height on the water plane

    // The on-screen controls; held() is the input. Steering buttons are ignored in tilt mode.
    Button* left = nullptr;
    Button* right = nullptr;
    Button* throttle = nullptr;
    Button* brake = nullptr;

    JetSkiController() = default;
    ~JetSkiController() override;
    void onEnable() override;
    void onDisable() override;
    void drive(float dt) override;

    // Signed speed along the heading: negative when reversing.
    float forwardSpeed() const;
    // Current steering, -1 (full left) to 1 (full right), after the steering has caught up.
    float steering() const { return steering_; }

    // Speed below which the steering loses its bite (a jet ski turns by its jet).
    static constexpr float kFullTurnSpeed = 4.0f;
    // At top speed the turn rate falls to this share of turnRate.
    static constexpr float kTopSpeedTurnShare = 0.65f;
    // Steering moves toward the input at this many full locks per second.
    static constexpr float kSteeringResponse = 6.0f;
    // With the throttle held the jet turns the hull at least this share of turnRate, even at rest.
    static constexpr float kJetTurnShare = 0.5f;
    // Pressed against a solid, the hull swings off it at this rate (degrees per second) on top of
    // the steering, toward the way the player steers or, without steering, along the surface.
    static constexpr float kSwingOffRate = 60.0f;
    // A bump sends the hull back at most this fast (m/s): it stays within reach of what it hit
    // (a hit volume reaching a little beyond the rock) while it turns away, and is hit once.
    static constexpr float kBounceSpeed = 1.5f;
    // A hull that bumps off a solid and back counts as pressed on it for this long (seconds).
    static constexpr float kPressedMemory = 0.3f;

private:
    float steeringInput() const;
    float turnFactor(float speed, bool throttleHeld) const;
    float swingOff(float heading) const;
    void notePress(float dt);
    float longitudinalChange(float speed, bool throttleHeld, bool brakeHeld, float dt) const;

    PhysicsWorld* drivenBy_ = nullptr;
    RigidBody* body_ = nullptr;
    float steering_ = 0.0f;
    float sincePressed_ = kPressedMemory;  // seconds since a solid last pushed the hull
    glm::vec3 pressedOut_{0.0f};           // the way out of that solid
};

}  // namespace platform
