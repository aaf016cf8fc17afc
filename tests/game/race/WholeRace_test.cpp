// Level 1 driven end to end through the physics: the jet ski is steered by holding the
// on-screen pads its controller reads, passes the gates and a coin and enters the finish.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/progress/Keys.h"
#include "game/race/ChangeControl.h"
#include "game/race/Check_Points.h"
#include "game/race/Game_Play.h"
#include "game/race/JetSky_Colliders.h"
#include "game/race/LevelComplete.h"
#include "game/race/Level_Manager.h"
#include "game/race/rotate.h"
#include "game/race/star.h"
#include "platform/engine/Engine.h"
#include "platform/vehicle/ChaseCamera.h"
#include "platform/vehicle/JetSkiController.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Slider.h"
#include "platform/widgets/Text.h"
#include "tests/game/race/RaceTestScene.h"

namespace game {
namespace {

using platform::SceneObject;

// Simulated seconds per engine step, so step counts below turn into race time: 15 steps are 0.3 s,
// 190 are 3.8 s and 1500 are 30 s.
constexpr float kFrame = 0.02f;

platform::Collider& addTrigger(SceneObject& object, glm::vec3 size) {
    auto& volume = object.addComponent<platform::Collider>();
    volume.isTrigger = true;
    volume.size = size;
    return volume;
}

// Level 1's course: gate 1 down the lane, a coin just right of it, gate 2 (shown by gate 1)
// at `secondGateX`, and the finish.
struct LevelOneRace {
    // Borrowed pointers into the scene, filled in by the constructor's callback and usable only
    // while the engine and the object itself live. The run that passes gate 2 ends with that gate
    // gone from the scene, so `secondGate` is read only in the run that misses it.
    Level_Manager* manager = nullptr;
    LevelComplete* finish = nullptr;
    SceneObject* jetSki = nullptr;
    SceneObject* secondGate = nullptr;
    platform::Button* throttle = nullptr;
    platform::Button* left = nullptr;
    platform::Button* right = nullptr;

    LevelOneRace(platform::Engine& engine, float secondGateX) {
        // Stored before the scene is built, so that the level is already in place when the
        // components start.
        engine.store().setInt(keys::kLevels, 1);
        engine.buildScene([&](platform::Scene& s) {
            manager = &s.create("Level_Manager").addComponent<Level_Manager>();
            // The gates, the coin and the finish are children of this hidden object, so they take
            // no part until the course is shown. Nothing in this fixture shows it; the race
            // components have to.
            SceneObject& course = racetest::hiddenObject(s, "L1");
            manager->L1 = &course;
            manager->RL1 = &s.create("RL1");
            manager->RL1->transform().localPosition = {0.0f, 0.0f, 2.0f};
            manager->ForestEnvirnment = &racetest::hiddenObject(s, "Forest");
            manager->Level_Fail = &racetest::hiddenObject(s, "Level_Fail");
            manager->Time_Counter = &racetest::hiddenObject(s, "Time_Counter");
            manager->Timertext = &s.create("Timertext").addComponent<platform::Text>();
            manager->Tchk = &s.create("Tchk").addComponent<platform::Text>();
            manager->Rchk = &s.create("Rchk").addComponent<platform::Text>();
            platform::AudioSource& gateSound = racetest::sound(s, "checkpoint");

            SceneObject& firstGate = s.create("Gate1", &course);
            firstGate.transform().localPosition = {0.0f, 0.0f, 25.0f};
            addTrigger(firstGate, {8.0f, 4.0f, 1.0f});
            secondGate = &s.create("Gate2", &course);
            // Gate 2 can be met only after gate 1 has switched it on through `next1`, which is how
            // the missed-gate test tells "shown" from "passed".
            secondGate->setActive(false);
            secondGate->transform().localPosition = {secondGateX, 0.0f, 55.0f};
            addTrigger(*secondGate, {8.0f, 4.0f, 1.0f});
            auto& firstCheck = firstGate.addComponent<Check_Points>();
            firstCheck.next1 = secondGate;
            firstCheck.chack_point = &gateSound;
            auto& secondCheck = secondGate->addComponent<Check_Points>();
            secondCheck.next1 = &racetest::hiddenObject(s, "FinishFlag");
            secondCheck.chack_point = &gateSound;

            SceneObject& coin = s.create("Coin", &course);
            coin.transform().localPosition = {2.5f, 0.0f, 40.0f};
            addTrigger(coin, {1.0f, 1.0f, 1.0f}).shape = platform::Collider::Shape::Sphere;
            coin.addComponent<star>().Star = &racetest::sound(s, "coin");
            // 90 degrees times speed 1 is a quarter turn a second, so the coin has a live spin
            // routine at the moment the pickup removes it.
            auto& spin = coin.addComponent<rotate>();
            spin.RotateAxis = {0.0f, 90.0f, 0.0f};
            spin.Speed = 1.0f;

            SceneObject& finishLine = s.create("Finish", &course);
            finishLine.transform().localPosition = {0.0f, 0.0f, 80.0f};
            addTrigger(finishLine, {12.0f, 4.0f, 2.0f});
            finish = &finishLine.addComponent<LevelComplete>();
            finish->complete = &racetest::hiddenObject(s, "complete");
            finish->particals = &racetest::hiddenObject(s, "particals");
            finish->completesound = &racetest::sound(s, "fanfare");

            SceneObject& pads = s.create("Controls");
            left = &s.create("Left", &pads).addComponent<platform::Button>();
            right = &s.create("Right", &pads).addComponent<platform::Button>();
            throttle = &s.create("Throttle", &pads).addComponent<platform::Button>();

            // Built by hand rather than with racetest::jetSkis, because it also needs a collider
            // to enter the triggers, a controller and the damage component. The "Player" tag is
            // what lets it collect the coin.
            jetSki = &racetest::hiddenObject(s, "JetSki0");
            jetSki->setTag("Player");
            jetSki->addComponent<platform::RigidBody>();
            jetSki->addComponent<platform::Collider>().size = {1.0f, 1.0f, 2.5f};
            auto& drive = jetSki->addComponent<platform::JetSkiController>();
            // The controller reads these three buttons, so holding them is the only input the
            // tests give; nothing moves the body directly.
            drive.left = left;
            drive.right = right;
            drive.throttle = throttle;
            auto& damage = jetSki->addComponent<JetSky_Colliders>();
            damage.Fail_panel = &racetest::hiddenObject(s, "Fail_panel");
            damage.Warning = &racetest::hiddenObject(s, "Warning");
            damage.sliderhealth = &s.create("Health").addComponent<platform::Slider>();
            damage.sliderhealth->maxValue = 100.0f;

            // The manager, the finish and Game_Play each keep a list of their own, and all three
            // must name the same jet ski.
            manager->Vichale = {jetSki};
            finish->Vichale = {jetSki};
            auto& camera = s.create("CarCamera").addComponent<platform::ChaseCamera>();
            auto& gamePlay = s.create("Game_Play").addComponent<Game_Play>();
            gamePlay.Vichale = {jetSki};
            gamePlay._carCamera = &camera.sceneObject();
            s.create("Steering").addComponent<ChangeControl>();
        });
    }

