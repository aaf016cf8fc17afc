/*
 * Runs whole engines to check trigger entries and fixed stepping of the physics. A test builds a
 * small scene in the buildScene callback, steps the engine a known number of frames and then
 * compares what was recorded. Trigger hooks write into a vector owned by the test, so the order of
 * entries can be checked as well as their count; the step-count test registers a driver instead.
 * Positions follow from velocity times steps, so starts, speeds and frame counts belong together:
 * changing one can move a body out of the overlap that a test relies on.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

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

// The distances below count on 0.02 s: 10 m/s over 50 frames is 10 m.
constexpr float kStep = Engine::kFixedStep;  // one frame of this length runs exactly one step

// Writes "own<other" for every trigger entry it hears of.
class TriggerLog : public platform::Component {
public:
    // Not owned, and dereferenced without a check, so it must be set before the first entry can
    // fire. Several logs may share one vector, which is how the order between objects becomes
    // visible.
    std::vector<std::string>* entries = nullptr;
    void onTriggerEnter(Collider& other) override {
        entries->push_back(sceneObject().name() + "<" + other.sceneObject().name());
    }
};

// Runs a hook of the test's choosing on each entry.
class OnEnter : public platform::Component {
public:
    // Must be set before an entry arrives: calling an empty std::function throws.
    std::function<void(Collider&)> action;
    void onTriggerEnter(Collider& other) override { action(other); }
};

// size holds full edge lengths, not half extents: a 2 m box and a 1 m box at the same height touch
// when their centres are 1 + 0.5 = 1.5 m apart. The shape is left at its default.
Collider& addBox(SceneObject& object, glm::vec3 size, bool trigger) {
    auto& collider = object.addComponent<Collider>();
    collider.size = size;
    collider.isTrigger = trigger;
    return collider;
}

Collider& addSphere(SceneObject& object, float radius, bool trigger) {
    auto& collider = object.addComponent<Collider>();
    collider.shape = Collider::Shape::Sphere;
    collider.radius = radius;
    collider.isTrigger = trigger;
    return collider;
}

// Adds a body but no collider. The caller has to add one, on this object or on a child, before the
// mover can enter anything.
SceneObject& addMover(Scene& s, const char* name, glm::vec3 position, glm::vec3 velocity) {
    SceneObject& object = s.create(name);
    object.transform().localPosition = position;
    object.addComponent<RigidBody>().velocity = velocity;
    return object;
}

// With the default length and a time scale of 1, frames equals physics steps.
void run(Engine& engine, int frames, float seconds = kStep) {
    for (int i = 0; i < frames; ++i) engine.step(seconds);
}

TEST(PhysicsTriggers, FireOncePerEntryOnBothObjectsAndAgainAfterReentry) {
    Engine engine;
    std::vector<std::string> log;
    RigidBody* body = nullptr;
    engine.buildScene([&](Scene& s) {
        SceneObject& gate = s.create("gate");
        gate.transform().localPosition = {0, 0, 10};
        addBox(gate, {4, 2, 0.5f}, true);
        gate.addComponent<TriggerLog>().entries = &log;
        SceneObject& ski = addMover(s, "ski", {0, 0, 0}, {0, 0, 10});
        addBox(ski, {1, 1, 1}, false);
        ski.addComponent<TriggerLog>().entries = &log;
        body = ski.getComponent<RigidBody>();
    });

    run(engine, 50);  // to z = 10: inside the gate for several steps
    // The two overlap while their centres are less than 0.25 + 0.5 = 0.75 m apart in z. At 0.2 m
    // per step that begins at step 47 (z = 9.4), so the steps after it overlap too and must add
    // nothing.
    EXPECT_EQ(log, (std::vector<std::string>{"gate<ski", "ski<gate"}));
    run(engine, 50);  // through and out
    EXPECT_EQ(log.size(), 2u);

    // The ski is at z = 20 by now. It has been outside for far more than ten steps when it reaches
    // the gate again, so the return counts as a new entry.
    body->velocity = {0, 0, -10};  // back through the gate
    run(engine, 100);
    EXPECT_EQ(log, (std::vector<std::string>{"gate<ski", "ski<gate", "gate<ski", "ski<gate"}));
}

// A body that rocks out of a trigger for a few steps and straight back in (a hull rubbing along
// a rock's hit volume) was never really out: one entry. Out for a fifth of a second, it is.
TEST(PhysicsTriggers, ABriefPartingIsNotANewEntry) {
    struct Case {
        int stepsOut;
        std::size_t entries;
    };
    // The pairs sit on both sides of the limit: with 9 resting steps outside the return is still
    // the same visit, with 10 it is a second entry.
    for (const Case c : {Case{1, 1}, Case{9, 1}, Case{10, 2}, Case{30, 2}}) {
        SCOPED_TRACE(c.stepsOut);
        Engine engine;
        std::vector<std::string> log;
        RigidBody* body = nullptr;
        engine.buildScene([&](Scene& s) {
            SceneObject& volume = s.create("volume");
            addBox(volume, {2, 2, 2}, true);
            volume.addComponent<TriggerLog>().entries = &log;
            // Contact ends at 1 + 0.5 = 1.5 m, so the ski starts 0.01 m inside. One step at 1 m/s
            // moves it 0.02 m to 1.51, just outside, and one step at -1 m/s brings it back to
            // 1.49.
            body = addMover(s, "ski", {0, 0, 1.49f}, {}).getComponent<RigidBody>();
            addBox(body->sceneObject(), {1, 1, 1}, false);
        });
        run(engine, 3);
        body->velocity = {0, 0, 1};  // out by a hair
        run(engine, 1);
        body->velocity = {};
        run(engine, c.stepsOut);
        body->velocity = {0, 0, -1};  // and back
        run(engine, 1);
        body->velocity = {};
        run(engine, 3);
        EXPECT_EQ(log.size(), c.entries);
    }
}

TEST(PhysicsTriggers, DisabledComponentsAndSolidPairsHearNothing) {
    Engine engine;
    std::vector<std::string> heard;
    std::vector<std::string> deaf;
    engine.buildScene([&](Scene& s) {
        SceneObject& gate = s.create("gate");
        addBox(gate, {4, 2, 0.5f}, true);
        gate.addComponent<TriggerLog>().entries = &heard;
        // A second log on the same gate as the enabled one, so the entry certainly happens and
        // only the disabled component's silence is being tested.
        auto& muted = gate.addComponent<TriggerLog>();
        muted.entries = &deaf;
        muted.setEnabled(false);

        SceneObject& wall = s.create("wall");  // solid against solid: a contact, not a trigger entry
        wall.transform().localPosition = {10, 0, 0};
        addBox(wall, {1, 1, 1}, false);
        wall.addComponent<TriggerLog>().entries = &deaf;

        SceneObject& ski = addMover(s, "ski", {0, 0, -2}, {0, 0, 2});
        addBox(ski, {1, 1, 1}, false);
        SceneObject& other = addMover(s, "other", {10, 0, -2}, {0, 0, 2});
        addBox(other, {1, 1, 1}, false);
    });
    // 100 steps at 2 m/s cover 4 m, taking the ski right through the gate and driving the other
    // box into the wall.
    run(engine, 100);
    EXPECT_EQ(heard, (std::vector<std::string>{"gate<ski"}));
    EXPECT_TRUE(deaf.empty());
}

enum class Removal { HideGate, DestroyGate, DisableCollider, HideSki };

TEST(PhysicsTriggers, HiddenDestroyedOrDisabledCollidersDoNotCollideUntilBack) {
    for (Removal removal : {Removal::HideGate, Removal::DestroyGate, Removal::DisableCollider, Removal::HideSki}) {
        SCOPED_TRACE(static_cast<int>(removal));
        Engine engine;
        std::vector<std::string> log;
        SceneObject* gate = nullptr;
        SceneObject* ski = nullptr;
        engine.buildScene([&](Scene& s) {
            gate = &s.create("gate");
            addBox(*gate, {4, 2, 4}, true);
            gate->addComponent<TriggerLog>().entries = &log;
            ski = &addMover(s, "ski", {0, 0, -5}, {0, 0, 2});
            addSphere(*ski, 0.5f, false);
        });
        // Done before the first step, so no entry can have been recorded while both colliders were
        // still present.
        switch (removal) {
            case Removal::HideGate:
                gate->setActive(false);
                break;
            case Removal::DestroyGate:
                gate->destroy();
                break;
            case Removal::DisableCollider:
                gate->getComponent<Collider>()->setEnabled(false);
                break;
            case Removal::HideSki:
                ski->setActive(false);
                break;
        }
        // 3 s at 2 m/s would take the ski from z = -5 to z = 1, and the gate reaches from -2 to 2.
        run(engine, 150);  // the ski (or where it would be) sits inside the gate volume
        EXPECT_TRUE(log.empty());
        // A destroyed gate cannot be brought back, and the code below would dereference its
        // pointer.
        if (removal == Removal::DestroyGate) continue;

        // Put at rest in the middle of the gate, so that the entry can come only from the
        // colliders being back and not from movement across the edge.
        ski->transform().localPosition = {0, 0, 0};
        ski->getComponent<RigidBody>()->velocity = {};
        // All three switches are set whatever the case was; the ones that were never turned off
        // simply stay on.
        gate->setActive(true);
        ski->setActive(true);
        gate->getComponent<Collider>()->setEnabled(true);
        run(engine, 5);
        EXPECT_EQ(log, (std::vector<std::string>{"gate<ski"})) << "coming back while overlapping is an entry";
    }
}

TEST(PhysicsTriggers, HooksMayHideOrDestroyWhatTheNextEntriesInvolve) {
    Engine engine;
    std::vector<std::string> log;
    engine.buildScene([&](Scene& s) {
        // The jet ski's two colliders both start inside a pickup and a decoy beside it.
        SceneObject& ski = addMover(s, "ski", {0, 0, 0}, {0, 0, 0});
        addBox(ski, {1, 1, 1}, false);
        SceneObject& nose = s.create("nose", &ski);
        nose.transform().localPosition = {0, 0, 0.2f};
        addSphere(nose, 0.5f, false);

        // The pickup removes itself and hides the decoy: it still hears each of the ski's
        // colliders that reached it in that step, and the decoy's pending entries are dropped.
        SceneObject& coin = s.create("coin");
        addSphere(coin, 0.5f, true);
        SceneObject& decoy = s.create("decoy");
        decoy.transform().localPosition = {0.2f, 0, 0};
        addSphere(decoy, 0.5f, true);
        decoy.addComponent<TriggerLog>().entries = &log;
        // The objects' addresses are captured by value because the action runs after the build
        // callback has returned. It runs twice, for the ski's box and for the nose, so hiding the
        // decoy and destroying the coin are both repeated.
        coin.addComponent<OnEnter>().action = [&log, coinObject = &coin, decoyObject = &decoy](Collider& other) {
            log.push_back("coin<" + other.sceneObject().name());
            decoyObject->setActive(false);
            coinObject->destroy();
        };
    });
    run(engine, 20);
    // The second entry comes after the first destroy() call, so the coin has to stay alive until
    // the step's entries are delivered. A "decoy<" line here would mean that a hidden object was
    // still told.
    EXPECT_EQ(log, (std::vector<std::string>{"coin<ski", "coin<nose"}));
    EXPECT_EQ(engine.scene().find("coin"), nullptr);
}

// The collider sits on the child while the body sits on the parent. The order is part of the
// check: the collider's own object hears first, then the object with the body.
TEST(PhysicsTriggers, ChildColliderReportsToItsObjectAndToTheBodyObject) {
    Engine engine;
    std::vector<std::string> log;
    engine.buildScene([&](Scene& s) {
        SceneObject& gate = s.create("gate");
        gate.transform().localPosition = {0, 0, 3};
        addBox(gate, {4, 2, 0.5f}, true);
        SceneObject& ski = addMover(s, "ski", {0, 0, 0}, {0, 0, 5});
        ski.addComponent<TriggerLog>().entries = &log;
        SceneObject& hull = s.create("hull", &ski);
        addBox(hull, {1, 1, 1}, false);
        hull.addComponent<TriggerLog>().entries = &log;
    });
    run(engine, 50);
    EXPECT_EQ(log, (std::vector<std::string>{"hull<gate", "ski<gate"}));
}

struct FastCase {
    const char* name;
    bool sphere;
    // In degrees, about the vertical axis.
    float gateYaw;
    glm::vec3 start;
    glm::vec3 velocity;
    int entries;
};

// 60 m/s moves 1.2 m per step: more than the 0.5 m gate and the mover together.
TEST(PhysicsTriggers, FastMoversDoNotSkipThinGates) {
    // From z = -3 a straight mover stands at -0.6 and then at 0.6, while touching the gate needs
    // |z| below 0.25 + 0.1 = 0.35, so checking end positions alone would miss it. On the last path
    // x + z stays 2.42. The gate's corner (2, 0.25) sums to 2.25, which is 0.17 / sqrt(2) = 0.12 m
    // away, but the corner of the grown box (2.1, 0.35) sums to 2.45 and would wrongly count as a
    // hit.
    const FastCase cases[] = {
        {"sphere straight", true, 0, {0, 0, -3}, {0, 0, 60}, 1},
        {"box straight", false, 0, {0, 0, -3}, {0, 0, 60}, 1},
        {"box through a skewed gate", false, 45, {0, 0, -3}, {0, 0, 60}, 1},
        {"sphere across a skewed gate", true, 30, {-3, 0, -3}, {42.4f, 0, 42.4f}, 1},
        // Passes 0.12 m from a corner: inside the corner of the box grown by the radius, but
        // clear of the real rounded shape.
        {"sphere just clear of a corner", true, 0, {4.206f, 0, -1.786f}, {-42.43f, 0, 42.43f}, 0},
    };
    for (const FastCase& c : cases) {
        SCOPED_TRACE(c.name);
        Engine engine;
        std::vector<std::string> log;
        engine.buildScene([&](Scene& s) {
            SceneObject& gate = s.create("gate");
            gate.transform().localRotation = platform::eulerDegrees({0, c.gateYaw, 0});
            addBox(gate, {4, 2, 0.5f}, true);
            gate.addComponent<TriggerLog>().entries = &log;
            SceneObject& ski = addMover(s, "ski", c.start, c.velocity);
            if (c.sphere) {
                addSphere(ski, 0.1f, false);
            } else {
                addBox(ski, {0.2f, 0.2f, 0.2f}, false);
            }
        });
        run(engine, 10);
        EXPECT_EQ(log.size(), static_cast<std::size_t>(c.entries));
        // Ten steps at 60 m/s end at z = 9. A mover held at the trigger would stay near 0.
        EXPECT_GT(engine.scene().find("ski")->transform().position().z, 3.0f) << "passed through, not stopped";
    }
}

class StepCounter : public platform::PhysicsDriver {
public:
    int steps = 0;
    float lastDt = 0;
    void drive(float dt) override {
        ++steps;
        lastDt = dt;
    }
};

struct SteppingCase {
    const char* name;
    float timeScale;
    std::vector<float> frames;
    int steps;
};

TEST(PhysicsStepping, FixedStepsOfScaledTimeCappedPerFrame) {
    // A 1 s frame holds 50 steps of 0.02 s but may run only the capped number. The 0.02 s frame
    // after it must add exactly one, which shows that the rest was dropped and not saved up.
    const SteppingCase cases[] = {
        {"one step per 20 ms", 1, {0.02f, 0.02f, 0.02f}, 3},
        {"short frames add up", 1, {0.01f, 0.01f, 0.01f}, 1},
        {"a long frame is split and capped", 1, {1.0f}, Engine::kMaxStepsPerFrame},
        {"time lost to the cap is not made up later", 1, {1.0f, 0.02f}, Engine::kMaxStepsPerFrame + 1},
        {"half speed", 0.5f, {0.04f, 0.04f}, 2},
        {"frozen game", 0, {0.02f, 1.0f, 0.5f}, 0},
        {"negative frame", 1, {-1.0f}, 0},
    };
    for (const SteppingCase& c : cases) {
        SCOPED_TRACE(c.name);
        Engine engine;
        StepCounter counter;
        engine.buildScene([](Scene&) {});
        engine.scene().physics().addDriver(counter);
        engine.time().setTimeScale(c.timeScale);
        for (float frame : c.frames) engine.step(frame);
        EXPECT_EQ(counter.steps, c.steps);
        if (counter.steps > 0) {
            // Time scale changes how many steps run, never their length: at half speed a 0.04 s
            // frame is one full step.
            EXPECT_EQ(counter.lastDt, Engine::kFixedStep);
        }
    }
}

TEST(PhysicsStepping, FrozenGameMovesNothingAndReportsNothing) {
    Engine engine;
    std::vector<std::string> log;
    engine.buildScene([&](Scene& s) {
        SceneObject& gate = s.create("gate");
        addBox(gate, {4, 2, 4}, true);
        gate.addComponent<TriggerLog>().entries = &log;
        addSphere(addMover(s, "ski", {0, 0, -3}, {0, 0, 10}), 0.5f, false);
    });
    engine.time().setTimeScale(0);
    run(engine, 60);
    // Exact comparison is intended, since no step may have touched the position.
    EXPECT_EQ(engine.scene().find("ski")->transform().position(), glm::vec3(0, 0, -3));
    EXPECT_TRUE(log.empty());
    engine.time().setTimeScale(1);
    run(engine, 30);
    // 30 steps at 0.2 m carry the ski from z = -3 to 3, into the gate at -2.5 and out at 2.5: one
    // entry.
    EXPECT_EQ(log.size(), 1u);
}

}  // namespace
