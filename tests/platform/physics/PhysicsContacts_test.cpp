#include <gtest/gtest.h>

#include "game/platform/engine/Engine.h"
#include "game/platform/engine/Transform.h"
#include "game/platform/physics/Collider.h"
#include "game/platform/physics/RigidBody.h"

namespace {

using platform::Collider;
using platform::Engine;
using platform::RigidBody;
using platform::Scene;
using platform::SceneObject;

constexpr float kStep = Engine::kFixedStep;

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
    collider.radius = size.x / 2;
    return collider;
}

// One body and one rock; the fixture steps them and reads both back.
class PhysicsContacts : public ::testing::Test {
protected:
    SceneObject* body = nullptr;
    SceneObject* rock = nullptr;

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
        build({c.sphereBody, {0, 0, -5}, {0, 0, c.speed}}, c.rock, glm::vec3(0.6f));
        run(60);
        EXPECT_FALSE(touching());
        EXPECT_LT(position().z, 0.0f) << "stayed on its own side";
        EXPECT_LT(glm::length(velocity()), 0.5f * c.speed);
        EXPECT_LE(velocity().z, 0.2f * c.speed);
    }
}

TEST_F(PhysicsContacts, BodiesSlideAlongAWallTheyMeetAtAnAngle) {
    build({false, {0, 0, -2}, {5, 0, 5}}, {false, {100, 2, 0.5f}});
    run(100);
    EXPECT_FALSE(touching());
    EXPECT_LT(position().z, 0.0f);
    EXPECT_GT(position().x, 5.0f) << "kept going along the wall";
}

TEST_F(PhysicsContacts, TriggersNeverPush) {
    build({false, {0, 0, -5}, {0, 0, 10}}, {false, glm::vec3(2), 0, true});
    run(100);
    EXPECT_EQ(velocity(), glm::vec3(0, 0, 10));
    EXPECT_NEAR(position().z, 15.0f, 1e-3f);
}

TEST_F(PhysicsContacts, KinematicBodiesAreNeitherMovedNorPushed) {
    build({false, {0, 0, 0.5f}, {0, 0, 10}, true}, {});
    run(50);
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
    EXPECT_LT(a->transform().position().z, b->transform().position().z);
    EXPECT_LT(a->getComponent<RigidBody>()->velocity.z, 0.0f);
    EXPECT_GT(b->getComponent<RigidBody>()->velocity.z, 0.0f);
}

}  // namespace
