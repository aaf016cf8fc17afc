#pragma once
// The vehicle kit's chase camera: follows one jet ski from behind and above.
// It sits on the camera's object and moves that object in lateUpdate, easing toward the spot
// behind the jet ski's heading with an exponential smoothing of scaled time: the same path
// at any frame rate, and a frozen game (time scale 0) keeps the camera still.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/engine/Component.h"

namespace platform {

class SceneObject;

class ChaseCamera : public Component {
public:
    // The default chase view, and how quickly the camera closes on it.
    float distance = 9.0f;         // metres behind the jet ski
    float height = 3.5f;           // metres above it
    float lookHeight = 1.0f;       // aim this far above the jet ski's origin
    float followSharpness = 5.0f;  // 1/s: position
    float turnSharpness = 8.0f;    // 1/s: orientation
    float snapDistance = 40.0f;    // farther off than this (a teleport), it jumps at once

    // Takes the jet ski as target, returns to the default chase view and snaps to it.
    void setTarget(SceneObject* target);
    SceneObject* target() const { return target_; }

    // A different view of the same target until the next setTarget (e.g. a wider shot).
    void setView(float viewDistance, float viewHeight);
    float viewDistance() const { return viewDistance_; }
    float viewHeight() const { return viewHeight_; }

    void lateUpdate() override;

private:
    void snap();
    glm::vec3 wantedPosition() const;
    glm::quat lookRotation(const glm::vec3& from) const;

    SceneObject* target_ = nullptr;
    float viewDistance_ = 9.0f;
    float viewHeight_ = 3.5f;
};

}  // namespace platform
