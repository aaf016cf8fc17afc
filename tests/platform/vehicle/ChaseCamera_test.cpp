/*
 * Steps a real engine and compares where the chase camera ends up with the spot behind and above
 * its target. The fixture puts a jet ski and a badly placed camera into one scene; a test then
 * picks a target, moves or turns the ski and steps on. Choosing a target places the camera at
 * once, later steps ease it along, and a very long jump is covered in one step.
 */
#include "platform/vehicle/ChaseCamera.h"

#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/engine/Transform.h"

namespace {

using platform::ChaseCamera;
using platform::Engine;
using platform::Scene;
using platform::SceneObject;

void expectNear(glm::vec3 actual, glm::vec3 expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// A jet ski at (5, 0, 20) facing +X, and a camera far away with a non-default view.
class ChaseCameraFollow : public ::testing::Test {
protected:
    ChaseCameraFollow() {
        engine.buildScene([&](Scene& s) {
            ski = &s.create("ski");
            ski->transform().localPosition = {5, 0, 20};
            ski->transform().localRotation = platform::eulerDegrees({0, 90, 0});
            SceneObject& holder = s.create("camera");
            holder.transform().localPosition = {-50, 30, -70};
            camera = &holder.addComponent<ChaseCamera>();
        });
        // A view other than the default, so the tests can tell that setTarget puts distance and
        // height back.
        camera->setView(20, 8);
    }
    glm::vec3 cameraPosition() const { return camera->transform().position(); }
    // Holds only while the ski faces +X: behind is then -X, so a ski at (5, 0, 20) gives (-4, 3.5,
    // 20). A test that turns the ski has to work out its own spot.
    glm::vec3 behindSki() const { return ski->transform().position() + glm::vec3(-9, 3.5f, 0); }

    Engine engine;
    SceneObject* ski = nullptr;
    ChaseCamera* camera = nullptr;
};

TEST_F(ChaseCameraFollow, SetTargetSnapsToTheDefaultViewBehindAndAbove) {
    camera->setTarget(ski);
    EXPECT_EQ(camera->target(), ski);
    EXPECT_EQ(camera->viewDistance(), camera->distance);
    EXPECT_EQ(camera->viewHeight(), camera->height);
    expectNear(cameraPosition(), behindSki(), 1e-4f);
    const glm::vec3 toSki = glm::normalize(ski->transform().position() + glm::vec3(0, 1, 0) - cameraPosition());
    expectNear(camera->transform().forward(), toSki, 1e-4f);
    EXPECT_LT(camera->transform().forward().y, 0.0f) << "looks slightly down";
    expectNear(camera->transform().right(), {0, 0, -1}, 1e-3f);  // level: no roll
}

TEST_F(ChaseCameraFollow, FollowsAMovingTargetSmoothly) {
    camera->setTarget(ski);
    engine.step(1 / 60.0f);
    ski->transform().localPosition += glm::vec3(10, 0, 0);
    engine.step(1 / 60.0f);
    // Measured from the old resting spot: the goal went from x = -4 to 6, and 6 - 10 gives -4
    // again. The camera may cover less than 2 of those 10 units in one frame.
    const float moved = cameraPosition().x - (behindSki().x - 10);
    EXPECT_GT(moved, 0.0f);
    EXPECT_LT(moved, 2.0f) << "eases after the target, no jump";
    for (int i = 0; i < 180; ++i) engine.step(1 / 60.0f);
    expectNear(cameraPosition(), behindSki(), 0.01f);

    ski->transform().localRotation = platform::eulerDegrees({0, 180, 0});  // now faces -Z
    for (int i = 0; i < 300; ++i) engine.step(1 / 60.0f);
    expectNear(cameraPosition(), ski->transform().position() + glm::vec3(0, 3.5f, 9), 0.01f);
}

TEST_F(ChaseCameraFollow, SmoothingIsTheSameAtAnyFrameRate) {
    std::vector<glm::vec3> ends;
    for (int fps : {30, 60, 144}) {
        SCOPED_TRACE(fps);
        ski->transform().localPosition = {5, 0, 20};
        camera->setTarget(ski);
        engine.step(1.0f / static_cast<float>(fps));
        ski->transform().localPosition = {5, 0, 30};
        // Half a second at each rate: 15, 30 or 72 steps.
        for (int i = 0; i < fps / 2; ++i) engine.step(1.0f / static_cast<float>(fps));
        ends.push_back(cameraPosition());
    }
    expectNear(ends[0], ends[2], 0.01f);
    expectNear(ends[1], ends[2], 0.01f);
    // The rates must be compared mid-move; once the camera had arrived, they would agree whatever
    // the smoothing did.
    EXPECT_GT(glm::length(ends[2] - behindSki()), 0.01f) << "half a second is not yet there";
}

TEST_F(ChaseCameraFollow, AFrozenGameHoldsTheCameraButATeleportIsFollowedAtOnce) {
    camera->setTarget(ski);
    engine.step(1 / 60.0f);
    engine.time().setTimeScale(0);
    ski->transform().localPosition += glm::vec3(0, 0, 10);
    const glm::vec3 before = cameraPosition();
    for (int i = 0; i < 60; ++i) engine.step(1 / 60.0f);
    EXPECT_EQ(cameraPosition(), before);

    engine.time().setTimeScale(1);
    // Hundreds of units in one go, unlike the 10 that are eased elsewhere, so a single step has to
    // close the gap.
    ski->transform().localPosition = {300, 0, -200};  // the game stood it on a start marker
    engine.step(1 / 60.0f);
    expectNear(cameraPosition(), behindSki(), 1e-3f);
}

TEST_F(ChaseCameraFollow, WithoutATargetTheCameraStaysPut) {
    for (int i = 0; i < 30; ++i) engine.step(1 / 60.0f);
    EXPECT_EQ(cameraPosition(), glm::vec3(-50, 30, -70));
    camera->setTarget(nullptr);
    EXPECT_EQ(camera->viewDistance(), camera->distance);
}

}  // namespace
