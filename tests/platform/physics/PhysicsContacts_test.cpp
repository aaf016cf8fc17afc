/*
 * Runs whole physics steps and checks how bodies respond to contact: being stopped, sliding, being
 * pushed out or passing through triggers. Most cases describe one body and one obstacle, let the
 * fixture build and step them, then read back position, velocity and overlap. The wall cases add a
 * driver that presses the body against a bank in each step. Limits are mostly loose bounds around
 * the ideal result, because bounce and friction take a share of the motion.
 */
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsDriver.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"

namespace {

using platform::Collider;
using platform::Engine;
using platform::RigidBody;
using platform::Scene;
using platform::SceneObject;

constexpr float kStep = Engine::kFixedStep;

// Cases fill this and Rock by position in braces, so reordering the fields would silently change
// what they mean.
struct Body {
    bool sphere = false;
    glm::vec3 position{0.0f};
    glm::vec3 velocity{0.0f};
    bool kinematic = false;
    bool keepHeight = false;
};

struct Rock {
    bool sphere = false;
    glm::vec3 size{2.0f};  // box extents, or the sphere's diameter in x
    float yaw = 0;
    bool trigger = false;
    glm::vec3 position{0.0f};
};

Collider& addShape(SceneObject& object, bool sphere, glm::vec3 size) {
    auto& collider = object.addComponent<Collider>();
    collider.shape = sphere ? Collider::Shape::Sphere : Collider::Shape::Box;
    collider.size = size;
    // Both size and radius are set whatever the shape; a sphere takes half the x size, so size 2
    // gives radius 1, and y and z do not matter to it.
    collider.radius = size.x / 2;
    return collider;
}

// One body and one rock; the fixture steps them and reads both back.
class PhysicsContacts : public ::testing::Test {
protected:
    SceneObject* body = nullptr;
    SceneObject* rock = nullptr;

    // Can be called repeatedly within one test: each call builds a new scene in the same engine
    // and points body and rock at the new objects.
    void build(const Body& b, const Rock& r, glm::vec3 bodySize = glm::vec3(1.0f)) {
        engine.buildScene([&](Scene& s) {
            rock = &s.create("rock");
            rock->transform().localPosition = r.position;
            rock->transform().localRotation = platform::eulerDegrees({0, r.yaw, 0});
            addShape(*rock, r.sphere, r.size).isTrigger = r.trigger;
            body = &s.create("body");
            body->transform().localPosition = b.position;
            auto& rigid = body->addComponent<RigidBody>();
            rigid.velocity = b.velocity;
            rigid.isKinematic = b.kinematic;
            rigid.keepHeight = b.keepHeight;
            addShape(*body, b.sphere, bodySize);
        });
    }
    void run(int steps) {
        for (int i = 0; i < steps; ++i) engine.step(kStep);
    }
    glm::vec3 position() const { return body->transform().position(); }
    glm::vec3 velocity() const { return body->getComponent<RigidBody>()->velocity; }
    bool touching() const {
        // Tests the shapes where they stand now, independent of what the physics step recorded as
        // a contact.
        return platform::overlapping(body->getComponent<Collider>()->worldShape(),
                                     rock->getComponent<Collider>()->worldShape());
    }

