// A steady race frame must not touch the heap: the race is stepped through frames that must
// leave the binary's count of global operator new calls unchanged.
#include <gtest/gtest.h>

#include <cstdlib>

#include "game/progress/Keys.h"
#include "game/race/ChangeControl.h"
#include "game/race/Game_Play.h"
#include "game/race/JetSky_Colliders.h"
#include "game/race/Level_Manager.h"
#include "game/race/rotate.h"
#include "game/race/star.h"
#include "platform/engine/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "platform/vehicle/ChaseCamera.h"
#include "platform/vehicle/JetSkiController.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Slider.h"
#include "platform/widgets/Text.h"
#include "tests/alloc/AllocationCounter.h"

namespace game {
namespace {

// Fifty frames make a second of race time: the 150 warm-up frames below are 3 seconds and the 300
// measured ones 6.
constexpr float kFrame = 0.02f;

// Level 1 under way: the clock counting down, a spinning coin beside the lane, the jet ski
// driving past it at full throttle with its damage component, the race controls and the chase camera.
struct SteadyRace {
    Level_Manager* manager = nullptr;
    platform::SceneObject* jetSki = nullptr;
    platform::SceneObject* coin = nullptr;

    explicit SteadyRace(platform::Engine& engine) {
        // The level is stored before the scene is built, so it is already there when the
        // components first look for it.
        engine.store().setInt(keys::kLevels, 1);
        engine.buildScene([&](platform::Scene& s) {
            // Makes an object that starts switched off. The level root, the jet ski and the
            // failure panel begin this way and it is left to the race code to switch them on,
            // which the tests check for the jet ski and the failure panel.
            auto hidden = [&](const char* name) -> platform::SceneObject& {
                platform::SceneObject& o = s.create(name);
                o.setActive(false);
                return o;
            };
            manager = &s.create("Level_Manager").addComponent<Level_Manager>();
            manager->L1 = &hidden("L1");
            manager->RL1 = &s.create("RL1");
            manager->ForestEnvirnment = &hidden("Forest");
            manager->Level_Fail = &hidden("Level_Fail");
            manager->Time_Counter = &hidden("Time_Counter");
            manager->Timertext = &s.create("Timertext").addComponent<platform::Text>();
            manager->Tchk = &s.create("Tchk").addComponent<platform::Text>();
            manager->Rchk = &s.create("Rchk").addComponent<platform::Text>();

            jetSki = &hidden("JetSki0");
            jetSki->setTag("Player");
            jetSki->addComponent<platform::RigidBody>();
            jetSki->addComponent<platform::Collider>().size = {1.0f, 1.0f, 2.5f};
            auto& throttle = s.create("Throttle").addComponent<platform::Button>();
            // Held once here and never released, so the jet ski needs no input from the test's
            // loops to keep driving.
            throttle.setHeld(true);
            jetSki->addComponent<platform::JetSkiController>().throttle = &throttle;
            auto& damage = jetSki->addComponent<JetSky_Colliders>();
            damage.Fail_panel = &hidden("Fail_panel");
            damage.Warning = &hidden("Warning");
            damage.sliderhealth = &s.create("Health").addComponent<platform::Slider>();
            damage.sliderhealth->maxValue = 100.0f;
            // The manager and Game_Play below are given the same single jet ski, so both work on
            // the one the tests measure.
            manager->Vichale = {jetSki};

            coin = &s.create("Coin", manager->L1);
            // The jet ski's box reaches 0.5 from its middle and the coin stands 4 to the side, so
            // it is passed without being picked up. A pickup would take it out of the scene and
            // fail the search for it by name.
            coin->transform().localPosition = {4.0f, 0.0f, 20.0f};  // beside the lane
            auto& spin = coin->addComponent<rotate>();
            spin.RotateAxis = {0.0f, 90.0f, 0.0f};
            spin.Speed = 1.0f;
            coin->addComponent<star>();
            auto& coinVolume = coin->addComponent<platform::Collider>();
            coinVolume.isTrigger = true;
            coinVolume.shape = platform::Collider::Shape::Sphere;

            auto& camera = s.create("CarCamera").addComponent<platform::ChaseCamera>();
            auto& controls = s.create("Game_Play");
            controls.addComponent<platform::AudioSource>();
            auto& gamePlay = controls.addComponent<Game_Play>();
            gamePlay.Vichale = {jetSki};
            gamePlay._carCamera = &camera.sceneObject();
            gamePlay.Pause_Penal = &hidden("Pause_Penal");
            s.create("Steering").addComponent<ChangeControl>();
        });
    }
};

// The counter covers the loop and nothing else. Callers that only warm the scene up ignore the
// result.
std::uint64_t allocationsOver(platform::Engine& engine, int frames) {
    const platform::testing::AllocationCounter counter;
    for (int i = 0; i < frames; ++i) engine.step(kFrame);
    return counter.allocations();
}

// Guards the zeros below: a frame that does allocate is seen.
TEST(RaceFrameAllocTest, CounterSeesAFrameThatAllocates) {
    platform::Engine engine;
    SteadyRace race(engine);
    allocationsOver(engine, 150);
    const platform::testing::AllocationCounter counter;
    engine.step(kFrame);
    // The text is too long for a string's built-in buffer. The line is logged inside the counted
    // stretch, so the count must rise even if the step itself allocates nothing.
    engine.log().line("a line long enough to need a heap buffer of its own");
    EXPECT_GT(counter.allocations(), 0u);
    // Where only operator new is counted, a direct malloc would leave the count at zero, so the
    // exact check below is left out.
    if (!platform::testing::AllocationCounter::countsMalloc()) return;
    void* (*volatile allocate)(std::size_t) = std::malloc;  // called through: never optimised away
    const platform::testing::AllocationCounter plain;
    void* block = allocate(100);
    EXPECT_EQ(plain.allocations(), 1u) << "malloc itself counts";
    std::free(block);
}

TEST(RaceFrameAllocTest, SteadyRaceFrameAllocatesNothing) {
    platform::Engine engine;
    SteadyRace race(engine);
    allocationsOver(engine, 150);  // start-up, adverts becoming ready, buffers reaching size
    // A copy, not a reference: it must keep the starting place while the jet ski moves on.
    const glm::vec3 from = race.jetSki->transform().position();
    EXPECT_EQ(allocationsOver(engine, 300), 0u);
    // More than 30 units in 6 seconds, an average above 5 a second, which a jet ski standing still
    // or drifting would not reach. It shows the zero was measured on a race under way.
    EXPECT_GT(race.jetSki->transform().position().z, from.z + 30.0f) << "the jet ski drove on";
    EXPECT_TRUE(race.jetSki->activeSelf());
    EXPECT_NE(engine.scene().find("Coin"), nullptr) << "the coin still spins beside the lane";
    // After 450 frames, 9 seconds in all, the clock must have run down below 41 but still be well
    // short of zero, so none of the counted frames belong to a lost race.
    EXPECT_LT(race.manager->time, 41.0f);
    EXPECT_GT(race.manager->time, 10.0f);
}

TEST(RaceFrameAllocTest, RaceOutOfTimeAllocatesNothingWhileItRepeatsItsFailure) {
    platform::Engine engine;
    SteadyRace race(engine);
    allocationsOver(engine, 100);
    // Five frames' worth of time is left, so the 20 frames that follow carry the clock past zero
    // without playing out the whole race.
    race.manager->time = 0.1f;
    allocationsOver(engine, 20);
    ASSERT_TRUE(race.manager->Level_Fail->activeSelf());
    // Taken after the failure has begun, so the requests made up to then are left out of the
    // comparison.
    const auto interstitials = engine.ads().history().requests(platform::AdRequest::Interstitial);
    EXPECT_EQ(allocationsOver(engine, 500), 0u);
    // 500 frames add exactly 500 requests, one a frame on average. This pins the repetition and
    // shows that the failure code was running in the frames that allocated nothing.
    EXPECT_EQ(engine.ads().history().requests(platform::AdRequest::Interstitial), interstitials + 500);
}

}  // namespace
}  // namespace game
