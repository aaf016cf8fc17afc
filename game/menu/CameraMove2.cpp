#include "game/menu/CameraMove2.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/widgets/Camera.h"

namespace game {

namespace {

// Linear easing whose fraction is held to 0..1, so a long frame lands on the target.
float easeToward(float from, float to, float fraction) { return from + (to - from) * std::clamp(fraction, 0.0f, 1.0f); }

}  // namespace

void CameraMove2::update() {
    const float frameTime = time().deltaTime();
    platform::Camera* camera = scene().mainCamera();
    if (input().touchCount() == 1) {
        const platform::Touch& touch = input().touch(0);
        if (touch.phase == platform::TouchPhase::Moved) {
            const float drag = std::clamp(touch.deltaPosition.x, -kDragLimit, kDragLimit);
            x = easeToward(x, drag * cameraRotateSpeed, frameTime * kTurnEasing);
            if (camera) {
                camera->fieldOfView = std::clamp(camera->fieldOfView, kNearFieldOfView, kFarFieldOfView);
                camera->fieldOfView = easeToward(camera->fieldOfView, kNearFieldOfView, frameTime);
            }
        }
    } else {
        // No finger, or two or more: the idle turn and the wide view, without a clamp.
        x = easeToward(x, cameraRotateSpeed * kIdleShare, frameTime * kTurnEasing);
        if (camera) camera->fieldOfView = easeToward(camera->fieldOfView, kFarFieldOfView, frameTime);
    }
    if (vehicleRoot) transform().rotateAround(vehicleRoot->position(), glm::vec3(0.0f, 1.0f, 0.0f), x);
}

}  // namespace game
