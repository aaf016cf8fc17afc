#include "platform/engine/Engine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>

#include "platform/engine/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "tests/platform/engine/EngineTestKit.h"

namespace platform {
namespace {

using testing::HookProbe;
using Journal = std::vector<std::string>;

TEST(EngineFrame, HooksRunInTheDocumentedOrder) {
    Engine engine;
    Journal journal;
    engine.buildScene([&](Scene& s) {
        s.create("a").addComponent<HookProbe>(&journal, "a");
        s.create("b").addComponent<HookProbe>(&journal, "b");
    });
    EXPECT_EQ(journal, (Journal{"a:awake", "a:enable", "b:awake", "b:enable"}));
    journal.clear();
    engine.step(0.1f);
    EXPECT_EQ(journal, (Journal{"a:start", "b:start", "a:update", "b:update", "a:late", "b:late"}));
    journal.clear();
    engine.step(0.1f);
    EXPECT_EQ(journal, (Journal{"a:update", "b:update", "a:late", "b:late"}));
}

// A static trigger "gate" and a body "ski" that the test puts inside it between frames, both
// with probes whose routines resume every frame: physics (and its trigger calls) comes after
// the start phase and before update, routines resume between update and lateUpdate.
TEST(EngineFrame, TriggersAndRoutinesRunBetweenTheHooks) {
    Engine engine;
    Journal journal;
    SceneObject* ski = nullptr;
    engine.buildScene([&](Scene& s) {
        SceneObject& gate = s.create("gate");
        gate.addComponent<Collider>().isTrigger = true;
        gate.addComponent<HookProbe>(&journal, "g").resumesEveryFrame = true;
        ski = &s.create("ski");
        ski->transform().localPosition = {10.0f, 0.0f, 0.0f};
        ski->addComponent<RigidBody>();
        ski->addComponent<Collider>();
        ski->addComponent<HookProbe>(&journal, "s").resumesEveryFrame = true;
    });
    engine.step(Engine::kFixedStep);
    journal.clear();
    engine.step(Engine::kFixedStep);
    EXPECT_EQ(journal, (Journal{"g:update", "s:update", "g:routine", "s:routine", "g:late", "s:late"}));
    ski->transform().localPosition = {0.2f, 0.0f, 0.0f};
    journal.clear();
    engine.step(Engine::kFixedStep);
    EXPECT_EQ(journal, (Journal{"g:trigger", "s:trigger", "g:update", "s:update", "g:routine", "s:routine", "g:late",
                                "s:late"}));
}

TEST(EngineFrame, HiddenObjectsWaitForTheirFirstShowing) {
    Engine engine;
    Journal journal;
    SceneObject* child = nullptr;
    SceneObject* parent = nullptr;
    engine.buildScene([&](Scene& s) {
        parent = &s.create("parent");
        child = &s.create("child", parent);
        child->addComponent<HookProbe>(&journal, "c");
        parent->setActive(false);
    });
    EXPECT_TRUE(journal.empty());
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(child->activeSelf());
    engine.step(0.1f);
    EXPECT_TRUE(journal.empty());
    parent->setActive(true);
    EXPECT_EQ(journal, (Journal{"c:awake", "c:enable"}));
    parent->setActive(false);
    parent->setActive(true);
    EXPECT_EQ(journal, (Journal{"c:awake", "c:enable", "c:disable", "c:enable"}));
}

// A component shown by another component's start also starts before the first update.
class ShowsOnStart : public Component {
public:
    SceneObject* target = nullptr;
    void start() override { target->setActive(true); }
};

TEST(EngineFrame, StartPhaseRepeatsForObjectsShownDuringIt) {
    Engine engine;
    Journal journal;
    engine.buildScene([&](Scene& s) {
        auto& hidden = s.create("hidden");
        hidden.addComponent<HookProbe>(&journal, "h");
        hidden.setActive(false);
        s.create("shower").addComponent<ShowsOnStart>().target = &hidden;
    });
    engine.step(0.1f);
    EXPECT_EQ(journal, (Journal{"h:awake", "h:enable", "h:start", "h:update", "h:late"}));
}

// Runs the test's action in its update: shows and hides other objects mid-walk.
class OnUpdate : public Component {
public:
    std::function<void()> action;
    Journal* journal = nullptr;
    void update() override {
        if (journal) journal->push_back("script:update");
        if (action) action();
    }
};

// The frame walks only enabled components of shown objects, and a component that comes back
// takes its old place in creation order: a phase reaches it only if it has not passed it yet.
TEST(EngineFrame, ShownAgainComponentsKeepTheirPlaceInCreationOrder) {
    Engine engine;
    Journal journal;
    std::array<SceneObject*, 4> o{};
    OnUpdate* script = nullptr;
    engine.buildScene([&](Scene& s) {
        o[0] = &s.create("a");
        o[0]->addComponent<HookProbe>(&journal, "a");
        script = &s.create("script").addComponent<OnUpdate>();
        script->journal = &journal;
        o[1] = &s.create("b");
        o[1]->addComponent<HookProbe>(&journal, "b");
        o[2] = &s.create("c");
        o[2]->addComponent<HookProbe>(&journal, "c");
        o[3] = &s.create("d");
        o[3]->addComponent<HookProbe>(&journal, "d");
    });
    engine.step(0.1f);
    EXPECT_EQ(engine.scene().activeComponentCount(), 5u);

    o[0]->setActive(false);
    o[2]->setActive(false);
    EXPECT_EQ(engine.scene().activeComponentCount(), 3u);
    journal.clear();
    engine.step(0.1f);
    EXPECT_EQ(journal, (Journal{"script:update", "b:update", "d:update", "b:late", "d:late"}));

    // Mid-update the script shows a (passed already) and c (still ahead), and hides d.
    script->action = [&] {
        o[0]->setActive(true);
        o[2]->setActive(true);
        o[3]->setActive(false);
    };
    journal.clear();
    engine.step(0.1f);
    EXPECT_EQ(journal, (Journal{"script:update", "a:enable", "c:enable", "d:disable", "b:update", "c:update", "a:late",
                                "b:late", "c:late"}));

    script->action = nullptr;
    o[3]->setActive(true);
    journal.clear();
    engine.step(0.1f);
    EXPECT_EQ(journal, (Journal{"a:update", "script:update", "b:update", "c:update", "d:update", "a:late", "b:late",
                                "c:late", "d:late"}));
}

// A component without hooks of its own: a frame walks past it in neither update nor lateUpdate.
class Quiet : public Component {};

// A hidden course of many objects costs nothing per frame, and a component first shown in the
// middle of a frame starts, and first updates, in the next one.
TEST(EngineFrame, HiddenSubtreesAreNotWalkedAndLateComersStartNextFrame) {
    Engine engine;
    Journal journal;
    SceneObject* course = nullptr;
    OnUpdate* script = nullptr;
    engine.buildScene([&](Scene& s) {
        script = &s.create("script").addComponent<OnUpdate>();
        course = &s.create("course");
        for (int i = 0; i < 50; ++i) s.create("coin", course).addComponent<HookProbe>(&journal, "coin");
        s.create("gate", course).addComponent<HookProbe>(&journal, "gate");
        s.create("rock", course).addComponent<Quiet>();
        course->setActive(false);
    });
    EXPECT_EQ(engine.scene().componentCount(), 53u);
    EXPECT_EQ(engine.scene().activeComponentCount(), 1u);
    for (int i = 0; i < 3; ++i) engine.step(0.1f);
    EXPECT_TRUE(journal.empty());

    script->action = [&] {
        if (!course->activeSelf())
            course->setActive(true);
        else if (SceneObject* gate = course->findChild("gate"))
            gate->setActive(false);
    };
    engine.step(0.1f);
    EXPECT_EQ(journal.size(), 102u);  // awake and enable of each, no start or update yet
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "coin:enable"), 50);
    EXPECT_EQ(engine.scene().activeComponentCount(), 53u);
    EXPECT_EQ(engine.scene().updatingComponentCount(), 52u);      // not the rock
    EXPECT_EQ(engine.scene().lateUpdatingComponentCount(), 51u);  // nor the script
    journal.clear();
    engine.step(0.1f);  // the script hides the gate, which had just started
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "coin:start"), 50);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "coin:update"), 50);
    EXPECT_EQ(journal[50], "gate:start");
    EXPECT_EQ(journal[51], "gate:disable");  // the script updates first
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "gate:update"), 0);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "gate:disable"), 1);
    EXPECT_EQ(engine.scene().activeComponentCount(), 52u);
}

