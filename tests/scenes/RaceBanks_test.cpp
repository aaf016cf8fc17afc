// Banks and cave walls are solid: a jet ski driven into one bumps off, slows down and races on.
// Only open water ends the run: beyond a bank, or past the sea lane's edge.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "app/RaceWatch.h"
#include "game/platform/engine/Engine.h"
#include "game/platform/physics/RigidBody.h"
#include "game/platform/widgets/Button.h"
#include "game/platform/widgets/Slider.h"
#include "game/progress/Keys.h"
#include "game/race/JetSky_Colliders.h"
#include "scenes/CourseGeometry.h"
#include "scenes/RaceScene.h"
#include "scenes/SceneIndex.h"
#include "scenes/SceneMath.h"

namespace scenes {
namespace {

struct Case {
    const char* name;
    int level;
    float outside;  // where the jet ski starts, metres beyond the lane's right edge (negative: inside)
    bool fails;
};

TEST(RaceBanks, OnlyOpenWaterEndsTheRun) {
    const Case cases[] = {
        {"forest bank", 1, -4.0f, false},
        {"cave wall", 11, -4.0f, false},
        {"sea edge", 21, -4.0f, true},
        {"water behind the forest bank", 1, kWallThickness + 1.5f, true},
        {"water behind the cave wall", 11, kWallThickness + 1.5f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::Engine engine;
        registerGameScenes(engine);
        engine.store().setInt(game::keys::kLevels, c.level);
        engine.loadSceneNow(kRaceScene);
        engine.step(1.0f / 60.0f);
        app::RaceWatch watch(engine, c.level);
        const auto course = loadCourse(courseFilePath(c.level), nullptr);
        ASSERT_TRUE(course);

        // Halfway along the lane, heading 50 degrees off the lane toward its right bank at speed.
        const LaneFrame frame = laneFrameAt(*course, laneLength(*course) * 0.5f);
        const float heading = frame.heading + 50.0f;
        platform::SceneObject& jetSki = *engine.scene().find("JetSki0");
        jetSki.transform().setPosition(frame.position + headingRight(frame.heading) * (frame.halfWidth + c.outside));
        jetSki.transform().setRotation(headingRotation(heading));
        auto& body = *jetSki.getComponent<platform::RigidBody>();
        body.velocity = headingDirection(heading) * 15.0f;
        engine.scene().find(kThrottlePad)->getComponent<platform::Button>()->setHeld(true);

        float slowest = 15.0f;
        for (int step = 0; step < 90 && watch.result() == app::RaceResult::Running; ++step) {
            engine.step(1.0f / 60.0f);
            slowest = std::min(slowest, glm::length(body.velocity));
        }
        ASSERT_EQ(watch.result(), c.fails ? app::RaceResult::Failed : app::RaceResult::Running);
        EXPECT_EQ(jetSki.getComponent<game::JetSky_Colliders>()->sliderhealth->value(),
                  100.0f);  // no damage either way
        if (c.fails) continue;
        EXPECT_EQ(engine.time().timeScale(), 1.0f);
        EXPECT_TRUE(insideLane(*course, jetSki.transform().position()));
        EXPECT_LT(slowest, 10.0f);  // the bump took speed off
    }
}

}  // namespace
}  // namespace scenes
