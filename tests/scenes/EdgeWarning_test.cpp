// The warning before open water, on the real race scene: a jet ski driven straight at the sea
// lane's edge sees the sign and hears the sound about a second before open water ends the run;
// one driven at a forest bank is stopped by the bank and warned of nothing; racing along the
// lane warns of nothing.
#include "game/race/EdgeWarning.h"

#include <gtest/gtest.h>

#include <string>

#include "game/progress/Keys.h"
#include "game/race/Level_Manager.h"
#include "game/race/RaceReport.h"
#include "platform/engine/Engine.h"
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

}  // namespace
}  // namespace scenes
