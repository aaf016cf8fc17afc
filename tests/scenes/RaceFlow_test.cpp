// The race as the player meets it, on the real menu and race scenes: every way a race ends,
// and every way out of it, with button clicks delivered between engine steps exactly as the
// window delivers them.
#include <gtest/gtest.h>

#include <algorithm>
#include <glm/geometric.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/progress/Keys.h"
#include "game/race/BestRunKeeper.h"
#include "game/race/CameraShake.h"
#include "game/race/Check_Points.h"
#include "game/race/Game_Play.h"
#include "game/race/JetSky_Colliders.h"
#include "game/race/LevelComplete.h"
#include "game/race/Level_Manager.h"
#include "game/race/RaceScene.h"
#include "game/race/star.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Text.h"
#include "scenes/SceneIndex.h"

namespace scenes {
namespace {

using platform::SceneObject;

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kLevel = 1;

template <class T>
T* findComponent(platform::Scene& scene) {
    for (const auto& object : scene.objects()) {
        if (auto* found = object->getComponent<T>(); found && object->activeInHierarchy()) return found;
    }
    return nullptr;
}

template <class T>
std::vector<T*> components(platform::Scene& scene) {
    std::vector<T*> found;
    for (const auto& object : scene.objects()) {
        if (auto* component = object->getComponent<T>(); component && object->activeInHierarchy()) {
            found.push_back(component);
        }
    }
    return found;
}

platform::Collider* colliderTagged(platform::Scene& scene, std::string_view tag) {
    for (const auto& object : scene.objects()) {
        if (!object->compareTag(tag)) continue;
        if (auto* collider = object->getComponent<platform::Collider>()) return collider;
    }
    return nullptr;
}

// Overwrites the stack below the caller, where the frames of the scene builder were: a button
// that kept a reference into them reads garbage instead of what happened to be left there.
[[gnu::noinline]] void scribbleOverTheStack() {
    volatile unsigned char junk[64 * 1024];
    for (auto& byte : junk) byte = 0xA5;
}

class RaceFlowTest : public ::testing::Test {
public:  // the table of endings takes the address of its steps
    void SetUp() override {
        game::Game_Play::N = 0;
        game::Level_Manager::Timecheck = true;  // no low-time warning in the way
        registerGameScenes(engine);
        engine.store().setInt(game::keys::kLevels, kLevel);
        engine.loadSceneNow(kRaceScene);
        frames(3);
    }
    void TearDown() override {
        game::Game_Play::N = 0;
        game::Level_Manager::Timecheck = false;
    }

    void frames(int count) {
        for (int i = 0; i < count; ++i) engine.step(kFrame);
    }
    void seconds(float s) { frames(static_cast<int>(s / kFrame + 0.5f)); }

    // The window's click: the button on screen with this name, between two steps.
    void click(const std::string& name) {
        for (const auto& object : engine.scene().objects()) {
            if (object->name() != name || !object->activeInHierarchy()) continue;
            if (auto* button = object->getComponent<platform::Button>()) {
                button->click();
                return;
            }
        }
        FAIL() << name << " is not on screen";
    }
    bool shown(const std::string& name) {
        const SceneObject* object = engine.scene().find(name);
        return object && object->activeInHierarchy();
    }
    std::string text(const std::string& name) {
        const SceneObject* object = engine.scene().find(name);
        const auto* label = object ? object->getComponent<platform::Text>() : nullptr;
        return label ? label->text() : "<no label " + name + ">";
    }

    game::Level_Manager& manager() { return *findComponent<game::Level_Manager>(engine.scene()); }
    game::LevelComplete& finish() { return *manager().course(kLevel)->getComponentInChildren<game::LevelComplete>(); }
    game::JetSky_Colliders& jetSki() { return *findComponent<game::JetSky_Colliders>(engine.scene()); }
    platform::Collider& player() { return *colliderTagged(engine.scene(), game::kPlayerTag); }
    platform::Collider& tagged(std::string_view tag) { return *colliderTagged(engine.scene(), tag); }
    game::Check_Points& lastGate() {
        const SceneObject* arch = finish().sceneObject().children().front();
        for (const auto& object : engine.scene().objects()) {
            auto* gate = object->getComponent<game::Check_Points>();
            if (gate && (gate->next1 == arch || gate->next1 == &finish().sceneObject())) return *gate;
        }
        throw std::runtime_error("no gate reveals the finish");
    }

