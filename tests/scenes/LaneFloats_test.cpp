// The floats that mark the sea lane's edges, on the real courses: a close line along both
// edges from the first point to the last, just outside the lane, looks only; none where banks
// line the lane.
#include "scenes/LaneFloats.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/widgets/MeshRenderer.h"
#include "scenes/CourseCache.h"
#include "scenes/CourseGeometry.h"

namespace scenes {
namespace {

TEST(LaneFloats, LineBothEdgesOfTheOpenLaneCloselyAndOnlyThere) {
    for (int level : {1, 11, 21, 25, 30}) {
        SCOPED_TRACE(level);
        const CourseDef& def = *shippedCourse(level, nullptr);
        platform::Engine engine;
        platform::SceneObject* course = nullptr;
        engine.buildScene([&](platform::Scene& s) {
            course = &s.create("Course");
            addLaneFloats(s, *course, def);
        });
        if (hasBanks(def.environment)) {
            EXPECT_TRUE(course->children().empty());
            continue;
        }
        const float length = laneLength(def);
        float covered[2] = {0.0f, 0.0f};  // how far along the lane each side's line has come
        float last[2] = {-1.0f, -1.0f};
        for (const platform::SceneObject* buoy : course->children()) {
            EXPECT_EQ(buoy->getComponent<platform::Collider>(), nullptr);
            ASSERT_NE(buoy->getComponent<platform::MeshRenderer>(), nullptr);
            const glm::vec3 at = buoy->transform().position();
            const LaneProjection p = projectOntoLane(def, at);
            EXPECT_FALSE(insideLane(def, at));
            EXPECT_NEAR(std::abs(p.lateral), halfWidthAt(def, p.arcLength) + kLaneFloatOffset, 0.5f);
            const int side = p.lateral > 0.0f ? 1 : 0;
            if (last[side] >= 0.0f) {
                // Along the edge the floats stand kLaneFloatSpacing apart; on the centre line
                // that is a little more or less in a bend.
                EXPECT_LT(p.arcLength - last[side], 1.5f * kLaneFloatSpacing) << "a gap in the line";
            } else {
                EXPECT_LT(p.arcLength, kLaneFloatSpacing) << "the line starts at the lane's start";
            }
            last[side] = p.arcLength;
            covered[side] = std::max(covered[side], p.arcLength);
        }
        for (float reach : covered) EXPECT_GT(reach, length - 1.5f * kLaneFloatSpacing);
    }
}

}  // namespace
}  // namespace scenes
