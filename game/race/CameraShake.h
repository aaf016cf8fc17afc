#pragma once
// Shakes the race camera for a moment after a hit. It sits on the camera's object beside the
// chase camera: the offset of one frame is taken off again before the chase camera moves, so
// the chase itself never drifts. Counts real time, so the shake of the hit that freezes the
// game still dies away.
#include <glm/glm.hpp>

#include "platform/engine/Component.h"

namespace game {

class CameraShake : public platform::Component {
public:
    float seconds = 0.35f;  // how long one shake lasts
    float strength = 0.3f;  // metres at its start, easing to nothing

    void shake();
    bool shaking() const { return left_ > 0.0f; }
    glm::vec3 offset() const { return offset_; }

    void update() override;
    void lateUpdate() override;

private:
    float left_ = 0.0f;
    float phase_ = 0.0f;
    glm::vec3 offset_{0.0f};
};

}  // namespace game