    void runOutOfTime() {
        manager().time = 0.05f;
        frames(10);
    }
    void wreck() {
        for (int hit = 0; hit < 4; ++hit) jetSki().onTriggerEnter(tagged(game::kObstacleTag));
        frames(10);
    }
    void leaveTheLane() {
        jetSki().onTriggerEnter(tagged(game::kWaterTag));
        frames(10);
    }
    void complete() {
        engine.store().setInt(game::keys::kChk, 0);
        finish().onTriggerEnter(player());
        seconds(4.5f);
    }

    platform::Engine engine;
};

TEST_F(RaceFlowTest, EveryFrozenPanelLeadsBackIntoAPlayableGame) {
    struct Case {
        const char* name;
        void (RaceFlowTest::*end)();
        const char* panel;
        const char* button;
        int scene;
    };
    const Case cases[] = {
        {"time up, Home", &RaceFlowTest::runOutOfTime, "Level_Fail", "Home", kMenuScene},
        {"time up, Restart", &RaceFlowTest::runOutOfTime, "Level_Fail", "Restart", kRaceScene},
        {"wrecked, Home", &RaceFlowTest::wreck, "Fail_panel", "Home", kMenuScene},
        {"wrecked, Restart", &RaceFlowTest::wreck, "Fail_panel", "Restart", kRaceScene},
        {"open water, Home", &RaceFlowTest::leaveTheLane, "Fail_panel", "Home", kMenuScene},
        {"open water, Restart", &RaceFlowTest::leaveTheLane, "Fail_panel", "Restart", kRaceScene},
        {"complete, Home", &RaceFlowTest::complete, "complete", "Home", kMenuScene},
        {"complete, Restart", &RaceFlowTest::complete, "complete", "Restart", kRaceScene},
        {"complete, Next", &RaceFlowTest::complete, "complete", "Next", kMenuScene},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine.loadSceneNow(kRaceScene);
        frames(3);
        (this->*c.end)();
        ASSERT_TRUE(shown(c.panel));
        EXPECT_LT(engine.time().timeScale(), 0.001f);
        EXPECT_EQ(engine.audio().volume(), 0.0f);

        click(c.button);
        frames(2);
        ASSERT_EQ(engine.activeSceneIndex(), c.scene);
        EXPECT_EQ(engine.time().timeScale(), 1.0f);
        EXPECT_EQ(engine.audio().volume(), 1.0f);
        if (c.scene == kRaceScene) {
            const float before = manager().time;
            seconds(1.0f);
            EXPECT_NEAR(manager().time, before - 1.0f, 0.05f) << "the new race's clock runs";
            continue;
        }
        // The menu starts a race again: through the lists, or straight from the list "Next" opens.
        if (!shown("Forest_Level_Selection")) {
            click("PlayButton");
            seconds(0.1f);
            click("SelectButton");
            click("ForestMode");
        }
        click("Level1");
        seconds(0.6f);
        EXPECT_EQ(engine.activeSceneIndex(), kRaceScene);
        game::Game_Play::N = 0;
    }
}

// Home or Next after a race opens that environment's level list and no other, also after
// races in other environments earlier in the run; Back then climbs one level per press.
TEST_F(RaceFlowTest, BackFromARaceLandsOnTheListOfItsEnvironmentAlone) {
    const char* lists[] = {"Forest_Level_Selection", "Cave_Level_Selection", "Sea_Level_Selection"};
    struct Case {
        int level;
        void (RaceFlowTest::*end)();
        const char* button;
        int list;
    };
    const Case cases[] = {
        {1, &RaceFlowTest::complete, "Next", 0},     {11, &RaceFlowTest::complete, "Home", 1},
        {24, &RaceFlowTest::wreck, "Home", 2},       {21, &RaceFlowTest::complete, "Next", 2},
        {3, &RaceFlowTest::leaveTheLane, "Home", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << ", " << c.button);
        engine.store().setInt(game::keys::kLevels, c.level);
        engine.loadSceneNow(kRaceScene);
        frames(3);
        if (c.end == &RaceFlowTest::complete) {
            engine.store().setInt(game::keys::kChk, 0);
            manager().course(c.level)->getComponentInChildren<game::LevelComplete>()->onTriggerEnter(player());
            seconds(4.5f);
        } else {
            (this->*c.end)();
        }
        click(c.button);
        frames(2);
        ASSERT_EQ(engine.activeSceneIndex(), kMenuScene);
        for (int k = 0; k < 3; ++k) EXPECT_EQ(shown(lists[k]), k == c.list) << lists[k];
        EXPECT_FALSE(shown("Main_Penal"));
    }
    click(std::string(lists[0]) + "Back");
    frames(2);
    EXPECT_TRUE(shown("mode_Selection"));
    EXPECT_FALSE(shown(lists[0]));
    EXPECT_FALSE(shown("Main_Penal"));
    click("ModeBack");
    frames(2);
    EXPECT_TRUE(shown("Main_Penal"));
    EXPECT_FALSE(shown("mode_Selection"));
}

TEST_F(RaceFlowTest, PauseStopsTheClockAndResumeLetsItRun) {
    seconds(1.0f);
    const float before = manager().time;
    click("Pause");
    seconds(5.0f);
    EXPECT_TRUE(shown("Pause_Penal"));
    EXPECT_EQ(manager().time, before);
    EXPECT_EQ(engine.time().timeScale(), 0.0f);
    click("Resume");
    seconds(1.0f);
    EXPECT_FALSE(shown("Pause_Penal"));
    EXPECT_EQ(engine.time().timeScale(), 1.0f);
    EXPECT_NEAR(manager().time, before - 1.0f, 0.05f);
}

// Two coins, so that the HUD and the panel add them up rather than show the last one.
TEST_F(RaceFlowTest, AFinishWithTwoSecondsLeftCompletesAndPays) {
    constexpr int kBalance = 1000;
    constexpr int kCoins = 2 * game::star::kCoinValue;
    engine.store().setInt(game::keys::kCoinBalance, kBalance);
    const std::vector<game::star*> coins = components<game::star>(engine.scene());
    ASSERT_GE(coins.size(), 2u);
    coins[0]->onTriggerEnter(player());
    EXPECT_EQ(text("RaceCoinsText"), std::to_string(game::star::kCoinValue));
    frames(1);
    coins[1]->onTriggerEnter(player());
    EXPECT_EQ(text("RaceCoinsText"), std::to_string(kCoins));
    manager().time = 2.0f;
    complete();
    EXPECT_TRUE(shown("complete"));
    EXPECT_FALSE(shown("Level_Fail"));
    EXPECT_EQ(manager().time, 2.0f);  // the clock stood still from the finish on
    const int total = kBalance + kCoins + game::LevelComplete::kCompletionReward;
    EXPECT_EQ(engine.store().getInt(game::keys::kCoinBalance), total);
    EXPECT_EQ(text("RaceCoinsValue"), "+" + std::to_string(kCoins));
    EXPECT_EQ(text("RewardValue"), "+" + std::to_string(game::LevelComplete::kCompletionReward));
    EXPECT_EQ(text("TimeLeftValue"), "2 s");
    EXPECT_EQ(text("TotalCoinsValue"), std::to_string(total));
}

// Only a finish with every gate passed stops the clock: with one missed, the countdown goes on
// in the finish and runs out as anywhere else.
TEST_F(RaceFlowTest, AFinishWithAGateMissedLeavesTheClockRunningToATimeOut) {
    engine.store().setInt(game::keys::kCoinBalance, 500);
    engine.store().setInt(game::keys::kChk, 1);
    manager().time = 2.0f;
    finish().onTriggerEnter(player());
    seconds(1.0f);
    EXPECT_NEAR(manager().time, 1.0f, 0.05f);
    seconds(1.5f);
    EXPECT_TRUE(shown("Level_Fail"));
    EXPECT_FALSE(shown("complete"));
    EXPECT_FALSE(shown("particals"));
    EXPECT_EQ(engine.store().getInt(game::keys::kCoinBalance), 500);
    EXPECT_EQ(engine.store().getInt(game::keys::kUnlock), kLevel);  // reaching the finish still opens the next
}

// The jet ski driven into the finish through the physics: the level's best run, and so its ghost,
// comes only from a finish with every gate passed.
TEST_F(RaceFlowTest, OnlyAFinishWithEveryGatePassedBecomesTheLevelsBestRun) {
    for (const int gatesLeft : {1, 0}) {
        SCOPED_TRACE("gates left " + std::to_string(gatesLeft));
        engine.loadSceneNow(kRaceScene);
        frames(3);
        seconds(1.0f);
        engine.store().setInt(game::keys::kChk, gatesLeft);
        player().transform().setPosition(finish().transform().position());
        seconds(1.0f);
        const platform::BestRun* best = engine.bests().best(kLevel);
        if (gatesLeft > 0) {
            EXPECT_EQ(best, nullptr);
            EXPECT_EQ(text("RunTimeValue"), "-");
        } else {
            ASSERT_NE(best, nullptr);
            EXPECT_NEAR(best->millis, 1000, 100);  // the second of racing before the jet ski was moved
            EXPECT_EQ(text("RunTimeValue"), game::BestRunKeeper::formatSeconds(best->millis));
        }
    }
}

TEST_F(RaceFlowTest, TheFinishStartsWithTheSceneAndOnlyItsArchWaitsForTheLastGate) {
    EXPECT_TRUE(finish().started());
    SceneObject& arch = *finish().sceneObject().children().front();
    EXPECT_FALSE(arch.activeSelf());
    engine.store().setInt(game::keys::kChk, 1);
    lastGate().onTriggerEnter(player());
    EXPECT_TRUE(arch.activeInHierarchy());
}

// A finish entered after a failure still opens the next level and asks for the advert; only
// the reward and the completion panel are withheld.
TEST_F(RaceFlowTest, WaterAndTheLastGateInOneStepStaysFailedAndPaysNothing) {
    constexpr int kBalance = 500;
    engine.store().setInt(game::keys::kCoinBalance, kBalance);
    engine.store().setInt(game::keys::kChk, 1);
    jetSki().onTriggerEnter(tagged(game::kWaterTag));
    lastGate().onTriggerEnter(player());
    frames(2);
    const std::uint64_t interstitials = engine.ads().history().requests(platform::AdRequest::Interstitial);
    finish().onTriggerEnter(player());  // even if the jet ski were to reach the finish now
    EXPECT_EQ(engine.store().getInt(game::keys::kUnlock), kLevel);
    engine.time().setTimeScale(1.0f);  // let the celebration's wait run out, as it would after a time-up
    seconds(game::LevelComplete::kCelebrationSeconds + 1.0f);
    EXPECT_EQ(engine.ads().history().requests(platform::AdRequest::Interstitial), interstitials + 1);
    EXPECT_TRUE(shown("Fail_panel"));
    EXPECT_FALSE(shown("complete"));
    EXPECT_EQ(engine.store().getInt(game::keys::kCoinBalance), kBalance);
}

// The same through the physics: the jet ski enters the last gate and open water in one step.
TEST_F(RaceFlowTest, WaterAndTheLastGateInOnePhysicsStepStaysFailed) {
    engine.store().setInt(game::keys::kCoinBalance, 500);
    engine.store().setInt(game::keys::kChk, 1);
    game::Check_Points& gate = lastGate();
    gate.sceneObject().setActive(true);
    const glm::vec3 at = gate.transform().position();
    tagged(game::kWaterTag).transform().setPosition(at);
    player().transform().setPosition(at);
    seconds(6.0f);
    EXPECT_EQ(engine.store().getInt(game::keys::kChk), 0);
    EXPECT_TRUE(finish().sceneObject().children().front()->activeInHierarchy());
    EXPECT_TRUE(shown("Fail_panel"));
    EXPECT_FALSE(shown("complete"));
    EXPECT_EQ(engine.time().timeScale(), 0.0f);
    EXPECT_EQ(engine.store().getInt(game::keys::kCoinBalance), 500);
}

TEST_F(RaceFlowTest, TheFailPanelSaysWhyAndEveryHazardIsHeard) {
    struct Case {
        const char* name;
        void (RaceFlowTest::*end)();
        const char* panel;
        const char* title;
        const char* reason;
        std::size_t hits, splashes;
    };
    const Case cases[] = {
        {"time up", &RaceFlowTest::runOutOfTime, "Level_Fail", "TIME IS UP!", "The clock ran out before the finish.", 0,
         0},
        {"wrecked", &RaceFlowTest::wreck, "Fail_panel", "WRECKED!", "Your jet ski took its fourth hit.", 4, 0},
        {"open water", &RaceFlowTest::leaveTheLane, "Fail_panel", "OUT OF THE LANE!",
         "You left the lane into open water.", 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine.audio().setVolume(1.0f);  // as "Restart" leaves it
        engine.loadSceneNow(kRaceScene);
        frames(3);
        const platform::Audio& audio = engine.audio();
        const std::size_t hits = audio.playCount("hit");
        const std::size_t splashes = audio.playCount("splash");
        const std::size_t fails = audio.playCount("fail");
        (this->*c.end)();
        frames(30);  // a time-out repeats its failure every frame: the sound plays once
        ASSERT_TRUE(shown(c.panel));
        EXPECT_EQ(text(std::string(c.panel) + "Title"), c.title);
        EXPECT_EQ(text(std::string(c.panel) + "Reason"), c.reason);
        EXPECT_EQ(audio.playCount("hit") - hits, c.hits);
        EXPECT_EQ(audio.playCount("splash") - splashes, c.splashes);
        EXPECT_EQ(audio.playCount("fail") - fails, 1u);
        // The sounds of the failure were asked for before it silenced the game, so they are heard.
        for (const platform::SoundPlay& sound : audio.history()) {
            if (sound.frame + 40 < engine.time().frameCount()) continue;
            if (sound.clip == "fail" || sound.clip == "splash") {
                EXPECT_EQ(sound.volume, 1.0f) << sound.clip;
            }
        }
    }
}

TEST_F(RaceFlowTest, TheSignAfterAHitSaysHowManyMoreHitsWreckTheJetSki) {
    const char* words[] = {"HIT! 3 MORE WRECK YOU", "HIT! 2 MORE WRECK YOU", "HIT! ONE MORE WRECKS YOU", "WRECKED!"};
    for (const char* expected : words) {
        jetSki().onTriggerEnter(tagged(game::kObstacleTag));
        EXPECT_TRUE(shown("WarningText"));
        EXPECT_EQ(text("WarningText"), expected);
        seconds(1.5f);  // the sign has gone again (it stays up once the wreck freezes the game)
    }
    jetSki().onTriggerEnter(tagged(game::kObstacleTag));  // a fifth hit fails the run again
    EXPECT_EQ(text("WarningText"), "WRECKED!");
}

// The steering button once clicked through a reference to the builder's own stack, so pressing
// it on a panel could take the game down.
TEST_F(RaceFlowTest, TheSteeringButtonWorksLongAfterTheSceneWasBuilt) {
    const std::size_t clicks = engine.audio().playCount("click");
    scribbleOverTheStack();
    click("SteeringMode");
    EXPECT_TRUE(engine.vehicleKit().tiltSteering());
    EXPECT_EQ(engine.audio().playCount("click"), clicks + 1);
    wreck();
    click("Home");
    frames(2);
    EXPECT_EQ(engine.activeSceneIndex(), kMenuScene);
}

// The hit that wrecks the jet ski freezes the game, so the chase camera stands still: the
// shake must move the view and then give back exactly the chase camera's own place.
TEST_F(RaceFlowTest, AHitShakesTheCameraBrieflyAndLeavesTheChaseWhereItWas) {
    game::CameraShake& shake = *findComponent<game::CameraShake>(engine.scene());
    for (int hit = 0; hit < 3; ++hit) jetSki().onTriggerEnter(tagged(game::kObstacleTag));
    seconds(1.0f);
    EXPECT_FALSE(shake.shaking());
    jetSki().onTriggerEnter(tagged(game::kObstacleTag));  // the fourth: frozen from here on
    frames(1);
    const glm::vec3 rest = shake.transform().localPosition - shake.offset();
    float furthest = 0.0f;
    for (int frame = 0; frame < 30; ++frame) {
        furthest = std::max(furthest, glm::length(shake.offset()));
        frames(1);
    }
    EXPECT_GT(furthest, 0.05f);
    EXPECT_FALSE(shake.shaking());
    EXPECT_LT(glm::length(shake.transform().localPosition - rest), 1e-4f);
}

}  // namespace
}  // namespace scenes