    // Full throttle, and the steering pad held toward the next waypoint until it is behind.
    void driveToward(std::vector<glm::vec2>& waypoints) {
        // The throttle is never released, not even after the finish, so a jet ski that stands
        // still later has been stopped by the race itself. Waypoints are (x, z) pairs, so their
        // `y` is a z. One is dropped when less than 1 unit ahead: the one at z = 25 goes once the
        // jet ski is past z = 24. The caller's list is shortened, which carries progress from
        // frame to frame.
        throttle->setHeld(true);
        const glm::vec3 p = jetSki->transform().position();
        while (!waypoints.empty() && waypoints.front().y < p.z + 1.0f) waypoints.erase(waypoints.begin());
        // With no waypoint left there is no front() to read, and the steering pads stay as the
        // last frame left them.
        if (waypoints.empty()) return;
        const glm::vec3 toward = glm::vec3(waypoints.front().x, 0.0f, waypoints.front().y) - p;
        // The sine of the angle between heading and waypoint, positive to the right. Heading
        // straight down the lane, a point 15 ahead and 2.5 to the right gives 2.5 / 15.2 = 0.16,
        // so the right pad is held. The waypoint kept is at least 1 unit ahead in z, so the vector
        // normalized here is never zero.
        const float lateral = glm::dot(glm::normalize(toward), jetSki->transform().right());
        // Within 0.03 either way, about 1.7 degrees, both pads are let go, which keeps the jet ski
        // from swinging from side to side.
        right->setHeld(lateral > 0.03f);
        left->setHeld(lateral < -0.03f);
    }

