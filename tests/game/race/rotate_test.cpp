/*
 * Checks that a rotate component turns its object about the object's own axes by RotateAxis times
 * Speed degrees per second of game time. SpinnerScene builds one spinner, the tests step the
 * engine, and angleBetween measures how far the result is from the expected rotation. The first
 * step only starts the component, so it has to come before the steps that are measured.
 */
#include "game/race/rotate.h"

#include <gtest/gtest.h>

#include "platform/engine/Engine.h"

namespace game {
namespace {

struct SpinnerScene {
    rotate* spinner = nullptr;
    platform::SceneObject* object = nullptr;

    SpinnerScene(platform::Engine& engine, glm::vec3 axis, float speed, glm::quat initial = glm::quat(1, 0, 0, 0)) {
        engine.buildScene([&](platform::Scene& s) {
            object = &s.create("Coin");
            object->transform().localRotation = initial;
            spinner = &object->addComponent<rotate>();
            spinner->RotateAxis = axis;
            spinner->Speed = speed;
        });
    }
};

// Degrees of the turn that takes `a` to `b` (atan2 keeps small angles exact).
float angleBetween(const glm::quat& a, const glm::quat& b) {
    // The turn left over between the two. A quaternion holds half the angle, its vector part as
    // the sine and w as the cosine, hence the doubling. `d` and `-d` are the same rotation, so abs
    // keeps the result within 0 to 180.
    const glm::quat d = glm::inverse(a) * b;
    return glm::degrees(2.0f * std::atan2(glm::length(glm::vec3(d.x, d.y, d.z)), std::abs(d.w)));
}

TEST(RotateTest, TurnsAxisTimesSpeedDegreesPerSecondAboutItsOwnAxes) {
    // Tipped on its side first, so that a turn about the world's y axis would look different.
    const glm::quat tipped = platform::eulerDegrees({90.0f, 0.0f, 0.0f});
    platform::Engine engine;
    SpinnerScene coin(engine, {0.0f, 90.0f, 0.0f}, 2.0f, tipped);
    engine.step(0.02f);  // starts; its first step comes with the next frame
    EXPECT_LT(angleBetween(coin.object->transform().localRotation, tipped), 1e-3f);
    for (int i = 0; i < 50; ++i) engine.step(0.02f);
    // 50 steps of 0.02 s make 1 s, and 90 * 2 gives 180 degrees. Multiplying on the right applies
    // the turn in the tipped object's own frame.
    const glm::quat expected = tipped * platform::eulerDegrees({0.0f, 180.0f, 0.0f});
    EXPECT_LT(angleBetween(coin.object->transform().localRotation, expected), 0.01f);
    EXPECT_EQ(engine.scheduler().routineCount(), 1u) << "one routine alive at a time";
}

TEST(RotateTest, StandsStillWithoutSpeedAxisOrGameTime) {
    struct Case {
        glm::vec3 axis;
        float speed;
        float timeScale;
    };
    const Case cases[] = {
        {{0.0f, 90.0f, 0.0f}, 0.0f, 1.0f},
        {{0.0f, 0.0f, 0.0f}, 5.0f, 1.0f},
        {{30.0f, 90.0f, 10.0f}, 1.0f, 0.0f},
    };
    for (const Case& c : cases) {
        platform::Engine engine;
        SpinnerScene coin(engine, c.axis, c.speed);
        engine.step(0.02f);
        // Set after the first step, so the routine is already running when time stops. At normal
        // speed the third case would turn 180 degrees about y in the 2 s that follow.
        engine.time().setTimeScale(c.timeScale);
        for (int i = 0; i < 20; ++i) engine.step(0.1f);
        EXPECT_LT(angleBetween(coin.object->transform().localRotation, glm::quat(1, 0, 0, 0)), 1e-3f);
        EXPECT_EQ(engine.scheduler().routineCount(), 1u);
    }
}

}  // namespace
}  // namespace game