TEST(EngineFrame, DestroyTakesEffectAtTheEndOfTheFrame) {
    Engine engine;
    Journal journal;
    SceneObject* doomed = nullptr;
    engine.buildScene([&](Scene& s) {
        doomed = &s.create("doomed");
        doomed->addComponent<HookProbe>(&journal, "d");
        s.create("child", doomed);
    });
    engine.step(0.1f);
    doomed->destroy();
    EXPECT_NE(engine.scene().find("doomed"), nullptr);  // still there until the frame ends
    journal.clear();
    engine.step(0.1f);
    EXPECT_EQ(journal, (Journal{"d:update", "d:late", "d:disable"}));
    EXPECT_EQ(engine.scene().find("doomed"), nullptr);
    EXPECT_EQ(engine.scene().find("child"), nullptr);
    EXPECT_EQ(engine.scene().objects().size(), 0u);
}

TEST(EngineFrame, SceneLoadIsDeferredAndRebuildsTheScene) {
    Engine engine;
    int builds = 0;
    engine.registerScene(1, [&](Scene& s) {
        ++builds;
        s.create("fresh");
    });
    engine.loadSceneNow(1);
    engine.scene().find("fresh")->setName("changed");
    engine.scenes().loadScene(1);  // as a component asks for it
    EXPECT_EQ(builds, 1);
    engine.step(0.1f);
    EXPECT_EQ(builds, 2);
    EXPECT_NE(engine.scene().find("fresh"), nullptr);
    EXPECT_EQ(engine.scenes().activeSceneIndex(), 1);
    engine.scenes().loadScene(9);
    EXPECT_TRUE(engine.log().contains("no scene with build index 9"));
}