    Engine engine;
};

struct BumpCase {
    const char* name;
    bool sphereBody;
    Rock rock;
    float speed;
};

TEST_F(PhysicsContacts, SolidsPushBodiesBackAndTakeTheirSpeed) {
    const BumpCase cases[] = {
        {"box on a box", false, {}, 10},
        {"sphere on a box", true, {}, 10},
        {"box on a turned box", false, {false, glm::vec3(2), 30}, 10},
        {"box on a sphere", false, {true}, 10},
        {"sphere on a sphere", true, {true}, 10},
        {"fast box on a thin wall", false, {false, {6, 2, 0.3f}}, 60},
        {"fast sphere on a turned thin wall", true, {false, {6, 2, 0.3f}, 20}, 60},
    };
    for (const BumpCase& c : cases) {
        SCOPED_TRACE(c.name);
        // At speed 60 a body covers 1.2 m in a 0.02 s step, more than the 0.9 m of the straight
        // wall's thickness and the body's depth together. Checking overlap only at the end of a
        // step could miss that wall.
        build({c.sphereBody, {0, 0, -5}, {0, 0, c.speed}}, c.rock, glm::vec3(0.6f));
        run(60);
        EXPECT_FALSE(touching());
        // Unhindered, even the slow bodies would be at z = 7 after these 60 steps.
        EXPECT_LT(position().z, 0.0f) << "stayed on its own side";
        EXPECT_LT(glm::length(velocity()), 0.5f * c.speed);
        // Bouncing back is allowed, and so is some sideways speed off the turned shapes; what is
        // limited is the motion still going into the rock.
        EXPECT_LE(velocity().z, 0.2f * c.speed);
    }
}

TEST_F(PhysicsContacts, BodiesSlideAlongAWallTheyMeetAtAnAngle) {
    build({false, {0, 0, -2}, {5, 0, 5}}, {false, {100, 2, 0.5f}});
    run(100);
    EXPECT_FALSE(touching());
    EXPECT_LT(position().z, 0.0f);
    // Without the wall x would reach 10 in these two seconds; losing up to half is accepted,
    // stopping dead is not. The wall reaches to x = 50, so the body cannot run off its end.
    EXPECT_GT(position().x, 5.0f) << "kept going along the wall";
}

TEST_F(PhysicsContacts, TriggersNeverPush) {
    build({false, {0, 0, -5}, {0, 0, 10}}, {false, glm::vec3(2), 0, true});
    run(100);
    EXPECT_EQ(velocity(), glm::vec3(0, 0, 10));
    // The full 20 m from z = -5, at 10 m/s for two seconds.
    EXPECT_NEAR(position().z, 15.0f, 1e-3f);
}

TEST_F(PhysicsContacts, KinematicBodiesAreNeitherMovedNorPushed) {
    build({false, {0, 0, 0.5f}, {0, 0, 10}, true}, {});
    run(50);
    // Exact equality: neither its own velocity nor the overlap with the rock may move a kinematic
    // body at all.
    EXPECT_EQ(position(), glm::vec3(0, 0, 0.5f));
    EXPECT_TRUE(touching());
}

TEST_F(PhysicsContacts, BodiesThatKeepTheirHeightArePushedSideways) {
    // Starts inside a low rock, its bottom just below the rock's top.
    for (bool keepHeight : {false, true}) {
        SCOPED_TRACE(keepHeight);
        build({false, {0, 0.6f, 1.8f}, {}, false, keepHeight}, {false, {4, 0.6f, 4}});
        run(1);
        EXPECT_FALSE(touching());
        if (keepHeight) {
            EXPECT_EQ(position().y, 0.6f);
            // The bottom is 0.2 below the rock's top but the near side is 0.7 inside its edge, so
            // the short way out is up to y = 0.8. With the height kept it is sideways, to z = 2.5.
            EXPECT_GT(position().z, 2.4f);
        } else {
            EXPECT_GT(position().y, 0.7f);
            EXPECT_EQ(position().z, 1.8f);
        }
    }
}

TEST_F(PhysicsContacts, TwoBodiesBumpApart) {
    SceneObject* a = nullptr;
    SceneObject* b = nullptr;
    engine.buildScene([&](Scene& s) {
        a = &s.create("a");
        a->transform().localPosition = {0, 0, -3};
        a->addComponent<RigidBody>().velocity = {0, 0, 5};
        addShape(*a, false, glm::vec3(1));
        b = &s.create("b");
        b->transform().localPosition = {0.3f, 0, 3};
        b->addComponent<RigidBody>().velocity = {0, 0, -5};
        addShape(*b, true, glm::vec3(1));
    });
    run(100);
    EXPECT_FALSE(
        platform::overlapping(a->getComponent<Collider>()->worldShape(), b->getComponent<Collider>()->worldShape()));
    // The two must not have swapped sides, which passing through each other would do.
    EXPECT_LT(a->transform().position().z, b->transform().position().z);
    EXPECT_LT(a->getComponent<RigidBody>()->velocity.z, 0.0f);
    EXPECT_GT(b->getComponent<RigidBody>()->velocity.z, 0.0f);
}

// Pushes its body a little toward -Z every step, as a hull held against a bank by its thrust.
struct PressToward : platform::PhysicsDriver {
    RigidBody* body = nullptr;
    float push = 2.0f;  // m/s²
    // With a 0.02 s step this adds 0.04 m/s toward the wall each time, about 4 m/s over 100 steps
    // if nothing held the body. body must be set before the first step.
    void drive(float dt) override { body->velocity.z -= push * dt; }
};

// The bank's face is z = 0, the body slides along it toward +X with its side 1 cm clear.
SceneObject& wallBox(Scene& s, const char* name, float fromX, float toX, float faceZ) {
    SceneObject& wall = s.create(name);
    // The box is 2 deep, so its centre lies 1 behind the face; from -10 to 400 it is centred at x
    // = 195.
    wall.transform().localPosition = {(fromX + toX) / 2, 0, faceZ - 1};
    addShape(wall, false, {toX - fromX, 2, 2});
    return wall;
}

TEST_F(PhysicsContacts, ABodyPressedAlongAWallKeepsMostOfItsSpeed) {
    PressToward press;
    engine.buildScene([&](Scene& s) {
        wallBox(s, "wall", -10, 400, 0);
        body = &s.create("body");
        body->transform().localPosition = {0, 0, 0.61f};
        press.body = &body->addComponent<RigidBody>();
        press.body->keepHeight = true;
        press.body->velocity = {15, 0, 0};
        addShape(*body, false, {3, 1, 1.2f});
    });
    // The driver is registered with the physics of the scene just built, so this has to follow
    // buildScene.
    engine.scene().physics().addDriver(press);
    run(100);  // two seconds against the wall
    EXPECT_GT(velocity().x, 12.0f) << "the wall rubs off a share of how hard it is pressed, not of the speed";
    EXPECT_GT(position().x, 25.0f);
    // Half the body's depth is 0.6, so 0.59 allows it to sink in by one centimetre.
    EXPECT_GT(position().z, 0.59f) << "held out of the wall";
    bool touched = false;
    for (int i = 0; i < 20; ++i) {  // it bumps off the wall and back
        run(1);
        // A contact is not expected in each of the 20 steps, so the normal is checked just in
        // those that touched.
        if (!press.body->touchedSolid()) continue;
        touched = true;
        EXPECT_NEAR(press.body->solidNormal().z, 1.0f, 1e-4f) << "the way out of the wall";
    }
    EXPECT_TRUE(touched);
    press.push = 0.0f;
    press.body->velocity = {15, 0, 1};
    // Moving away at 1 m/s for 0.1 s leaves about 10 cm of room, after which the earlier contact
    // must be forgotten.
    run(5);
    EXPECT_FALSE(press.body->touchedSolid());
    EXPECT_EQ(press.body->solidNormal(), glm::vec3(0.0f));
    // press is a local while the engine belongs to the fixture, so it is taken out before it goes
    // out of scope.
    engine.scene().physics().removeDriver(press);
}

// Where two boxes of a bank meet, the second may stand a few centimetres proud of the first.
// A body held against the bank slips past that lip; a real step still stops it.
TEST_F(PhysicsContacts, ABodyPressedAlongAWallSlipsPastALipButNotAStep) {
    for (float proud : {0.03f, 0.5f}) {
        SCOPED_TRACE(proud);
        PressToward press;
        engine.buildScene([&](Scene& s) {
            wallBox(s, "first", -10, 10, 0);
            // The body's side starts at z = 0.01, so even the 3 cm lip stands in its way. Its
            // front is at x = 5.5 and meets the joint at x = 10 after 4.5 m.
            wallBox(s, "second", 10, 40, proud);
            body = &s.create("body");
            body->transform().localPosition = {4, 0, 0.61f};
            press.body = &body->addComponent<RigidBody>();
            press.body->keepHeight = true;
            press.body->velocity = {10, 0, 0};
            addShape(*body, false, {3, 1, 1.2f});
        });
        engine.scene().physics().addDriver(press);
        run(100);
        engine.scene().physics().removeDriver(press);
        if (proud < 0.1f) {
            // Free travel would end at x = 24. Stopped by the step, the body's centre would stay
            // near 8.5, half its length short of the joint.
            EXPECT_GT(position().x, 20.0f);
            EXPECT_GT(velocity().x, 8.0f);
        } else {
            EXPECT_LT(position().x, 10.0f);
            EXPECT_LT(velocity().x, 3.0f);
        }
    }
}

}  // namespace
