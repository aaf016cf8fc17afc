#include "scenes/CourseCache.h"

#include <gtest/gtest.h>

#include "game/progress/Keys.h"
#include "platform/engine/Engine.h"
#include "scenes/SceneIndex.h"

namespace scenes {
namespace {

// The cache lives for the whole process, so other tests may have filled part of it already:
// after any race scene it holds every level, each parsed exactly once.
TEST(CourseCache, RaceScenesAndRestartsParseEachCourseFileOncePerProcess) {
    std::string error;
    const CourseDef* seven = shippedCourse(7, &error);
    ASSERT_NE(seven, nullptr) << error;
    EXPECT_EQ(seven->level, 7);
    EXPECT_EQ(shippedCourse(7, &error), seven);

    platform::Engine engine;
    registerGameScenes(engine);
    engine.store().setInt(game::keys::kLevels, 12);
    engine.loadSceneNow(kRaceScene);
    EXPECT_EQ(shippedCourseParses(), 30u);
    engine.loadSceneNow(kRaceScene);  // a restart
    engine.loadScene(kRaceScene);
    engine.step(0.02f);
    EXPECT_EQ(shippedCourseParses(), 30u);
    EXPECT_EQ(shippedCourse(7, &error), seven);
    EXPECT_NE(engine.scene().find("L12"), nullptr);
}

TEST(CourseCache, LevelsOutsideTheTableHaveNoCourse) {
    for (int level : {0, 31, -2}) {
        std::string error;
        EXPECT_EQ(shippedCourse(level, &error), nullptr);
        EXPECT_EQ(error, "no course for level " + std::to_string(level));
    }
}

}  // namespace
}  // namespace scenes
