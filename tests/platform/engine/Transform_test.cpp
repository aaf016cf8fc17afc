/*
 * Checks that world positions and rotations are worked out through the parent, that the world
 * setters store the matching local values, and that turning and orbiting move the forward vector
 * as expected.
 */
#include "platform/engine/Transform.h"

#include <gtest/gtest.h>

#include "platform/engine/Engine.h"

namespace platform {
namespace {

void expectNear(glm::vec3 a, glm::vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST(TransformTest, ChildFollowsParentAndWorldSettersInvertIt) {
    Engine engine;
    Scene& s = engine.scene();
    SceneObject& parent = s.create("p");
    SceneObject& child = s.create("c", &parent);
    parent.transform().setPosition({10, 0, 0});
    parent.transform().setRotation(eulerDegrees({0, 90, 0}));
    child.transform().localPosition = {0, 0, 2};
    expectNear(child.transform().position(), {12, 0, 0});  // forward of a 90 degree turn is +X
    // The setter must undo the parent's move and turn: (0, 1, 0) less (10, 0, 0), turned back by
    // 90 degrees, is a local position of (0, 1, -10).
    child.transform().setPosition({0, 1, 0});
    expectNear(child.transform().position(), {0, 1, 0});
    child.transform().setRotation(glm::quat(1, 0, 0, 0));
    expectNear(child.transform().forward(), {0, 0, 1});
}

TEST(TransformTest, RotateTurnsAboutOwnAxesAndRotateAroundOrbits) {
    Engine engine;
    SceneObject& o = engine.scene().create("o");
    o.transform().setRotation(eulerDegrees({0, 90, 0}));
    o.transform().rotate({0, 90, 0});
    expectNear(o.transform().forward(), {0, 0, -1});
    SceneObject& cam = engine.scene().create("cam");
    cam.transform().setPosition({0, 2, -10});
    // A quarter turn about +Y takes -Z to -X, so the offset (0, 2, -10) becomes (-10, 2, 0). The
    // facing turns along with it, from +Z to +X, still toward the pivot's side.
    cam.transform().rotateAround({0, 0, 0}, {0, 1, 0}, 90.0f);
    expectNear(cam.transform().position(), {-10, 2, 0});
    expectNear(cam.transform().forward(), {1, 0, 0});
}

}  // namespace
}  // namespace platform
