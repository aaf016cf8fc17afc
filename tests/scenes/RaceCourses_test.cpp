// A race scene holds the objects of the course it shows and no other: every level's course
// object and start marker are there for the race set-up, only the stored level's is filled,
// and it is filled from that level's course file; of the three environments only the level's
// has its look.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <string>

#include "game/progress/Keys.h"
#include "game/race/LevelTable.h"
#include "game/race/Level_Manager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/widgets/MeshRenderer.h"
#include "scenes/CourseCache.h"
#include "scenes/CourseGeometry.h"
#include "scenes/LaneFloats.h"
#include "scenes/RaceScene.h"
#include "scenes/SceneIndex.h"

namespace scenes {
namespace {

constexpr float kPlaced = 1e-4f;  // metres: the builder copies the file's positions

// The floats addLaneFloats lines an open lane with, counted on a course object of their own.
std::size_t laneFloatsOf(const CourseDef& def) {
    platform::Engine scratch;
    std::size_t floats = 0;
    scratch.buildScene([&](platform::Scene& s) {
        platform::SceneObject& course = s.create("Course");
        addLaneFloats(s, course, def);
        floats = course.children().size();
    });
    return floats;
}

// The objects a course file puts under its course object: the finish and its arch, a gate and
// its look per checkpoint, a coin per coin, an obstacle and its look per obstacle, one object
// per piece of bank, per stretch of open water and per piece of scenery, and the lane's floats.
std::size_t objectsOf(const CourseDef& def) {
    return 2 + def.checkpoints.size() * 2 + def.coins.size() + def.obstacles.size() * 2 + bankBoundary(def).size() +
           waterBoundary(def).size() + def.scenery.size() + laneFloatsOf(def);
}

std::size_t objectsUnder(const platform::SceneObject& object) {
    std::size_t count = 0;
    for (const platform::SceneObject* child : object.children()) count += 1 + objectsUnder(*child);
    return count;
}

struct RaceOf {
    platform::Engine engine;
    game::Level_Manager* manager = nullptr;

    explicit RaceOf(int level) {
        registerGameScenes(engine);
        engine.store().setInt(game::keys::kLevels, level);
        engine.loadSceneNow(kRaceScene);
        engine.step(1.0f / 60.0f);  // the set-up shows the course
        manager = engine.scene().find("GameManager")->getComponent<game::Level_Manager>();
    }
    std::size_t objectCount() { return engine.scene().objects().size(); }
};

void expectAt(const platform::SceneObject* object, glm::vec3 position, const std::string& what) {
    ASSERT_NE(object, nullptr) << what;
    EXPECT_LT(glm::distance(object->transform().localPosition, position), kPlaced) << what;
}

TEST(RaceCourses, EachLevelShowsItsOwnCourseFromItsFileAndBuildsNoOther) {
    RaceOf none(0);  // outside the table: no course is filled
    for (int level = 1; level <= game::kLevelCount; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        const CourseDef* def = shippedCourse(level, nullptr);
        ASSERT_NE(def, nullptr);
        RaceOf race(level);
        EXPECT_EQ(race.objectCount(), none.objectCount() + objectsOf(*def));

        for (int other = 1; other <= game::kLevelCount; ++other) {
            const platform::SceneObject* course = race.manager->course(other);
            const platform::SceneObject* marker = race.manager->startMarker(other);
            ASSERT_TRUE(course && marker) << "level " << other;
            EXPECT_EQ(course->name(), "L" + std::to_string(other));
            EXPECT_EQ(course->activeSelf(), other == level) << "level " << other;
            if (other != level) {
                EXPECT_TRUE(course->children().empty()) << "level " << other;
            }
            // Every marker stands where its file says: only the chosen one's is read, but all are there.
            expectAt(marker, shippedCourse(other, nullptr)->start.position, "start of level " + std::to_string(other));
        }

        // The three environments are there; only the level's has a look, and it is shown.
        const game::Environment environment = game::levelRow(level)->environment;
        const struct {
            platform::SceneObject* object;
            game::Environment environment;
        } environments[] = {{race.manager->ForestEnvirnment, game::Environment::Forest},
                            {race.manager->CaveEnvirnment, game::Environment::Cave},
                            {race.manager->SeaEnvirnment, game::Environment::Sea}};
        for (const auto& e : environments) {
            ASSERT_NE(e.object, nullptr);
            const bool own = e.environment == environment;
            EXPECT_EQ(e.object->getComponent<platform::MeshRenderer>() != nullptr, own) << e.object->name();
            EXPECT_EQ(e.object->activeSelf(), own) << e.object->name();
        }

        const platform::SceneObject& shown = *race.manager->course(level);
        EXPECT_EQ(objectsUnder(shown), objectsOf(*def));
        expectAt(shown.findChild("Finish"), def->finish.position, "finish");
        for (std::size_t k = 0; k < def->checkpoints.size(); ++k) {
            const std::string name = "Checkpoint" + std::to_string(k + 1);
            expectAt(shown.findChild(name), def->checkpoints[k].position, name);
        }
        for (std::size_t k = 0; k < def->coins.size(); ++k) {
            const std::string name = "Coin" + std::to_string(k + 1);
            expectAt(shown.findChild(name), def->coins[k].position, name);
        }
        for (std::size_t k = 0; k < def->scenery.size(); ++k) {
            const std::string name = "Scenery" + std::to_string(k + 1);
            expectAt(shown.findChild(name), def->scenery[k].position, name);
        }
    }
}

}  // namespace
}  // namespace scenes
