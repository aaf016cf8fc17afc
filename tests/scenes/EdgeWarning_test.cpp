// The warning before open water, on the real race scene: a jet ski driven straight at the sea
// lane's edge sees the sign and hears the sound about a second before open water ends the run;
// one driven at a forest bank is stopped by the bank and warned of nothing; racing along the
// lane warns of nothing. On a bare world, a box the path meets only at the far end of the
// look-ahead is still found.
#include "game/race/EdgeWarning.h"

#include <gtest/gtest.h>

#include <numbers>
#include <string>

#include "game/progress/Keys.h"
#include "game/race/Level_Manager.h"
#include "game/race/RaceReport.h"
#include "game/race/RaceScene.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "platform/widgets/Button.h"
#include "scenes/CourseCache.h"
#include "scenes/CourseGeometry.h"
#include "scenes/RaceScene.h"
#include "scenes/SceneIndex.h"
#include "scenes/SceneMath.h"

namespace scenes {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

class EdgeWarningTest : public ::testing::Test {
protected:
    void SetUp() override { game::Level_Manager::Timecheck = true; }
    void TearDown() override { game::Level_Manager::Timecheck = false; }

    void startRace(int level) {
        registerGameScenes(engine);
        engine.store().setInt(game::keys::kLevels, level);
        engine.loadSceneNow(kRaceScene);
        engine.step(kFrame);
        jetSki = engine.scene().find("JetSki0");
        report = engine.scene().find("GameManager")->getComponent<game::RaceReport>();
    }
    // The jet ski stands on the centre line `along` metres down the lane, turned `turn` degrees
    // off it, at full throttle.
    void aim(int level, float along, float turn) {
        const CourseDef& course = *shippedCourse(level, nullptr);
        const LaneFrame frame = laneFrameAt(course, along);
        jetSki->transform().setPosition(frame.position);
        jetSki->transform().setRotation(headingRotation(frame.heading + turn));
        jetSki->getComponent<platform::RigidBody>()->velocity = glm::vec3(0.0f);
        engine.scene().find(kThrottlePad)->getComponent<platform::Button>()->setHeld(true);
    }
    bool signShown() { return engine.scene().find("EdgeWarning")->activeInHierarchy(); }
    std::size_t warnings() { return engine.audio().playCount("warning"); }

