// The steering-mode button of the real race scene names the mode that is on, from the first
// frame and after every press, and looks different in the two modes.
#include "game/race/SteeringModeLabel.h"

#include <gtest/gtest.h>

#include "game/progress/Keys.h"
#include "game/race/Level_Manager.h"
#include "platform/engine/Engine.h"
#include "platform/services/VehicleKit.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Text.h"
#include "scenes/SceneIndex.h"

namespace scenes {
namespace {

TEST(SteeringModeButton, SaysWhichModeIsOn) {
    for (const bool startOnTilt : {false, true}) {
        SCOPED_TRACE(startOnTilt ? "races start on tilt" : "races start on the pads");
        platform::Engine engine;
        registerGameScenes(engine);
        // Set before the scene loads, because the first check expects the race to have already
        // started in this mode.
        engine.settings().edit().tiltSteering = startOnTilt;
        engine.store().setInt(game::keys::kLevels, 1);
        engine.loadSceneNow(kRaceScene);
        engine.step(1.0f / 60.0f);
        platform::Button& button = *engine.scene().find("SteeringMode")->getComponent<platform::Button>();
        // Both lambdas read the live widgets on each call, so a check after a press sees the
        // current text and colour.
        const auto label = [&] { return button.label()->text(); };
        const auto face = [&] { return button.sceneObject().getComponent<platform::Image>()->color; };

        bool tilt = startOnTilt;
        const glm::vec4 firstFace = face();
        // Each pass checks first and presses afterwards, so a start on the pads is checked as
        // pads, tilt, pads.
        for (int press = 0; press < 3; ++press) {
            EXPECT_EQ(engine.vehicleKit().tiltSteering(), tilt);
            EXPECT_EQ(label(), tilt ? game::SteeringModeLabel::kTiltText : game::SteeringModeLabel::kPadsText);
            // Compares two truths: on the second pass the colour must differ from the first, and
            // on the third it must match it exactly again.
            EXPECT_EQ(face() == firstFace, tilt == startOnTilt) << "the two modes look different";
            button.click();
            // Runs one frame between the press and the next pass's checks.
            engine.step(1.0f / 60.0f);
            tilt = !tilt;
        }
    }
}

}  // namespace
}  // namespace scenes