    // Drives until the finish has been entered (its unlock value is stored); false on a timeout.
    bool driveToTheFinish(platform::Engine& engine, std::vector<glm::vec2> waypoints) {
        // The limit is 30 s of race time. The pads are set before each step so that this step
        // already acts on them, and the return comes in the very frame that stores the unlock, so
        // the tests can look at the race just as the finish was entered.
        for (int frame = 0; frame < 1500; ++frame) {
            driveToward(waypoints);
            engine.step(kFrame);
            if (engine.store().getInt(keys::kUnlock) == 1) return true;
        }
        return false;
    }
};

// Looks at the race at four moments: on entering the finish, 3.8 s later just before the reward,
// 0.3 s after that when it has been paid and the game is frozen, and one more second on to show
// that nothing moves or pays again.
TEST(WholeRaceTest, AllGatesPassedPaysTheCoinAndTheRewardAndFreezesTheRace) {
    platform::Engine engine;
    LevelOneRace race(engine, 0.0f);
    ASSERT_TRUE(race.driveToTheFinish(engine, {{0.0f, 25.0f}, {2.5f, 40.0f}, {0.0f, 55.0f}, {0.0f, 80.0f}}));

    // 0 stands for a clean run here; the run that misses a gate ends with 1. Only the coin has
    // been paid so far, as the reward waits for the celebration to end.
    EXPECT_EQ(engine.store().getInt(keys::kChk), 0);
    EXPECT_EQ(engine.store().getInt(keys::kCoinBalance), star::kCoinValue);
    EXPECT_EQ(engine.scene().find("Gate1"), nullptr);
    EXPECT_EQ(engine.scene().find("Gate2"), nullptr);
    EXPECT_EQ(engine.scene().find("Coin"), nullptr);
    EXPECT_TRUE(engine.scene().find("FinishFlag")->activeSelf());
    EXPECT_TRUE(race.finish->particals->activeSelf());
    EXPECT_TRUE(race.jetSki->getComponent<platform::RigidBody>()->isKinematic);
    const glm::vec3 stoppedAt = race.jetSki->transform().position();

    for (int i = 0; i < 190; ++i) engine.step(kFrame);  // 3.8 s of the celebration
    EXPECT_EQ(engine.store().getInt(keys::kCoinBalance), star::kCoinValue);
    EXPECT_FALSE(race.finish->complete->activeSelf());
    EXPECT_EQ(engine.time().timeScale(), 1.0f);
    // Exact equality is meant: the body is kinematic, so not even a small drift is allowed.
    EXPECT_EQ(race.jetSki->transform().position(), stoppedAt) << "the throttle is still held";

    constexpr int kPaid = star::kCoinValue + LevelComplete::kCompletionReward;
    // Together with the 190 steps before, this makes 4.1 s, so the reward, the silence and the
    // freeze must all come between 3.8 and 4.1 s after the finish.
    for (int i = 0; i < 15; ++i) engine.step(kFrame);
    EXPECT_EQ(engine.store().getInt(keys::kCoinBalance), kPaid);
    EXPECT_EQ(engine.time().timeScale(), 0.0f);
    EXPECT_EQ(engine.audio().volume(), 0.0f);
    EXPECT_TRUE(race.finish->complete->activeSelf());
    EXPECT_FALSE(race.manager->Level_Fail->activeSelf());
    EXPECT_FALSE(engine.scene().find("Fail_panel")->activeSelf());

    const float clock = race.manager->time;
    EXPECT_LT(clock, 45.0f);
    // The engine still gets a further second of steps, but at time scale 0 none of it may reach
    // the race clock or pay the reward a second time.
    for (int i = 0; i < 50; ++i) engine.step(kFrame);
    EXPECT_EQ(race.manager->time, clock) << "the frozen game stops the clock";
    EXPECT_EQ(engine.store().getInt(keys::kCoinBalance), kPaid);
}

TEST(WholeRaceTest, MissedGatePaysOnlyTheCoinButStillUnlocks) {
    platform::Engine engine;
    LevelOneRace race(engine, 15.0f);  // gate 2 stands off the line the jet ski drives
    // From the coin at x = 2.5 the line runs straight to the finish and crosses z = 55 at about x
    // = 1.6, well clear of the 8 wide gate centred on x = 15.
    ASSERT_TRUE(race.driveToTheFinish(engine, {{0.0f, 25.0f}, {2.5f, 40.0f}, {0.0f, 80.0f}}));

    EXPECT_EQ(engine.store().getInt(keys::kChk), 1);
    EXPECT_EQ(engine.store().getInt(keys::kUnlock), 1);
    EXPECT_TRUE(race.secondGate->activeSelf()) << "shown by gate 1, never passed";
    EXPECT_EQ(engine.ads().history().requests(platform::AdRequest::Interstitial), 1u);

    // 6 s, well past the 4.1 s by which the clean run had been paid and frozen, so a late reward
    // would show up here.
    for (int i = 0; i < 300; ++i) engine.step(kFrame);
    EXPECT_EQ(engine.store().getInt(keys::kCoinBalance), star::kCoinValue);
    EXPECT_FALSE(race.finish->particals->activeSelf());
    EXPECT_FALSE(race.finish->complete->activeSelf());
    EXPECT_EQ(engine.time().timeScale(), 1.0f);
    EXPECT_EQ(race.manager->Rchk->text(), "1");
}

}  // namespace
}  // namespace game
