/*
 * Drives a jet ski through its pads or the tilt input in a real engine and checks speed, heading,
 * drift, wall contact and repeatability. A test builds a scene, sets the held pads, steps the
 * engine and reads the result from the ski's transform, its body and the controller. Where one
 * exact state matters, rotation and velocity are written directly between steps. The last test
 * plays a generated race twice and expects the same bits.
 */
#include "platform/vehicle/JetSkiController.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "platform/widgets/Button.h"

namespace {

using platform::Button;
using platform::Engine;
using platform::JetSkiController;
using platform::RigidBody;
using platform::Scene;
using platform::SceneObject;

constexpr float kFrame = 1.0f / 60.0f;

struct Tuning {
    float topSpeed;
    float acceleration;
    float turnRate;
    float grip;
};

// The kit's defaults first, then quicker jet skis.
const Tuning kTunings[] = {{18, 6, 80, 4}, {20, 8, 85, 4}, {22, 9, 90, 5}, {24, 8, 90, 5}};

// The values index both pads and Frame::held; the recorded race starts with {false, false, true,
// false}, which is throttle alone.
enum Pad { kLeft, kRight, kThrottle, kBrake };

// Call build before any other helper: it fills the pads, ski, body and drive pointers, and calling
// it again points them at the objects of the new scene. The engine stays the same for the whole
// test, so its clock, input and vehicle kit are shared by the scenes built in it.
class VehicleJetSkiDriving : public ::testing::Test {
protected:
    // A jet ski on open water facing +Z, wired to four steering pads.
    void build(const Tuning& tuning = kTunings[0], const std::function<void(Scene&)>& more = {}) {
        engine.buildScene([&](Scene& s) {
            for (int i = 0; i < 4; ++i) pads[i] = &s.create("pad" + std::to_string(i)).addComponent<Button>();
            ski = &s.create("ski");
            ski->setTag("Player");
            body = &ski->addComponent<RigidBody>();
            ski->addComponent<platform::Collider>().size = {1.2f, 1.0f, 3.0f};
            drive = &ski->addComponent<JetSkiController>();
            drive->topSpeed = tuning.topSpeed;
            drive->acceleration = tuning.acceleration;
            drive->turnRate = tuning.turnRate;
            drive->grip = tuning.grip;
            drive->left = pads[kLeft];
            drive->right = pads[kRight];
            drive->throttle = pads[kThrottle];
            drive->brake = pads[kBrake];
            if (more) more(s);
        });
    }
    void hold(std::initializer_list<Pad> held) {
        // Releasing all pads first makes the list the complete new state: hold({}) lets go of
        // everything.
        for (Button* pad : pads) pad->setHeld(false);
        for (Pad pad : held) pads[pad]->setHeld(true);
    }
    void run(float seconds) {
        // Rounds instead of cutting off: half a second is 30 frames, and a quotient just under 30
        // would otherwise lose one.
        for (int i = 0; i < static_cast<int>(std::lround(seconds / kFrame)); ++i) engine.step(kFrame);
    }
    glm::vec3 position() const { return ski->transform().position(); }
    float heading() const {
        const glm::vec3 f = ski->transform().forward();
        // Radians from +Z, positive toward +X: 0 when facing +Z, about 1.57 when facing +X. It
        // wraps at half a turn.
        return std::atan2(f.x, f.z);
    }
    // Angle between where the hull points and where it goes.
    float slipDegrees() const {
        const glm::vec3 v = body->velocity;
        const glm::vec3 f = ski->transform().forward();
        const glm::vec3 r = ski->transform().right();
        // Splits the velocity into its parts along the hull and to its right. Moving at 10 forward
        // and 1 to the right gives about 5.7 degrees; a negative angle means sliding to the left.
        return glm::degrees(std::atan2(glm::dot(v, r), glm::dot(v, f)));
    }

