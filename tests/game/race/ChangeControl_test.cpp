/*
 * Checks the steering mode of a race, which is kept in two places that must agree: the static
 * ChangeControll number and the vehicle kit's tilt flag. Starting a race sets both, and the
 * steering button flips both together.
 */
#include "game/race/ChangeControl.h"

#include <gtest/gtest.h>

#include "platform/engine/Engine.h"

namespace game {
namespace {

class ChangeControlTest : public ::testing::Test {
protected:
    // The mode is static and outlives the fixture, so it is reset on both sides of a test.
    // Starting from 0 also makes the 1 expected after a race start a real change.
    void SetUp() override { ChangeControl::ChangeControll = 0; }
    void TearDown() override { ChangeControl::ChangeControll = 0; }

    ChangeControl& startRace() {
        ChangeControl* control = nullptr;
        engine.buildScene([&](platform::Scene& s) { control = &s.create("Steering").addComponent<ChangeControl>(); });
        engine.step(0.02f);
        return *control;
    }
    platform::Engine engine;
};

TEST_F(ChangeControlTest, EveryRaceStartsOnTheSteeringButtons) {
    // The settings stay at their default here, so the race must replace the tilt left in the kit
    // with the buttons.
    engine.vehicleKit().setTiltSteering(true);  // the last race ended on tilt
    ChangeControl::ChangeControll = 0;
    startRace();
    EXPECT_EQ(ChangeControl::ChangeControll, 1);
    EXPECT_FALSE(engine.vehicleKit().tiltSteering());
}

TEST_F(ChangeControlTest, SteeringButtonFlipsBetweenButtonsAndTilt) {
    ChangeControl& control = startRace();
    control.StearingOnOff();
    EXPECT_TRUE(engine.vehicleKit().tiltSteering());
    EXPECT_EQ(ChangeControl::ChangeControll, 0);
    control.StearingOnOff();
    EXPECT_FALSE(engine.vehicleKit().tiltSteering());
    EXPECT_EQ(ChangeControl::ChangeControll, 1);

    control.StearingOnOff();
    startRace();  // the next race
    EXPECT_FALSE(engine.vehicleKit().tiltSteering());
    EXPECT_EQ(ChangeControl::ChangeControll, 1);
}

TEST_F(ChangeControlTest, AnyOtherModeValueIsLeftAlone) {
    ChangeControl& control = startRace();
    // Tilt is switched on so that a handler treating 5 like either known mode would have to change
    // the number and be caught.
    engine.vehicleKit().setTiltSteering(true);
    ChangeControl::ChangeControll = 5;
    control.StearingOnOff();
    EXPECT_EQ(ChangeControl::ChangeControll, 5);
    EXPECT_TRUE(engine.vehicleKit().tiltSteering());
}

}  // namespace
}  // namespace game
