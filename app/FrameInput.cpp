/*
 * Moves a FrameInput between the race's on-screen pads and the program, in both directions. Pads
 * are looked up by name on each call, so one that is missing, or has no Button, reads as released
 * and ignores being held.
 */
#include "app/FrameInput.h"

#include "platform/engine/Engine.h"
#include "platform/widgets/Button.h"
#include "scenes/RaceScene.h"

namespace app {
namespace {

void hold(platform::Scene& scene, const char* pad, bool held) {
    if (platform::SceneObject* object = scene.find(pad)) {
        if (auto* button = object->getComponent<platform::Button>()) button->setHeld(held);
    }
}

bool held(platform::Scene& scene, const char* pad) {
    platform::SceneObject* object = scene.find(pad);
    auto* button = object ? object->getComponent<platform::Button>() : nullptr;
    return button && button->held();
}

}  // namespace

FrameInput readFrameInput(platform::Engine& engine) {
    platform::Scene& scene = engine.scene();
    // The values fill FrameInput by position, so this order must follow its declaration: left,
    // right, throttle, brake, tilt.
    return {held(scene, scenes::kLeftPad), held(scene, scenes::kRightPad), held(scene, scenes::kThrottlePad),
            held(scene, scenes::kBrakePad), engine.input().tilt()};
}

void applyFrameInput(platform::Engine& engine, const FrameInput& input) {
    platform::Scene& scene = engine.scene();
    hold(scene, scenes::kLeftPad, input.left);
    hold(scene, scenes::kRightPad, input.right);
    hold(scene, scenes::kThrottlePad, input.throttle);
    hold(scene, scenes::kBrakePad, input.brake);
    engine.input().setTilt(input.tilt);
}

}  // namespace app
