/*
 * Checks the course validator from both sides: shipped courses must pass, and courses with one
 * deliberate fault must fail with a message naming it. Most faults are made by loading a shipped
 * course and changing it, so the numbers in the expected messages depend on those files. Faults in
 * the shape of the lane itself use two hand-made courses, a loop and a hairpin, which get the
 * gates, finish and coins that level 1 needs so that only their shape is wrong.
 */
#include "scenes/CourseValidator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <utility>

#include "scenes/CourseGeometry.h"

namespace scenes {
namespace {

// The checks must come in level order, entry i holding level i + 1, and the count is asserted
// first. The validator's own message is printed for a course that fails.
TEST(CourseValidatorTest, EveryShippedCoursePasses) {
    std::vector<CourseCheck> checks = checkAllCourses();
    ASSERT_EQ(checks.size(), 30u);
    for (std::size_t i = 0; i < checks.size(); ++i) {
        EXPECT_EQ(checks[i].level, static_cast<int>(i) + 1);
        EXPECT_TRUE(checks[i].ok) << formatCourseCheck(checks[i]);
    }
}

// An ASSERT cannot be used in a function that returns a value, so a load failure is recorded and
// an empty course handed back.
CourseDef shipped(int level) {
    std::string error;
    std::optional<CourseDef> course = loadCourse(courseFilePath(level), &error);
    EXPECT_TRUE(course) << error;
    return course.value_or(CourseDef{});
}

float arcOf(const CourseDef& course, const GateDef& gate) { return projectOntoLane(course, gate.position).arcLength; }

// An obstacle of the given width across the lane, centred `lateral` metres right of the centre line.
ObstacleDef across(const CourseDef& course, float arc, float lateral, float width) {
    // The log takes the heading of the lane at that place, so its x size runs across the lane and
    // its z size along it.
    LaneFrame f = laneFrameAt(course, arc);
    return {ObstacleKind::Log, f.position + headingRight(f.heading) * lateral, f.heading, {width, 0.8f, 1.0f}};
}

// Halfway between the second and third gate: far from the start and from every gate.
float betweenGates(const CourseDef& c) { return (arcOf(c, c.checkpoints[1]) + arcOf(c, c.checkpoints[2])) * 0.5f; }

// Level 1's start, two gates, finish and three coins on the centre line of a hand-made lane.
CourseDef withLevelOneGates(CourseDef course, float width) {
    // The finish stands 240 m along, so the lane must be longer than that, yet within the 330 m
    // that laneBudget(1) allows. The loop is about 255 m long and the hairpin about 302 m. Callers
    // pass the width of the lane as the gate width, so no gate leaves room beside it.
    course.level = 1;
    auto gateAt = [&](float arc) {
        LaneFrame f = laneFrameAt(course, arc);
        return GateDef{f.position, f.heading, width};
    };
    course.start = {gateAt(10.0f).position, gateAt(10.0f).heading};
    course.checkpoints = {gateAt(80.0f), gateAt(160.0f)};
    course.finish = gateAt(240.0f);
    for (float arc : {40.0f, 120.0f, 200.0f}) course.coins.push_back({gateAt(arc).position + glm::vec3(0, 1, 0)});
    return course;
}

// Once round a circle of 40 m and 6 m on: the lane comes back over its own start.
CourseDef loopingCourse() {
    CourseDef course;
    const float radius = 40.0f, step = 5.0f;
    // The angle is arc length over radius. One round is 251.3 m and the limit 257.3 m, so the last
    // point is i = 51, at 255 m, 3.7 m past the start.
    for (int i = 0; static_cast<float>(i) * step <= 2.0f * 3.14159f * radius + 6.0f; ++i) {
        float angle = static_cast<float>(i) * step / radius;
        course.lane.push_back({{radius - radius * std::cos(angle), 0, radius * std::sin(angle)}, 20.0f});
    }
    return withLevelOneGates(course, 20.0f);
}

// Up 100 m, round a hairpin of 32.5 m and back: the legs of a 54 m wide lane stand 65 m apart,
// far enough for their banks, not for the water behind them.
CourseDef hairpinCourse() {
    CourseDef course;
    const float radius = 32.5f;
    for (int i = 0; i <= 20; ++i) course.lane.push_back({{0, 0, 5.0f * static_cast<float>(i)}, 54.0f});
    // Starts at 1 because angle 0 is the last point of the leg above; adding it twice would give a
    // piece without length. The loop for the way back starts at 1 for the same reason. With legs
    // 65 m apart and a 54 m wide lane, 11 m remain between the facing edges.
    for (int i = 1; i <= 20; ++i) {
        float angle = 3.14159265f * static_cast<float>(i) / 20.0f;
        course.lane.push_back({{radius - radius * std::cos(angle), 0, 100.0f + radius * std::sin(angle)}, 54.0f});
    }
    for (int i = 1; i <= 20; ++i)
        course.lane.push_back({{2.0f * radius, 0, 100.0f - 5.0f * static_cast<float>(i)}, 54.0f});
    return withLevelOneGates(course, 54.0f);
}

TEST(CourseValidatorTest, BrokenCourseFailsWithItsFault) {
    struct Case {
        const char* fault;
        // A positive number loads that shipped course, 0 takes the loop and a negative number the
        // hairpin.
        int level;
        std::function<void(CourseDef&)> breakIt;
        const char* message;  // part of the expected message, the field it names first
    };
    const Case cases[] = {
        {"a gate too few", 7, [](CourseDef& c) { c.checkpoints.pop_back(); }, "checkpoints: 5 gates, level 7 needs 6"},
        {"gates out of order", 7, [](CourseDef& c) { std::swap(c.checkpoints[1], c.checkpoints[2]); },
         "checkpoints[2]: at "},
        {"finish before the last gate", 7, [](CourseDef& c) { c.finish = c.checkpoints[4]; }, "finish: at "},
        {"gate beside the lane", 7,
         [](CourseDef& c) {
             c.checkpoints[3].position += headingRight(c.checkpoints[3].heading) * c.checkpoints[3].width;
         },
         "checkpoints[3]: outside the lane"},
        {"gate that leaves room beside it", 7, [](CourseDef& c) { c.checkpoints[3].width = 5.0f; },
         "checkpoints[3].width: 5.0 m leaves the lane open beside it"},
        {"start facing backwards", 7, [](CourseDef& c) { c.start.heading += 180.0f; },
         "start: faces more than 20 degrees"},
        {"obstacle on the start", 7, [](CourseDef& c) { c.obstacles[0].position = c.start.position; },
         "obstacles[0]: 0.0 m from the start (keep 25 m clear)"},
        {"obstacle in a gate", 7, [](CourseDef& c) { c.obstacles[2].position = c.checkpoints[4].position; },
         "obstacles[2]: 0.0 m from checkpoints[4] (keep 8 m clear)"},
        {"log across the whole lane", 7,
         [](CourseDef& c) {
             // The log is 2 m narrower than the lane and centred, leaving 1 m free on each side.
             // The other obstacles are cleared so that it is obstacles[0].
             float arc = betweenGates(c);
             c.obstacles.clear();
             c.obstacles.push_back(across(c, arc, 0.0f, 2.0f * halfWidthAt(c, arc) - 2.0f));
         },
         "obstacles[0]: blocks the lane at "},
        {"two logs that close the lane between them", 7,
         [](CourseDef& c) {
             // With a half width of 14 m the first log reaches from -15 to -1 and the second from
             // 2 to 16. Each leaves half the lane open by itself; together they leave a 3 m slit,
             // which must count as blocked.
             float arc = betweenGates(c), half = halfWidthAt(c, arc);
             c.obstacles.clear();
             c.obstacles.push_back(
                 across(c, arc, -half * 0.5f - 1.0f, half));  // from the left bank to 1 m left of centre
             c.obstacles.push_back(across(c, arc + 1.0f, half * 0.5f + 2.0f, half));  // from 2 m right of centre
         },
         "obstacles[0]: blocks the lane at "},
        {"lane too long for the countdown", 10, [](CourseDef& c) { c.level = 5; },
         "lane: 522.6 m long, the countdown allows at most 462.0 m"},
        {"kink in the lane", 12, [](CourseDef& c) { c.lane[30].position.x += 1.5f; }, "lane[30]: turns on a radius of"},
        {"lane width jumping", 12, [](CourseDef& c) { c.lane[20].width += 10.0f; }, "lane[20].width: changes by "},
        {"lane too wide for its bends", 20,
         [](CourseDef& c) {
             for (LanePoint& p : c.lane) p.width = 80.0f;
         },
         "the inner bank of a bend"},
        {"lane over its own start", 0, [](CourseDef&) {}, "bank box "},
        {"open lane over its own start", 0, [](CourseDef& c) { c.environment = game::Environment::Sea; }, "water box "},
        {"water behind one bank inside the other", -1, [](CourseDef&) {}, "(inside the bank)"},
        {"coin beside an obstacle", 7,
         [](CourseDef& c) {
             // The obstacle's centre is put 2 m to the side of the coin, and half its width of 1.2
             // m is taken off: 2.0 - 0.6 = 1.4 m, the distance in the message. Its y is reset
             // because the coin's position carries the coin's height.
             c.obstacles[0].position = c.coins[1].position + headingRight(c.obstacles[0].heading) * 2.0f;
             c.obstacles[0].position.y = 0.0f;
             c.obstacles[0].size = {1.2f, 1.6f, 1.2f};
         },
         "coins[1]: 1.4 m from obstacles[0] (keep 4.0 m clear)"},
        {"coins missing", 21, [](CourseDef& c) { c.coins.resize(2); }, "coins: 2 coins, a course holds 3 to 12"},
        {"tree in the water", 3, [](CourseDef& c) { c.scenery[4].position = c.lane[10].position; },
         "scenery[4]: stands inside the lane"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        CourseDef course = c.level == 0 ? loopingCourse() : c.level < 0 ? hairpinCourse() : shipped(c.level);
        c.breakIt(course);
        CourseCheck check = checkCourse(course);
        EXPECT_FALSE(check.ok);
        // The text may stand anywhere in the message, so only the part that matters is fixed.
        EXPECT_NE(check.message.find(c.message), std::string::npos) << check.message;
    }
}

// The hairpin's only fault is the water behind its banks: at sea, without banks, it passes.
TEST(CourseValidatorTest, HairpinAtSeaPasses) {
    CourseDef course = hairpinCourse();
    course.environment = game::Environment::Sea;
    // A course that passes has an empty message.
    EXPECT_EQ(checkCourse(course).message, "");
}

// The level is padded to two digits, and the message follows only after FAIL. Level 0 does not
// exist and gets a budget of exactly 0.
TEST(CourseValidatorTest, CheckLinesForTheCommandLine) {
    EXPECT_EQ(formatCourseCheck({7, true, ""}), "level 07: ok");
    EXPECT_EQ(formatCourseCheck({12, false, "finish: outside the lane"}), "level 12: FAIL finish: outside the lane");
    EXPECT_FLOAT_EQ(laneBudget(1), 330.0f);
    EXPECT_FLOAT_EQ(laneBudget(28), 990.0f);
    EXPECT_EQ(laneBudget(0), 0.0f);
}

}  // namespace
}  // namespace scenes
