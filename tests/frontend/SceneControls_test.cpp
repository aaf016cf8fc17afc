/*
 * Checks how SceneControls finds a scene's touch pads and reads the speed of whatever the chase
 * camera follows. sceneLoaded() does the lookup once the scene is built, pad() and followedSpeed()
 * then answer from it, and clear() makes both come back empty. The speed is asked for again after
 * the camera's target changes, without a second sceneLoaded().
 */
#include "frontend/desktop/SceneControls.h"

#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/physics/RigidBody.h"
#include "platform/vehicle/ChaseCamera.h"
#include "platform/widgets/Button.h"

namespace frontend {
namespace {

TEST(SceneControls, FindsThePadsByNameAndTheFollowedJetSkisSpeed) {
    platform::Engine engine;
    platform::ChaseCamera* camera = nullptr;
    platform::SceneObject* jetSki = nullptr;
    engine.buildScene([&](platform::Scene& scene) {
        scene.create("Left");  // a namesake without a Button is passed over
        for (const char* name : {"Left", "Right", "Throttle"}) scene.create(name).addComponent<platform::Button>();
        jetSki = &scene.create("JetSki");
        // Velocity (3, 0, -4) has length 5, the speed expected below, so a negative part must not
        // lower it.
        jetSki->addComponent<platform::RigidBody>().velocity = {3.0f, 0.0f, -4.0f};
        camera = &scene.create("CarCamera").addComponent<platform::ChaseCamera>();
    });
    SceneControls controls;
    controls.sceneLoaded(engine.scene());
    ASSERT_NE(controls.pad(Control::Left), nullptr);
    EXPECT_EQ(controls.pad(Control::Left)->sceneObject().name(), "Left");
    EXPECT_EQ(controls.pad(Control::Right)->sceneObject().name(), "Right");
    EXPECT_EQ(controls.pad(Control::Up)->sceneObject().name(), "Throttle");
    EXPECT_EQ(controls.pad(Control::Down), nullptr);  // this scene has no brake pad

    // Starts at -1 to show that a failed call still writes zero.
    float speed = -1.0f;
    EXPECT_FALSE(controls.followedSpeed(speed));  // the camera follows nobody yet
    EXPECT_EQ(speed, 0.0f);
    camera->setTarget(jetSki);
    ASSERT_TRUE(controls.followedSpeed(speed));
    EXPECT_FLOAT_EQ(speed, 5.0f);
    // A switched-off target counts as none, though the camera still points to it.
    jetSki->setActive(false);
    EXPECT_FALSE(controls.followedSpeed(speed));

    controls.clear();
    EXPECT_EQ(controls.pad(Control::Left), nullptr);
    EXPECT_FALSE(controls.followedSpeed(speed));
}

}  // namespace
}  // namespace frontend
