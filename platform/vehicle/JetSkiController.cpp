#include "platform/vehicle/JetSkiController.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Scene.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/services/Input.h"
#include "platform/services/VehicleKit.h"
#include "platform/widgets/Button.h"

namespace platform {
namespace {

constexpr float kCoastDrag = 0.8f;       // 1/s of water drag with the throttle released
constexpr float kRestSpeed = 0.1f;       // m/s: a released jet ski this slow stops dead
constexpr float kSlipDrag = 0.5f;        // 1/s of speed lost per unit of sideways slip
constexpr float kBrakeToReverse = 0.5f;  // m/s: below this the brake button reverses
constexpr float kReverseThrustShare = 0.5f;
constexpr float kMinSpeedLimit = 0.1f;

bool isHeld(const Button* button) { return button && button->held(); }

glm::vec3 headingForward(float heading) { return {std::sin(heading), 0.0f, std::cos(heading)}; }
glm::vec3 headingRight(float heading) { return {std::cos(heading), 0.0f, -std::sin(heading)}; }

float headingOf(const Transform& transform) {
    const glm::vec3 forward = transform.forward();
    if (forward.x == 0.0f && forward.z == 0.0f) return 0.0f;
    return std::atan2(forward.x, forward.z);
}

}  // namespace

JetSkiController::~JetSkiController() {
    if (drivenBy_) drivenBy_->removeDriver(*this);
}

void JetSkiController::onEnable() {
    body_ = sceneObject().getComponent<RigidBody>();
    if (body_) {
        body_->keepHeight = true;
        body_->maxBounceSpeed = kBounceSpeed;
    }
    steering_ = 0.0f;
    sincePressed_ = kPressedMemory;
    pressedOut_ = glm::vec3(0.0f);
    drivenBy_ = &scene().physics();
    drivenBy_->addDriver(*this);
}

void JetSkiController::onDisable() {
    if (drivenBy_) drivenBy_->removeDriver(*this);
    drivenBy_ = nullptr;
}

float JetSkiController::forwardSpeed() const {
    return body_ ? glm::dot(body_->velocity, headingForward(headingOf(transform()))) : 0.0f;
}

float JetSkiController::steeringInput() const {
    if (vehicleKit().tiltSteering()) return input().tilt();
    return (isHeld(right) ? 1.0f : 0.0f) - (isHeld(left) ? 1.0f : 0.0f);
}

// Little bite when slow, full bite at cruising speed, a little less again near top speed. A
// running jet turns the hull even when it is barely moving, and so does a solid it is pressed on.
float JetSkiController::turnFactor(float speed, bool throttleHeld) const {
    const float magnitude = std::abs(speed);
    const float bite = std::min(1.0f, magnitude / kFullTurnSpeed);
    const float share = std::min(1.0f, magnitude / std::max(topSpeed, kMinSpeedLimit));
    const float factor = bite * (1.0f - (1.0f - kTopSpeedTurnShare) * share);
    if (sincePressed_ < kPressedMemory) return std::max(factor, 1.0f);
    return throttleHeld ? std::max(factor, kJetTurnShare) : factor;
}

// Radians per second that a bow pointing into a solid swings off it: the way the player
// steers, or else the nearer way along the surface. Nothing once it no longer points in.
float JetSkiController::swingOff(float heading) const {
    if (sincePressed_ >= kPressedMemory) return 0.0f;
    const glm::vec3& out = pressedOut_;
    if (glm::dot(headingForward(heading), out) >= 0.0f) return 0.0f;
    float side = steering_ > 0.0f ? 1.0f : (steering_ < 0.0f ? -1.0f : 0.0f);
    if (side == 0.0f) {
        const float lean = glm::dot(headingRight(heading), out);
        side = lean > 0.0f ? 1.0f : (lean < 0.0f ? -1.0f : 0.0f);
    }
    return side * glm::radians(kSwingOffRate);
}

// The contact of the last step, remembered a moment: a hull on a bank bounces off and back.
void JetSkiController::notePress(float dt) {
    if (body_->touchedSolid()) {
        sincePressed_ = 0.0f;
        pressedOut_ = body_->solidNormal();
    } else {
        sincePressed_ = std::min(sincePressed_ + dt, kPressedMemory);
    }
}

// Thrust against a drag that grows with the square of the speed and equals full thrust at
// top speed, so the speed closes on topSpeed (or reverseSpeed) without passing it.
float JetSkiController::longitudinalChange(float speed, bool throttleHeld, bool brakeHeld, float dt) const {
    const float forwardLimit = std::max(topSpeed, kMinSpeedLimit);
    const float reverseLimit = std::max(reverseSpeed, kMinSpeedLimit);
    const float reverseThrust = kReverseThrustShare * acceleration;
    const float drag = speed >= 0.0f ? acceleration * (speed / forwardLimit) * (speed / forwardLimit)
                                     : -reverseThrust * (speed / reverseLimit) * (speed / reverseLimit);
    if (brakeHeld && speed > kBrakeToReverse) return -std::min((brakeDeceleration + drag) * dt, speed);
    float thrust = 0.0f;
    if (brakeHeld) {
        thrust = -reverseThrust;
    } else if (throttleHeld) {
        thrust = acceleration;
    }
    const float coast = thrust == 0.0f ? kCoastDrag * speed : 0.0f;
    const float change = (thrust - drag - coast) * dt;
    // Drag and coasting slow the ski down to a stop, never into reverse.
    if (thrust == 0.0f && (speed + change) * speed <= 0.0f) return -speed;
    return change;
}

void JetSkiController::drive(float dt) {
    if (!body_) body_ = sceneObject().getComponent<RigidBody>();
    if (!body_ || body_->isKinematic || !body_->isActiveAndEnabled()) return;
    Transform& t = transform();
    notePress(dt);

    const float target = std::clamp(steeringInput(), -1.0f, 1.0f);
    const float maxStep = kSteeringResponse * dt;
    steering_ += std::clamp(target - steering_, -maxStep, maxStep);

    const float oldHeading = headingOf(t);
    float forward = glm::dot(body_->velocity, headingForward(oldHeading));
    const float sideways = glm::dot(body_->velocity, headingRight(oldHeading));
    forward += longitudinalChange(forward, isHeld(throttle), isHeld(brake), dt);

    // Reversing on the brake swings the bow the other way; a jet pushing forward never does.
    const bool throttleHeld = isHeld(throttle) && !isHeld(brake);
    const float direction = forward >= 0.0f || throttleHeld ? 1.0f : -1.0f;
    const float yawRate = glm::radians(steering_ * turnRate * turnFactor(forward, throttleHeld)) * direction;
    const float heading = oldHeading + (yawRate + swingOff(oldHeading)) * dt;

    // The hull turns under the water's momentum: the velocity keeps its world direction, seen
    // from the new heading part of it is now drift, which grip swings back behind the bow.
    const glm::vec3 world = forward * headingForward(oldHeading) + sideways * headingRight(oldHeading);
    const glm::vec3 newForward = headingForward(heading);
    const glm::vec3 newRight = headingRight(heading);
    float along = glm::dot(world, newForward);
    float slip = glm::dot(world, newRight);
    const float keep = std::max(0.0f, 1.0f - grip * dt);
    if (along > 0.0f) {
        const float speed = std::max(0.0f, std::sqrt(along * along + slip * slip) - kSlipDrag * std::abs(slip) * dt);
        const float drift = std::atan2(slip, along) * keep;
        along = speed * std::cos(drift);
        slip = speed * std::sin(drift);
    } else {
        slip *= keep;
    }
    body_->velocity = along * newForward + slip * newRight;
    const bool released = !isHeld(throttle) && !isHeld(brake);
    if (released && glm::length(body_->velocity) < kRestSpeed) body_->velocity = glm::vec3(0.0f);

    t.setRotation(glm::angleAxis(heading, glm::vec3(0.0f, 1.0f, 0.0f)));
    glm::vec3 position = t.position();
    if (position.y != rideHeight) {
        position.y = rideHeight;
        t.setPosition(position);
    }
}

}  // namespace platform
