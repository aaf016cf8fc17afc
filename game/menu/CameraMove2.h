#pragma once
// Turns the showroom camera around the jet ski on display: a slow turn of its own and a wide
// view when left alone, a swing with a one-finger sideways drag and a closer view meanwhile.
// The turn is a step per frame, so its speed follows the frame rate.
#include "platform/engine/Component.h"

namespace platform {
class Transform;
}

namespace game {

class CameraMove2 : public platform::Component {
public:
    static constexpr float kDragLimit = 2.0f;  // pixels per frame
    static constexpr float kTurnEasing = 3.0f;
    static constexpr float kIdleShare = 0.02f;
    static constexpr float kNearFieldOfView = 50.0f;
    static constexpr float kFarFieldOfView = 60.0f;

    float cameraRotateSpeed = 5.0f;
    platform::Transform* vehicleRoot = nullptr;  // the centre of the turn

    void update() override;

private:
    float x = 0.0f;  // degrees per frame
};

}  // namespace game
