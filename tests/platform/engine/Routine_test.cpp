/*
 * Checks when coroutines started on a component resume and what ends them. The RoutineTest cases
 * share a scene holding one object with a Waiter: a routine or delayed call is started,
 * engine.step advances time, and the journal, frame counter or scheduler counts show what ran. A
 * started routine runs to its first co_await at once, so its first effects show before any step.
 * The last case uses a routine that stops itself while running.
 */
#include "platform/engine/Routine.h"

#include <gtest/gtest.h>

#include "platform/engine/Engine.h"

namespace platform {
namespace {

class Waiter : public Component {
public:
    std::vector<std::string> journal;
    // label is taken by value because the coroutine reads it again after the wait, when the
    // temporary string made at the call is gone.
    Routine waitThenNote(float seconds, std::string label) {
        journal.push_back(label + ":begin");
        co_await WaitForSeconds{seconds};
        journal.push_back(label + ":end");
    }
    Routine everyFrame() {
        for (;;) {
            co_await NextFrame{};
            ++frames;
        }
    }
    // Restarts itself the way a spinner does: one step per frame, one routine alive.
    Routine chain() {
        // The wait has to come first: startRoutine runs the new chain at once, and without a
        // suspension here the calls would nest without end.
        co_await NextFrame{};
        ++frames;
        startRoutine(chain());
    }
    void later() { journal.push_back("later"); }
    int frames = 0;
};

struct Fixture : ::testing::Test {
    Engine engine;
    Waiter* waiter = nullptr;
    SceneObject* object = nullptr;
    void SetUp() override {
        engine.buildScene([&](Scene& s) {
            object = &s.create("w");
            waiter = &object->addComponent<Waiter>();
        });
    }
};

using RoutineTest = Fixture;

TEST_F(RoutineTest, RunsToFirstAwaitAtOnceAndResumesOnScaledTime) {
    waiter->startRoutine(waiter->waitThenNote(1.0f, "r"));
    EXPECT_EQ(waiter->journal, (std::vector<std::string>{"r:begin"}));
    engine.step(0.5f);
    engine.time().setTimeScale(0.0f);
    for (int i = 0; i < 10; ++i) engine.step(1.0f);  // frozen: no scaled time passes
    EXPECT_EQ(waiter->journal.size(), 1u);
    engine.time().setTimeScale(1.0f);
    // Scaled time stood at 0.5 s; this step brings it to 0.99 s and the next one to 1.01 s, past
    // the second asked for.
    engine.step(0.49f);
    EXPECT_EQ(waiter->journal.size(), 1u);
    engine.step(0.02f);
    EXPECT_EQ(waiter->journal.back(), "r:end");
    EXPECT_EQ(engine.scheduler().routineCount(), 0u);
}

TEST_F(RoutineTest, WaitEndsOnTheFrameItIsDueDespiteFloatFrameLengths) {
    waiter->startRoutine(waiter->waitThenNote(1.0f, "r"));
    waiter->invoke(&Waiter::later, 1.0f);
    // Forty-nine steps make 0.98 s. 0.02 has no exact float form, so fifty of them may sum to just
    // under 1, yet the fiftieth frame must count as due.
    for (int i = 0; i < 49; ++i) engine.step(0.02f);
    EXPECT_EQ(waiter->journal.size(), 1u);
    engine.step(0.02f);
    EXPECT_EQ(waiter->journal, (std::vector<std::string>{"r:begin", "r:end", "later"}));
}

TEST_F(RoutineTest, NextFrameResumesOncePerFrame) {
    waiter->startRoutine(waiter->everyFrame());
    for (int i = 0; i < 5; ++i) engine.step(0.01f);
    EXPECT_EQ(waiter->frames, 5);
}

TEST_F(RoutineTest, SelfRestartingRoutineStepsOncePerFrameWithOneAlive) {
    waiter->startRoutine(waiter->chain());
    for (int i = 0; i < 7; ++i) engine.step(0.01f);
    EXPECT_EQ(waiter->frames, 7);
    EXPECT_EQ(engine.scheduler().routineCount(), 1u);
}

TEST_F(RoutineTest, HidingTheObjectStopsRoutinesButNotDelayedCalls) {
    waiter->startRoutine(waiter->waitThenNote(0.1f, "r"));
    waiter->invoke(&Waiter::later, 0.1f);
    object->setActive(false);
    engine.step(0.2f);
    EXPECT_EQ(waiter->journal, (std::vector<std::string>{"r:begin", "later"}));
}

TEST_F(RoutineTest, DestroyedComponentTakesItsRoutinesAndCallsWithIt) {
    waiter->startRoutine(waiter->waitThenNote(0.5f, "r"));
    waiter->invoke(&Waiter::later, 0.5f);
    object->destroy();
    // Far shorter than the 0.5 s waits, so the counts drop because the object went, not because
    // the waits ran out.
    engine.step(0.01f);
    EXPECT_EQ(engine.scheduler().routineCount(), 0u);
    EXPECT_EQ(engine.scheduler().delayedCount(), 0u);
    engine.step(1.0f);  // nothing left to resume into freed memory
}

TEST_F(RoutineTest, SceneLoadEndsPendingRoutines) {
    engine.registerScene(0, [](Scene& s) { s.create("menu"); });
    waiter->startRoutine(waiter->waitThenNote(0.5f, "r"));
    engine.loadScene(0);
    engine.step(0.01f);
    EXPECT_EQ(engine.scheduler().routineCount(), 0u);
}

class SelfHider : public Component {
public:
    Routine hideSelf() {
        co_await NextFrame{};
        sceneObject().setActive(false);  // stops this very routine while it runs
        ++afterHide;
        // The first step gets this far, leaving afterHide at 1; if the second step resumed the
        // routine it would be 2.
        co_await NextFrame{};
        ++afterHide;
    }
    int afterHide = 0;
};

TEST(RoutineStop, RoutineThatHidesItsOwnObjectIsStoppedSafely) {
    Engine engine;
    SelfHider* hider = nullptr;
    engine.buildScene([&](Scene& s) { hider = &s.create("h").addComponent<SelfHider>(); });
    hider->startRoutine(hider->hideSelf());
    engine.step(0.01f);
    engine.step(0.01f);
    EXPECT_EQ(hider->afterHide, 1);
    EXPECT_EQ(engine.scheduler().routineCount(), 0u);
}

}  // namespace
}  // namespace platform
