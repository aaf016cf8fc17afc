// Banks and cave walls are solid: a jet ski driven into one bumps off, slows down and races on.
// Only open water ends the run: beyond a bank, or past the sea lane's edge.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <memory>
#include <optional>
#include <string>

#include "app/RaceWatch.h"
#include "game/progress/Keys.h"
#include "game/race/JetSky_Colliders.h"
#include "platform/engine/Engine.h"
#include "platform/physics/RigidBody.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/MeshRenderer.h"
#include "platform/widgets/Slider.h"
#include "scenes/CourseGeometry.h"
#include "scenes/RaceScene.h"
#include "scenes/SceneIndex.h"
#include "scenes/SceneMath.h"

namespace scenes {
namespace {

// A race of `level` whose jet ski has just been put `outside` metres beyond the lane's edge on
// one side (negative: inside), `arc` metres along the lane, heading `angle` degrees off the lane
// toward that side at `speed`, with the throttle held.
struct BankRun {
    platform::Engine engine;
    std::optional<CourseDef> course;
    std::unique_ptr<app::RaceWatch> watch;
    platform::SceneObject* jetSki = nullptr;

    BankRun(int level, int vehicle, float arc, float side, float outside, float angle, float speed) {
        registerGameScenes(engine);
        engine.store().setInt(game::keys::kLevels, level);
        engine.store().setInt(game::keys::kSelectedCar, vehicle);
        engine.loadSceneNow(kRaceScene);
        engine.step(1.0f / 60.0f);
        watch = std::make_unique<app::RaceWatch>(engine, level);
        course = loadCourse(courseFilePath(level), nullptr);
        const LaneFrame frame = laneFrameAt(*course, arc);
        const float heading = frame.heading + side * angle;
        jetSki = engine.scene().find("JetSki" + std::to_string(vehicle));
        jetSki->transform().setPosition(frame.position +
                                        headingRight(frame.heading) * (side * (frame.halfWidth + outside)));
        jetSki->transform().setRotation(headingRotation(heading));
        body().velocity = headingDirection(heading) * speed;
        pad(kThrottlePad).setHeld(true);
    }
    platform::Button& pad(const char* name) { return *engine.scene().find(name)->getComponent<platform::Button>(); }
    platform::RigidBody& body() { return *jetSki->getComponent<platform::RigidBody>(); }
    float health() { return jetSki->getComponent<game::JetSky_Colliders>()->sliderhealth->value(); }
    int hits() { return jetSki->getComponent<game::JetSky_Colliders>()->hits(); }
    float speed() { return glm::length(body().velocity); }
    glm::vec3 forward() { return jetSki->transform().forward(); }
    bool inLane() { return insideLane(*course, jetSki->transform().position()); }
    // Steps up to `frames` frames while the race runs; the slowest speed on the way.
    float run(int frames) {
        float slowest = glm::length(body().velocity);
        for (int i = 0; i < frames && watch->result() == app::RaceResult::Running; ++i) {
            engine.step(1.0f / 60.0f);
            slowest = std::min(slowest, glm::length(body().velocity));
        }
        return slowest;
    }
};

TEST(RaceBanks, OnlyOpenWaterEndsTheRun) {
    struct Case {
        const char* name;
        int level;
        float outside;
        bool fails;
    };
    const Case cases[] = {
        {"forest bank", 1, -4.0f, false},
        {"cave wall", 11, -4.0f, false},
        {"sea edge", 21, -4.0f, true},
        {"water behind the forest bank", 1, kWallThickness + 1.5f, true},
        {"water behind the cave wall", 11, kWallThickness + 1.5f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto course = loadCourse(courseFilePath(c.level), nullptr);
        ASSERT_TRUE(course);
        // Halfway along the lane, 50 degrees off it toward the right bank at 15 m/s.
        BankRun race(c.level, 0, laneLength(*course) * 0.5f, 1.0f, c.outside, 50.0f, 15.0f);
        const float slowest = race.run(90);
        ASSERT_EQ(race.watch->result(), c.fails ? app::RaceResult::Failed : app::RaceResult::Running);
        EXPECT_EQ(race.health(), 100.0f);  // no damage either way
        if (c.fails) continue;
        EXPECT_EQ(race.engine.time().timeScale(), 1.0f);
        EXPECT_TRUE(race.inLane());
        EXPECT_LT(slowest, 10.0f);  // the bump took speed off
    }
}

// The fastest jet ski at top speed, steering into the bank all the way along the windiest
// forest and cave courses, never gets through a seam of the bank into the water behind it.
TEST(RaceBanks, NoSeamLetsTheJetSkiThrough) {
    for (int level : {10, 20}) {
        const auto course = loadCourse(courseFilePath(level), nullptr);
        ASSERT_TRUE(course);
        for (float arc = 20.0f; arc < laneLength(*course) - 20.0f; arc += 15.0f) {
            for (float side : {-1.0f, 1.0f}) {
                SCOPED_TRACE("level " + std::to_string(level) + ", " + std::to_string(arc) + " m, side " +
                             std::to_string(side));
                BankRun race(level, 2, arc, side, -3.0f, 50.0f, 22.0f);
                race.pad(side > 0.0f ? kRightPad : kLeftPad).setHeld(true);
                race.run(120);
                ASSERT_TRUE(race.inLane());
                // Obstacles beside the bank may wreck it; the water never ends it.
                if (race.watch->result() == app::RaceResult::Failed) {
                    EXPECT_EQ(race.health(), 0.0f);
                }
            }
        }
    }
}

// The first arc from 20 m on with no obstacle from 5 m behind it to `length` ahead of it.
float clearStretch(const CourseDef& course, float length) {
    for (float arc = 20.0f; arc + length < laneLength(course); arc += 5.0f) {
        bool clear = true;
        for (const ObstacleDef& o : course.obstacles) {
            const float at = projectOntoLane(course, o.position).arcLength;
            clear = clear && (at < arc - 5.0f || at > arc + length);
        }
        if (clear) return arc;
    }
    return -1.0f;
}

// Up held into a bank at 30 degrees: the hull slides along it and races on, not pinned.
TEST(RaceBanks, AGlancingHitSlidesOnAlongTheBank) {
    for (int level : {1, 11}) {
        const auto course = loadCourse(courseFilePath(level), nullptr);
        ASSERT_TRUE(course);
        const float arc = clearStretch(*course, 60.0f);
        ASSERT_GE(arc, 0.0f);
        for (int vehicle = 0; vehicle < 3; ++vehicle) {
            for (float side : {-1.0f, 1.0f}) {
                SCOPED_TRACE("level " + std::to_string(level) + ", jet ski " + std::to_string(vehicle) + ", side " +
                             std::to_string(side));
                BankRun race(level, vehicle, arc, side, -2.0f, 30.0f, 15.0f);
                race.run(120);
                ASSERT_EQ(race.watch->result(), app::RaceResult::Running);
                EXPECT_EQ(race.hits(), 0);
                const LaneProjection now = projectOntoLane(*race.course, race.jetSki->transform().position());
                const glm::vec3 laneAhead = headingDirection(laneFrameAt(*race.course, now.arcLength).heading);
                EXPECT_GT(glm::dot(race.body().velocity, laneAhead), 0.6f * 15.0f) << "still racing on";
                EXPECT_GT(now.arcLength - arc, 15.0f);
            }
        }
    }
}

// Head-on into a bank with Up and a steering pad held: within a second and a half the hull
// points away from the bank and moves off it.
TEST(RaceBanks, SteeringTurnsTheHullOffABankItHitHeadOn) {
    for (int level : {1, 11}) {
        const auto course = loadCourse(courseFilePath(level), nullptr);
        ASSERT_TRUE(course);
        const float arc = clearStretch(*course, 30.0f);
        for (const char* steer : {kLeftPad, kRightPad}) {
            for (float speed : {0.0f, 12.0f}) {
                SCOPED_TRACE("level " + std::to_string(level) + ", " + steer + ", " + std::to_string(speed) + " m/s");
                // 1.5 m from the right bank, pointing straight at it.
                BankRun race(level, 0, arc, 1.0f, -1.5f, 90.0f, speed);
                race.run(30);  // pressed against it with Up alone
                race.pad(steer).setHeld(true);
                const glm::vec3 intoBank = headingRight(laneFrameAt(*race.course, arc).heading);
                int frames = 0;
                while (frames < 90 && (glm::dot(race.forward(), intoBank) >= 0.0f || race.speed() < 2.0f)) {
                    race.run(1);
                    ++frames;
                }
                EXPECT_LT(frames, 90) << "still facing the bank after 1.5 s";
                EXPECT_EQ(race.watch->result(), app::RaceResult::Running);
            }
        }
    }
}

// Driven into the rock before the finish from any side, then held against it with Up or
// steered off it a moment after the knock: one hit, not a stream of them.
TEST(RaceBanks, ARockIsOneHitWhetherPressedOnOrSteeredOff) {
    const auto course = loadCourse(courseFilePath(1), nullptr);
    ASSERT_TRUE(course);
    const ObstacleDef& rock = course->obstacles.back();
    ASSERT_EQ(rock.kind, ObstacleKind::Rock);
    const float arc = projectOntoLane(*course, rock.position).arcLength;
    for (int vehicle : {0, 2}) {
        for (float side : {0.0f, 30.0f, 60.0f, 90.0f, -60.0f, 180.0f}) {
            for (float speed : {4.0f, 20.0f}) {
                for (const char* steer : {static_cast<const char*>(nullptr), kLeftPad}) {
                    SCOPED_TRACE("jet ski " + std::to_string(vehicle) + " from " + std::to_string(side) +
                                 " degrees at " + std::to_string(speed) + " m/s" +
                                 (steer ? ", steering off" : ", pressing on"));
                    BankRun race(1, vehicle, arc, 1.0f, -halfWidthAt(*course, arc), 0.0f, speed);
                    // 5 m short of the rock, aimed at its middle.
                    const float heading = rock.heading + side;
                    const glm::vec3 from = rock.position - headingDirection(heading) * 5.0f;
                    race.jetSki->transform().setPosition({from.x, 0.0f, from.z});
                    race.jetSki->transform().setRotation(headingRotation(heading));
                    race.body().velocity = headingDirection(heading) * speed;
                    for (int frames = 0; race.hits() == 0 && frames < 180; ++frames) race.run(1);
                    ASSERT_EQ(race.hits(), 1) << "reached the rock";
                    race.run(15);                              // a quarter of a second to react
                    if (steer) race.pad(steer).setHeld(true);  // for a second
                    race.run(60);
                    if (steer) race.pad(steer).setHeld(false);  // and on with Up alone
                    race.run(120);
                    EXPECT_EQ(race.hits(), 1);
                    EXPECT_EQ(race.watch->result(), app::RaceResult::Running);
                }
            }
        }
    }
}

// A cave wall's look leaves out the face turned away from the lane, so every wall along the
// lane must turn that face away: a step off its +x face lands on the lane, off its -x face not.
TEST(RaceBanks, CaveWallsTurnTheirShownFaceToTheLane) {
    platform::Engine engine;
    registerGameScenes(engine);
    for (int level = 11; level <= 20; ++level) {
        engine.store().setInt(game::keys::kLevels, level);
        engine.loadSceneNow(kRaceScene);  // holds the stored level's course
        const std::optional<CourseDef> course = loadCourse(courseFilePath(level), nullptr);
        platform::SceneObject* root = engine.scene().find("L" + std::to_string(level));
        ASSERT_TRUE(course && root) << "level " << level;
        int walls = 0;
        for (platform::SceneObject* wall : root->children()) {
            const auto* look = wall->getComponent<platform::MeshRenderer>();
            if (!look || look->mesh != "cavewall") continue;
            ++walls;
            const platform::Transform& t = wall->transform();  // in the course's frame, as the file
            const glm::vec3 plusX = t.localRotation * glm::vec3(1.0f, 0.0f, 0.0f);
            const float reach = t.localScale.x * 2.0f + 1.0f;  // half the 4 m wall, stretched, and a step
            EXPECT_TRUE(insideLane(*course, t.localPosition + plusX * reach))
                << "level " << level << ", " << wall->name();
            EXPECT_FALSE(insideLane(*course, t.localPosition - plusX * reach))
                << "level " << level << ", " << wall->name();
        }
        EXPECT_GT(walls, 20) << "level " << level << " has cave walls along its lane";
    }
}

}  // namespace
}  // namespace scenes