    Engine engine;
    Button* pads[4] = {};
    SceneObject* ski = nullptr;
    RigidBody* body = nullptr;
    JetSkiController* drive = nullptr;
};

TEST_F(VehicleJetSkiDriving, ThrottleClosesOnTopSpeedWithoutPassingIt) {
    for (const Tuning& tuning : kTunings) {
        SCOPED_TRACE(tuning.topSpeed);
        build(tuning);
        hold({kThrottle});
        run(1);
        EXPECT_GT(drive->forwardSpeed(), 0.5f * tuning.acceleration);
        EXPECT_LT(drive->forwardSpeed(), tuning.acceleration);
        float fastest = 0;
        for (int i = 0; i < 900; ++i) {
            engine.step(kFrame);
            // Takes the full velocity, not just its forward part, so sideways speed counts against
            // the limit too.
            fastest = std::max(fastest, glm::length(body->velocity));
        }
        EXPECT_LE(fastest, tuning.topSpeed);
        EXPECT_GT(drive->forwardSpeed(), 0.98f * tuning.topSpeed);
        EXPECT_EQ(position().x, 0.0f) << "straight ahead";
        EXPECT_EQ(position().y, drive->rideHeight);
        EXPECT_GT(position().z, 200.0f);
    }
}

TEST_F(VehicleJetSkiDriving, TurnsTightlyAtSpeedWithALittleDriftThatDiesAway) {
    for (const Tuning& tuning : kTunings) {
        SCOPED_TRACE(tuning.topSpeed);
        build(tuning);
        hold({kThrottle});
        run(12);
        ASSERT_GT(drive->forwardSpeed(), 0.95f * tuning.topSpeed);
        const glm::vec3 turnIn = position();
        hold({kThrottle, kRight});
        run(0.5f);
        EXPECT_GT(position().x, turnIn.x) << "right is toward +X when facing +Z";
        // The hull points into the turn ahead of where it goes: the wake slides out to the left.
        EXPECT_LT(slipDegrees(), -1.0f) << "a little drift";
        EXPECT_GT(slipDegrees(), -25.0f);
        float minX = position().x, maxX = minX, minZ = position().z, maxZ = minZ;
        for (int i = 0; i < 600; ++i) {  // several full circles
            engine.step(kFrame);
            minX = std::min(minX, position().x);
            maxX = std::max(maxX, position().x);
            minZ = std::min(minZ, position().z);
            maxZ = std::max(maxZ, position().z);
        }
        // Half the extent along an axis stands for the radius of the circle.
        EXPECT_LE((maxX - minX) / 2, 25.0f);
        EXPECT_LE((maxZ - minZ) / 2, 25.0f);
        EXPECT_GT(drive->forwardSpeed(), 0.5f * tuning.topSpeed) << "turning costs some speed, not all";

        hold({kThrottle});
        run(1.5f);
        EXPECT_LT(std::abs(slipDegrees()), 0.5f);
    }
}

TEST_F(VehicleJetSkiDriving, TurnRateGrowsWithSpeedAndFlipsInReverse) {
    build();
    hold({kRight});
    run(0.5f);  // steering fully over; a jet ski at rest does not turn
    EXPECT_EQ(heading(), 0.0f);
    EXPECT_EQ(drive->steering(), 1.0f);

    // Measures one fixed step from a known state: hull back at heading 0, speed set by hand,
    // steering still fully right from the pad held above. As the heading starts at 0, dividing the
    // new one by the step gives radians per second.
    auto yawRateAt = [&](float speed) {
        ski->transform().setRotation(glm::quat(1, 0, 0, 0));
        body->velocity = {0, 0, speed};
        engine.step(Engine::kFixedStep);
        return heading() / Engine::kFixedStep;
    };
    const float slow = yawRateAt(2);
    const float cruising = yawRateAt(10);
    const float flatOut = yawRateAt(18);
    EXPECT_GT(slow, 0.0f);
    EXPECT_GT(cruising, 1.5f * slow);
    EXPECT_LT(flatOut, cruising) << "a little less bite near top speed";
    EXPECT_GT(flatOut, 0.5f * cruising);
    EXPECT_LT(yawRateAt(-3), 0.0f) << "reversing with right held swings the bow left";
}

// A jet turns the hull even when the hull barely moves: from rest, or bounced backwards off a
// rock with the throttle still held (the bow then turns the way the player steers).
TEST_F(VehicleJetSkiDriving, ARunningJetTurnsTheHullWhenSlowOrBouncedBack) {
    struct Case {
        const char* name;
        float speed;
        std::initializer_list<Pad> held;
        float share;  // of turnRate, to the right
    };
    // With the default turnRate of 80, a share of 0.75 is 60 degrees per second, and the check
    // accepts 8 either way. At a speed of -3 the bow follows the steering under throttle and goes
    // against it on the brake.
    const Case cases[] = {
        {"throttle from rest", 0, {kThrottle, kRight}, JetSkiController::kJetTurnShare},
        {"throttle while bounced back", -3, {kThrottle, kRight}, 0.75f},
        {"coasting at rest", 0, {kRight}, 0},
        {"reversing on the brake", -3, {kBrake, kRight}, -0.75f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        build();
        hold(c.held);
        run(0.5f);  // steering fully over, at rest
        // The half second that brings the steering over may also have moved the hull, so pose and
        // speed are set after it.
        ski->transform().setRotation(glm::quat(1, 0, 0, 0));
        body->velocity = {0, 0, c.speed};
        engine.step(Engine::kFixedStep);
        EXPECT_NEAR(glm::degrees(heading()) / Engine::kFixedStep, c.share * drive->turnRate, 0.1f * drive->turnRate);
    }
}

// A hull pressed on a wall swings off it: along the wall by itself, or the way it is steered.
TEST_F(VehicleJetSkiDriving, AHullPressedOnAWallSwingsOffIt) {
    struct Case {
        const char* name;
        float heading;  // degrees off straight at the wall
        std::initializer_list<Pad> held;
        float alongX;  // sign of where it ends up going along the wall
    };
    // At 30 degrees the hull leans toward +X, so it slides that way when left alone; steering left
    // has to overcome this and send it toward -X.
    const Case cases[] = {
        {"glancing, throttle alone", 30, {kThrottle}, 1},
        {"head-on, steering left", 0, {kThrottle, kLeft}, -1},
        {"head-on, steering right", 0, {kThrottle, kRight}, 1},
        {"glancing, steered back the other way", 30, {kThrottle, kLeft}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A long wall whose face is at z = 6, the ski 2 m short of it.
        build(kTunings[0], [](Scene& s) {
            SceneObject& wall = s.create("wall");
            wall.transform().localPosition = {0, 0, 7};
            wall.addComponent<platform::Collider>().size = {400, 2, 2};
        });
        // The hull is 3 long, so head-on its bow starts at z = 5.5, half a unit from the wall, and
        // at speed 8 it gets there almost at once.
        ski->transform().localPosition = {0, 0, 4};
        ski->transform().setRotation(glm::angleAxis(glm::radians(c.heading), glm::vec3(0, 1, 0)));
        body->velocity = ski->transform().forward() * 8.0f;
        hold(c.held);
        run(1.5f);
        // A forward z of 0.1 is about 84 degrees away from straight at the wall.
        EXPECT_LE(ski->transform().forward().z, 0.1f) << "no longer pointing into the wall";
        EXPECT_GT(body->velocity.x * c.alongX, 2.0f) << "moving off along it";
        EXPECT_LT(position().z, 6.0f);
    }
}

TEST_F(VehicleJetSkiDriving, BrakeStopsThenReversesAndReleasedSkisCoastToRest) {
    build();
    hold({kThrottle});
    run(12);
    const float cruising = drive->forwardSpeed();
    hold({kBrake});
    run(0.5f);
    // At least 5.4 must be gone after half a second of braking, 90 percent of what a deceleration
    // of 12 takes off.
    EXPECT_LT(drive->forwardSpeed(), cruising - 0.5f * 12 * 0.9f);
    float slowest = 0;
    for (int i = 0; i < 900; ++i) {
        engine.step(kFrame);
        slowest = std::min(slowest, drive->forwardSpeed());
    }
    EXPECT_NEAR(drive->forwardSpeed(), -drive->reverseSpeed, 0.05f * drive->reverseSpeed);
    EXPECT_GE(slowest, -drive->reverseSpeed);

    hold({});
    run(10);
    // Demands exactly zero, so a speed that shrinks toward zero without reaching it would fail.
    EXPECT_EQ(glm::length(body->velocity), 0.0f) << "comes to rest, no creeping";

    hold({kThrottle});
    run(3);
    hold({});
    float lowest = drive->forwardSpeed();
    for (int i = 0; i < 900; ++i) {
        engine.step(kFrame);
        lowest = std::min(lowest, drive->forwardSpeed());
    }
    // Equality covers both ends: the ski has to reach a stop and must not go below zero on the
    // way.
    EXPECT_EQ(lowest, 0.0f) << "coasting never turns into reverse";
}

TEST_F(VehicleJetSkiDriving, KinematicSkiIsLeftWhereTheGamePutsIt) {
    build();
    ski->transform().localPosition = {3, 0, 4};
    body->isKinematic = true;
    body->velocity = {0, 0, 5};
    hold({kThrottle, kRight});
    run(2);
    EXPECT_EQ(position(), glm::vec3(3, 0, 4));
    EXPECT_EQ(heading(), 0.0f);
}

struct SteeringCase {
    const char* name;
    bool tiltMode;
    float tilt;
    std::initializer_list<Pad> held;
    int turn;  // sign of the heading change
};

TEST_F(VehicleJetSkiDriving, TiltModeSteersByTiltAndIgnoresTheSteeringPads) {
    // The tilt mode rows hold a steering pad that disagrees with the tilt, so a result that
    // followed the pad would show the wrong sign.
    const SteeringCase cases[] = {
        {"right pad", false, 0, {kThrottle, kRight}, 1},
        {"left pad", false, 0, {kThrottle, kLeft}, -1},
        {"tilt is ignored without tilt mode", false, 1, {kThrottle}, 0},
        {"tilt right", true, 1, {kThrottle, kLeft}, 1},
        {"half tilt left", true, -0.5f, {kThrottle, kRight}, -1},
        {"level", true, 0, {kThrottle, kRight}, 0},
    };
    for (const SteeringCase& c : cases) {
        SCOPED_TRACE(c.name);
        build();
        engine.vehicleKit().setTiltSteering(c.tiltMode);
        engine.input().setTilt(c.tilt);
        hold(c.held);
        // Two seconds at the full 80 degrees per second come to 160, short of the half turn at
        // which heading() would change sign.
        run(2);
        EXPECT_EQ((heading() > 0) - (heading() < 0), c.turn);
        EXPECT_GT(drive->forwardSpeed(), 5.0f) << "throttle works in both modes";
    }
    engine.vehicleKit().setTiltSteering(false);
    engine.input().setTilt(0);
}

// One frame of recorded input.
struct Frame {
    float seconds;
    bool held[4];
    float tilt;
    bool tiltMode;
};

// std::mt19937 gives the same numbers for a seed on every platform; the standard distributions may
// differ between libraries, so plain remainders are used. Pads, tilt and mode keep their values
// until a later draw changes them. Adding or dropping a draw changes the whole race after it.
std::vector<Frame> recordedRace() {
    std::mt19937 draw(99);
    const float lengths[] = {1 / 60.0f, 1 / 30.0f, 1 / 144.0f, 0.05f, 0.2f};
    std::vector<Frame> frames;
    Frame current{kFrame, {false, false, true, false}, 0, false};
    for (int i = 0; i < 1500; ++i) {
        if (draw() % 15 == 0) current.held[draw() % 4] ^= true;
        // The remainder runs from 0 to 2000, which maps to -1 through 1 in steps of 0.001; 1500
        // gives 0.5.
        if (draw() % 10 == 0) current.tilt = static_cast<float>(draw() % 2001) / 1000.0f - 1.0f;
        if (draw() % 300 == 0) current.tiltMode = !current.tiltMode;
        current.seconds = lengths[draw() % 5];
        frames.push_back(current);
    }
    return frames;
}

struct Sample {
    glm::vec3 position;
    glm::quat rotation;
    glm::vec3 velocity;
    // Compares bits, so even 0 and -0 count as different. This relies on the ten floats lying
    // without gaps: padding bytes would take part in the comparison.
    bool operator==(const Sample& other) const { return std::memcmp(this, &other, sizeof(Sample)) == 0; }
};

TEST_F(VehicleJetSkiDriving, RecordedInputReplaysBitForBit) {
    const std::vector<Frame> race = recordedRace();
    // Plays the frames in a newly built scene and records a sample after each step. The runs share
    // one engine, so state left over from the first that affects the second would show up as a
    // difference.
    auto replay = [&](const std::vector<Frame>& frames) {
        build(kTunings[0], [](Scene& s) {
            for (int i = 0; i < 40; ++i) {  // rocks to bump off and gates to pass
                SceneObject& rock = s.create("rock" + std::to_string(i));
                // A grid of 8 by 5: x runs from -42 to 42, z from 10 to 70. Every third object is
                // a trigger, 14 of the 40.
                rock.transform().localPosition = {static_cast<float>(i % 8) * 12 - 42, 0,
                                                  static_cast<float>(i / 8) * 15 + 10};
                auto& collider = rock.addComponent<platform::Collider>();
                collider.size = {3, 2, 3};
                collider.isTrigger = i % 3 == 0;
            }
        });
        std::vector<Sample> path;
        for (const Frame& frame : frames) {
            for (int i = 0; i < 4; ++i) pads[i]->setHeld(frame.held[i]);
            engine.input().setTilt(frame.tilt);
            engine.vehicleKit().setTiltSteering(frame.tiltMode);
            engine.step(frame.seconds);
            path.push_back({position(), ski->transform().rotation(), body->velocity});
        }
        engine.vehicleKit().setTiltSteering(false);
        return path;
    };
    const std::vector<Sample> first = replay(race);
    const std::vector<Sample> second = replay(race);
    ASSERT_EQ(first.size(), second.size());
    for (std::size_t i = 0; i < first.size(); ++i) ASSERT_TRUE(first[i] == second[i]) << "frame " << i;
    // Rules out a trivial match: two runs in which the ski hardly moved would also be equal.
    EXPECT_GT(glm::length(first.back().position), 20.0f) << "the race went somewhere";

    std::vector<Frame> nudged = race;
    nudged[700].tilt += 0.01f;
    // Tilt steers only in tilt mode, so the mode is switched on for this frame in case the
    // recording had it off.
    nudged[700].tiltMode = true;
    EXPECT_FALSE(replay(nudged).back() == first.back()) << "the replay follows its input";
}

}  // namespace
