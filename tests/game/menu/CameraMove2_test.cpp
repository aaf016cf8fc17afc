/*
 * Checks how the showroom camera circles the jet ski and zooms, under drags, still fingers and no
 * touch. A test sets the touches, steps the engine by one frame and measures the turn from the
 * camera's position before and after, not from the component's own step value. That step carries
 * over from frame to frame, so the one-frame cases first bring it to a known 5 degrees and then
 * run the frame under test.
 */
#include "game/menu/CameraMove2.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/widgets/Camera.h"

namespace game {
namespace {

using platform::Touch;
using platform::TouchPhase;

// Away from the origin, so a turn about the world's centre instead of the jet ski would show in
// the measurements.
constexpr glm::vec3 kVehicle{2.0f, 0.0f, 1.0f};

class CameraMove2Test : public ::testing::Test {
protected:
    void SetUp() override {
        engine.buildScene([&](platform::Scene& s) {
            platform::SceneObject& root = s.create("VehicleRoot");
            root.transform().setPosition(kVehicle);
            platform::SceneObject& cameraObject = s.create("ShowroomCamera");
            cameraObject.transform().setPosition(kVehicle + glm::vec3(0.0f, 1.5f, -10.0f));
            camera = &cameraObject.addComponent<platform::Camera>();
            s.setMainCamera(camera);
            orbit = &cameraObject.addComponent<CameraMove2>();
            orbit->vehicleRoot = &root.transform();
        });
    }

    void touch(std::vector<Touch> touches) { engine.input().setTouches(touches); }
    // The vertical part is a fixed 3 pixels; the expected turns depend on dx alone.
    static Touch finger(TouchPhase phase, float dx) { return Touch{0, glm::vec2(500.0f), glm::vec2(dx, 3.0f), phase}; }

    // Degrees the camera turned about the jet ski in one frame, positive toward +X.
    double turnOfOneFrame(float frameTime) {
        const glm::vec3 before = camera->transform().position() - kVehicle;
        engine.step(frameTime);
        const glm::vec3 after = camera->transform().position() - kVehicle;
        EXPECT_NEAR(after.y, before.y, 1e-4);  // the turn is about the up axis
        // From offset (0, -10), a 5 degree turn ends near (-0.87, -9.96): cross is about 8.7, dot
        // about 99.6, and atan2 gives 5.
        const double cross = double(before.z) * after.x - double(before.x) * after.z;
        const double dot = double(before.x) * after.x + double(before.z) * after.z;
        return std::atan2(cross, dot) * 180.0 / std::numbers::pi;
    }

    platform::Engine engine;
    platform::Camera* camera = nullptr;
    CameraMove2* orbit = nullptr;
};

TEST_F(CameraMove2Test, OneFrameOfTurningAndZooming) {
    struct Case {
        const char* name;
        std::vector<Touch> touches;
        float frameTime;
        float timeScale;
        float fieldOfViewBefore;
        double turn;  // the step x after this frame, with x at 5 before it
        float fieldOfViewAfter;
    };
    const std::vector<Touch> none;
    // Without a touch the step heads for 0.1 and the view for 60: in 1/60 s they go from 5 to
    // 4.755 and from 40 to about 40.33. While dragging, 55 narrows toward 50. With time frozen the
    // easing stops but the step is still applied.
    const Case cases[] = {
        {"idle eases toward the slow turn and the wide view", none, 1 / 60.f, 1, 40, 5 + (0.1 - 5) * 0.05,
         40 + 20 / 60.f},
        {"a second-long idle frame lands on both targets", none, 1, 1, 40, 0.1, 60},
        {"a large swipe is limited to twice the speed", {finger(TouchPhase::Moved, 100)}, 0.5f, 1, 70, 10, 55},
        {"a large swipe to the left", {finger(TouchPhase::Moved, -100)}, 1, 1, 45, -10, 50},
        {"a small drag at the current step keeps it",
         {finger(TouchPhase::Moved, 1)},
         1 / 60.f,
         1,
         55,
         5,
         55 - 5 / 60.f},
        {"a finger held still keeps turning and keeps the view",
         {finger(TouchPhase::Stationary, 0)},
         1 / 60.f,
         1,
         42,
         5,
         42},
        {"a finger just down changes nothing", {finger(TouchPhase::Began, 50)}, 1 / 60.f, 1, 70, 5, 70},
        {"a finger lifted changes nothing", {finger(TouchPhase::Ended, 50)}, 1 / 60.f, 1, 70, 5, 70},
        {"two fingers count as none",
         {finger(TouchPhase::Moved, 100), finger(TouchPhase::Moved, 100)},
         1 / 60.f,
         1,
         40,
         5 + (0.1 - 5) * 0.05,
         40 + 20 / 60.f},
        {"a frozen game still turns by the current step", none, 1 / 60.f, 0, 40, 5, 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Rebuilds the scene for a fresh camera and component; the engine and its time scale stay,
        // so the scale is reset at the end.
        SetUp();
        // A half-second drag at one pixel per frame sets the step to 5 degrees.
        touch({finger(TouchPhase::Moved, 1)});
        ASSERT_NEAR(turnOfOneFrame(0.5f), 5.0, 1e-3);

        // Set after the preparing drag, since that frame may change the view too.
        camera->fieldOfView = c.fieldOfViewBefore;
        engine.time().setTimeScale(c.timeScale);
        touch(c.touches);
        EXPECT_NEAR(turnOfOneFrame(c.frameTime), c.turn, 1e-3);
        EXPECT_NEAR(camera->fieldOfView, c.fieldOfViewAfter, 1e-4);
        engine.time().setTimeScale(1);
    }
}

TEST_F(CameraMove2Test, LeftAloneSettlesIntoTheSlowTurnWithTheSignOfTheSpeed) {
    for (float speed : {5.0f, -5.0f}) {
        SCOPED_TRACE(speed);
        SetUp();
        orbit->cameraRotateSpeed = speed;
        camera->fieldOfView = 50;
        double turn = 0;
        // 600 frames are 10 s, long enough for the remaining gaps to shrink below the tolerances.
        for (int frame = 0; frame < 600; ++frame) turn = turnOfOneFrame(1 / 60.f);
        EXPECT_NEAR(turn, speed * 0.02, 1e-4);
        EXPECT_NEAR(camera->fieldOfView, 60, 0.01);
    }
}

}  // namespace
}  // namespace game