    platform::Engine engine;
    platform::SceneObject* jetSki = nullptr;
    game::RaceReport* report = nullptr;
};

TEST_F(EdgeWarningTest, SeaEdgeIsSignalledAndHeardAboutASecondBeforeOpenWater) {
    for (const float turn : {75.0f, -75.0f, 40.0f}) {
        SCOPED_TRACE(turn);
        startRace(21);
        aim(21, 60.0f, turn);
        const std::size_t before = warnings();
        int warnedAt = -1;
        int frame = 0;
        for (; frame < 60 * 20 && !report->failed(); ++frame) {
            engine.step(kFrame);
            if (warnedAt < 0 && signShown()) {
                warnedAt = frame;
                EXPECT_EQ(warnings(), before + 1) << "the sound comes with the sign";
            }
        }
        ASSERT_TRUE(report->failed());
        EXPECT_EQ(report->failure(), game::RaceReport::Failure::OpenWater);  // contact still ends the run
        ASSERT_GE(warnedAt, 0) << "no warning before open water";
        const float lead = static_cast<float>(frame - warnedAt) * kFrame;
        EXPECT_GT(lead, 0.6f * game::EdgeWarning::kLookAheadSeconds);
        EXPECT_LT(lead, 1.6f * game::EdgeWarning::kLookAheadSeconds);
        EXPECT_EQ(warnings(), before + 1);
        engine.step(kFrame);
        EXPECT_FALSE(signShown()) << "the fail panel says the rest";
    }
}

TEST_F(EdgeWarningTest, NothingIsSignalledWhereABankStopsTheJetSkiOrAlongTheLane) {
    struct Case {
        const char* what;
        int level;
        float turn;
    };
    for (const Case& c : {Case{"at a forest bank", 1, 80.0f}, Case{"at a cave wall", 11, -80.0f},
                          Case{"along the sea lane", 21, 0.0f}}) {
        SCOPED_TRACE(c.what);
        startRace(c.level);
        aim(c.level, 30.0f, c.turn);
        const std::size_t before = warnings();
        const CourseDef& course = *shippedCourse(c.level, nullptr);
        bool touched = false;
        for (int frame = 0; frame < 60 * 3 && !report->failed(); ++frame) {
            engine.step(kFrame);
            EXPECT_FALSE(signShown()) << "frame " << frame;
            touched = touched || jetSki->getComponent<platform::RigidBody>()->touchedSolid();
        }
        const LaneProjection at = projectOntoLane(course, jetSki->transform().position());
        if (c.turn == 0.0f) {
            EXPECT_GT(at.arcLength, 50.0f) << "it raced on down the lane";
        } else {
            EXPECT_TRUE(touched) << "it reached the bank";
        }
        EXPECT_FALSE(report->failed());
        EXPECT_EQ(warnings(), before);
    }
}

// A bare world: the path runs from the origin along +x at kSpeed, so in the look-ahead it
// crosses several grid cells, and each box lies where only the far end of it reaches.
TEST(EdgeWarningReach, WaterMetOnlyAtTheFarEndOfTheLookAheadIsFound) {
    using game::EdgeWarning;
    constexpr float kSpeed = 20.0f;
    constexpr float kHalf = 2.0f;  // half a box's side
    constexpr float kLate = 0.99f * EdgeWarning::kLookAheadSeconds;
    constexpr float kNone = -1.0f;
    const float reach = EdgeWarning::kHullReach;
    const float sqrt2 = std::numbers::sqrt2_v<float>;
    // Where a square box's centre stands for the bow to meet it after `seconds`: its near face,
    // or its near corner when turned by 45 degrees (the grown corner sits sqrt(2) times further).
    const auto squareOn = [&](float seconds, float grow) { return kSpeed * seconds + grow + kHalf; };
    const auto cornerOn = [&](float seconds) { return kSpeed * seconds + (kHalf + reach) * sqrt2; };
    struct Box {
        float x = 0.0f;
        float yaw = 0.0f;
        bool water = true;
    };
    struct Case {
        const char* what;
        std::vector<Box> boxes;
        bool shownSinceTheStep = false;
        float expected = kNone;
    };
    const Case cases[] = {
        {"square on, met late", {{squareOn(kLate, reach)}}, false, kLate},
        {"turned 45 degrees, its corner met late", {{cornerOn(kLate), 45.0f}}, false, kLate},
        {"shown since the last physics step", {{squareOn(kLate, reach)}}, true, kLate},
        {"beyond the look-ahead", {{squareOn(1.05f * EdgeWarning::kLookAheadSeconds, reach)}}},
        {"a rock met first, just before it",
         {{squareOn(kLate, reach)}, {squareOn(0.9f * kLate, 0.0f), 0.0f, false}},
         false,
         kNone},
        {"a rock turned 45 degrees met by its corner first",
         {{squareOn(kLate, reach)}, {kSpeed * 0.9f * kLate + kHalf * sqrt2, 45.0f, false}},
         false,
         kNone},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        platform::Engine engine;
        EdgeWarning* warning = nullptr;
        const auto place = [&c](platform::Scene& s) {
            for (const Box& box : c.boxes) {
                platform::SceneObject& object = s.create(box.water ? "Sea" : "Rock");
                if (box.water) object.setTag(std::string(game::kWaterTag));
                object.transform().localPosition = {box.x, 0.0f, 0.0f};
                object.transform().localRotation = platform::eulerDegrees({0.0f, box.yaw, 0.0f});
                auto& collider = object.addComponent<platform::Collider>();
                collider.isTrigger = box.water;
                collider.size = {2.0f * kHalf, 1.0f, 2.0f * kHalf};
            }
        };
        engine.buildScene([&](platform::Scene& s) {
            warning = &s.create("JetSki").addComponent<EdgeWarning>();
            if (!c.shownSinceTheStep) place(s);
        });
        engine.step(platform::Engine::kFixedStep);  // one physics step: the boxes are filed
        if (c.shownSinceTheStep) place(engine.scene());
        const float seconds = warning->secondsToOpenWater(glm::vec3(0.0f), {kSpeed, 0.0f, 0.0f});
        if (c.expected == kNone) {
            EXPECT_LT(seconds, 0.0f);
        } else {
            EXPECT_NEAR(seconds, c.expected, 1e-4f);
        }
    }
}

}  // namespace
}  // namespace scenes