// A button the window clicks between frames leaves the scene at once: the scene being left
// runs no further frame, and the new one starts in the very next step.
TEST(EngineFrame, SceneLoadAskedForBetweenFramesHappensBeforeTheNextFrame) {
    Engine engine;
    Journal journal;
    engine.registerScene(0, [&](Scene& s) { s.create("old").addComponent<HookProbe>(&journal, "old"); });
    engine.registerScene(1, [&](Scene& s) { s.create("new").addComponent<HookProbe>(&journal, "new"); });
    engine.loadSceneNow(0);
    engine.step(0.1f);
    journal.clear();
    engine.loadScene(1);
    engine.step(0.1f);
    EXPECT_EQ(journal, (Journal{"new:awake", "new:enable", "new:start", "new:update", "new:late"}));
}

TEST(EngineTime, DeltaIsScaledByTheScaleReadAtFrameStart) {
    Engine engine;
    engine.time().setTimeScale(0.5f);
    engine.step(0.2f);
    EXPECT_FLOAT_EQ(engine.time().deltaTime(), 0.1f);
    EXPECT_FLOAT_EQ(engine.time().unscaledDeltaTime(), 0.2f);
    engine.time().setTimeScale(0.0f);
    engine.step(0.2f);
    EXPECT_FLOAT_EQ(engine.time().deltaTime(), 0.0f);
    EXPECT_EQ(engine.time().frameCount(), 2u);
    engine.time().setTimeScale(-3.0f);
    EXPECT_EQ(engine.time().timeScale(), 0.0f);
}

// A wreck freezes time from inside a trigger call: the frame's remaining steps do not run,
// and the time left over in the frame is not made up once the game goes on.
class FreezesTime : public Component {
public:
    void onTriggerEnter(Collider&) override { time().setTimeScale(0.0f); }
};

TEST(EngineTime, ZeroScaleSetDuringPhysicsStopsTheFramesRemainingSteps) {
    Engine engine;
    SceneObject* ski = nullptr;
    engine.buildScene([&](Scene& s) {
        SceneObject& rock = s.create("rock");
        rock.addComponent<Collider>().isTrigger = true;
        rock.addComponent<FreezesTime>();
        ski = &s.create("ski");
        ski->transform().localPosition = {0.0f, 0.0f, 0.0f};
        ski->addComponent<RigidBody>().velocity = {0.0f, 0.0f, 10.0f};
        ski->addComponent<Collider>();
    });
    engine.step(2.0f * Engine::kFixedStep);
    EXPECT_EQ(engine.scene().physics().stats().steps, 1u);
    EXPECT_NEAR(ski->transform().localPosition.z, 10.0f * Engine::kFixedStep, 1e-4f);
    engine.step(Engine::kFixedStep);
    EXPECT_EQ(engine.scene().physics().stats().steps, 1u);
    engine.time().setTimeScale(1.0f);
    engine.step(Engine::kFixedStep);
    EXPECT_EQ(engine.scene().physics().stats().steps, 2u);
}

}  // namespace
}  // namespace platform
