/*
 * Checks lane geometry against answers that can be worked out by hand, and the walls built from it
 * against hand-made and shipped courses. A lane is a row of centre points with widths, from which
 * arc length, signed offset, edges and boxes follow. The small tests compare single answers, while
 * wallFault takes its own distance from the lane edges, probes points on, beside and behind the
 * lane, and compares the boxes found there with what that distance demands. The wall tests lean on
 * headings, projection and edges, so a failure in those is best looked at first.
 */
#include "scenes/CourseGeometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>
#include <string>
#include <vector>

namespace scenes {
namespace {

// Every point gets the same width; a test that needs a changing width overwrites single points
// afterwards.
CourseDef polyline(std::vector<glm::vec3> points, float width) {
    CourseDef course;
    for (glm::vec3 p : points) course.lane.push_back({p, width});
    return course;
}

// A lane of straights (turn 0) and circular bends (turn in degrees, positive toward +X), with a
// point every 5 m or less, the way the course files are made.
struct Piece {
    float length;
    float turn;
};
// Each step turns by half its angle, moves, then turns by the other half, so the move runs along
// the chord between two points of the bend. For {47.12, 90} there are ceil(47.12 / 5) = 10 steps
// of 4.712 m and 9 degrees each. `width` is asked by arc length from the start of the lane, not of
// the piece.
CourseDef sampledLane(const std::vector<Piece>& pieces, const std::function<float(float)>& width) {
    CourseDef course;
    glm::vec3 position{0.0f};
    float heading = 0.0f, arc = 0.0f;
    course.lane.push_back({position, width(0.0f)});
    for (Piece piece : pieces) {
        int steps = static_cast<int>(std::ceil(piece.length / 5.0f));
        float step = piece.length / static_cast<float>(steps), turn = piece.turn / static_cast<float>(steps);
        float radians = glm::radians(std::abs(turn));
        // step / radians is the radius of the bend: 4.712 m over 9 degrees gives 30 m, and a chord
        // of 2 * 30 * sin(4.5 degrees) = 4.708 m. A straight has no radius, so it takes the step
        // itself and avoids dividing by zero.
        float chord = radians > 0.0f ? 2.0f * (step / radians) * std::sin(radians * 0.5f) : step;
        for (int i = 0; i < steps; ++i) {
            heading += turn * 0.5f;
            position += headingDirection(heading) * chord;
            heading += turn * 0.5f;
            arc += step;
            course.lane.push_back({position, width(arc)});
        }
    }
    return course;
}

// Height is left out on purpose: lanes lie in the x-z plane, and a wrong y would go unnoticed
// here.
void expectNear(glm::vec3 actual, glm::vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.z, expected.z, 1e-3f);
}

// Heading 0 looks along +Z and 90 along +X, and right of heading 0 is +X. A difference is the
// first heading minus the second, wrapped to the short way round: 350 - 10 = 340 becomes -20.
TEST(CourseGeometryTest, HeadingsFollowTheWorldConvention) {
    expectNear(headingDirection(0.0f), {0, 0, 1});
    expectNear(headingDirection(90.0f), {1, 0, 0});
    expectNear(headingRight(0.0f), {1, 0, 0});
    expectNear(headingRight(90.0f), {0, 0, -1});
    EXPECT_NEAR(headingOf({0, 0, -1}), 180.0f, 1e-4f);
    // The height of 5 must not affect the heading, which comes from x and z alone.
    EXPECT_NEAR(headingOf({-1, 5, 0}), -90.0f, 1e-4f);
    EXPECT_NEAR(headingDifference(350.0f, 10.0f), -20.0f, 1e-4f);
    EXPECT_NEAR(headingDifference(10.0f, -350.0f), 0.0f, 1e-4f);
    EXPECT_NEAR(headingDifference(-180.0f, 180.0f), 0.0f, 1e-4f);
}

// North 50 m, then a right-angle turn east for 50 m.
TEST(CourseGeometryTest, ProjectionGivesArcLengthAndSignedOffset) {
    CourseDef course = polyline({{0, 0, 0}, {0, 0, 50}, {50, 0, 50}}, 20.0f);
    EXPECT_NEAR(laneLength(course), 100.0f, 1e-4f);
    struct Case {
        const char* where;
        glm::vec3 point;
        float arc, lateral;
        bool inside;
    };
    // The corner lies at (0, 0, 50), 50 m along, with a half width of 10 m. Points outside it
    // project onto the corner itself, so their offset is the straight distance: (-9, 59) is
    // sqrt(81 + 81) = 12.7 m away, yet inside, because the lane edges meet in a square corner at
    // (-10, 60). The inner point (12, 39) is 12 m from the first leg and 11 m from the second, so
    // the second wins with arc 50 + 12 = 62.
    const Case cases[] = {
        {"right of the first leg", {5, 0, 30}, 30, 5, true},
        {"left of the first leg", {-9, 0, 10}, 10, -9, true},
        {"beyond the lane edge", {-11, 0, 10}, 10, -11, false},
        {"behind the first point", {3, 0, -4}, -4, 3, false},
        {"on the second leg", {30, 0, 47}, 80, 3, true},
        {"beyond the last point", {58, 0, 50}, 108, 0, false},
        {"outside the corner", {-6, 0, 56}, 50, -std::sqrt(72.0f), true},
        {"in the square outer corner", {-9, 0, 59}, 50, -std::sqrt(162.0f), true},
        {"beyond the outer corner", {-11, 0, 61}, 50, -std::sqrt(242.0f), false},
        {"past the inner corner", {12, 0, 39}, 62, 11, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        LaneProjection p = projectOntoLane(course, c.point);
        EXPECT_NEAR(p.arcLength, c.arc, 1e-3f);
        EXPECT_NEAR(p.lateral, c.lateral, 1e-3f);
        EXPECT_EQ(insideLane(course, c.point), c.inside);
    }
}

TEST(CourseGeometryTest, FramesFollowTheCentreLineAndRunOnStraightPastTheEnds) {
    // The widths 20, 30 and 40 m are interpolated between points: 25 m along is halfway from 20 to
    // 30, so the half width is 12.5 m. Before the first point and after the last, position runs on
    // straight but the width stays that of the end point.
    CourseDef course = polyline({{0, 0, 0}, {0, 0, 50}, {50, 0, 50}}, 20.0f);
    course.lane[1].width = 30.0f;
    course.lane[2].width = 40.0f;
    struct Case {
        float arc;
        glm::vec3 position;
        float heading, halfWidth;
    };
    const Case cases[] = {{25, {0, 0, 25}, 0, 12.5f},
                          {75, {25, 0, 50}, 90, 17.5f},
                          {-10, {0, 0, -10}, 0, 10},
                          {110, {60, 0, 50}, 90, 20}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arc);
        LaneFrame frame = laneFrameAt(course, c.arc);
        expectNear(frame.position, c.position);
        EXPECT_NEAR(frame.heading, c.heading, 1e-3f);
        EXPECT_NEAR(frame.halfWidth, c.halfWidth, 1e-3f);
        EXPECT_NEAR(halfWidthAt(course, c.arc), c.halfWidth, 1e-3f);
    }
}

// No point, one point, and three points in one place: none of them has a piece with a direction.
// The length must be exactly 0 and no boxes may be built, while projection and frames must still
// return finite numbers.
TEST(CourseGeometryTest, DegenerateLanesGiveFiniteAnswers) {
    const CourseDef lanes[] = {CourseDef{}, polyline({{3, 0, 4}}, 10.0f),
                               polyline({{1, 0, 1}, {1, 0, 1}, {1, 0, 1}}, 10.0f)};
    for (const CourseDef& course : lanes) {
        LaneProjection p = projectOntoLane(course, {0, 0, 0});
        EXPECT_TRUE(std::isfinite(p.arcLength) && std::isfinite(p.lateral));
        EXPECT_EQ(laneLength(course), 0.0f);
        EXPECT_TRUE(std::isfinite(laneFrameAt(course, 5.0f).halfWidth));
        EXPECT_TRUE(waterBoundary(course).empty());
        EXPECT_TRUE(bankBoundary(course).empty());
    }
}

// Half the box's diagonal is the radius of the sphere around it, so the distance test rules out
// far boxes cheaply before boxContains looks closer. wallFault asks this for a great many points.
bool inAnyBox(const std::vector<OrientedBox>& boxes, glm::vec3 point) {
    for (const OrientedBox& box : boxes)
        if (glm::distance(point, box.centre) <= glm::length(box.halfExtents) && boxContains(box, point)) return true;
    return false;
}

// `side` is -1 for the left edge and 1 for the right, the same signs laneEdge takes, so the result
// points away from the lane on both.
glm::vec3 outwardOf(glm::vec3 from, glm::vec3 to, float side) { return headingRight(headingOf(to - from)) * side; }

// Clamping t keeps the nearest point between a and b. When both ends coincide t is 0, which gives
// the distance to a instead of 0 / 0.
float segmentDistance(glm::vec3 p, glm::vec3 a, glm::vec3 b) {
    const glm::vec3 ab = b - a;
    const float t = glm::dot(ab, ab) > 0.0f ? std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f) : 0.0f;
    return glm::distance(p, a + ab * t);
}

// Lane water, or water in the gap beside the lane, under a box; or a point between gap and
// gap + kWallThickness from the lane that no box covers. Empty when neither.
std::string wallFault(const CourseDef& course, float gap) {
    const std::vector<OrientedBox> boxes = laneWalls(course, gap);
    const std::vector<glm::vec3> left = laneEdge(course, -1.0f), right = laneEdge(course, 1.0f);
    auto where = [](const char* what, std::size_t piece, float offset) {
        return std::string(what) + " at lane piece " + std::to_string(piece) + ", " + std::to_string(offset) + " m";
    };
    // Zero means inside the lane. Outside, the outline is closed by a line across each end, so a
    // point behind the start is measured to that line and not just to the tips of the edges.
    auto fromLane = [&](glm::vec3 p) {
        if (insideLane(course, p)) return 0.0f;
        float d =
            std::min(segmentDistance(p, left.front(), right.front()), segmentDistance(p, left.back(), right.back()));
        for (std::size_t k = 0; k + 1 < left.size(); ++k)
            d = std::min({d, segmentDistance(p, left[k], left[k + 1]), segmentDistance(p, right[k], right[k + 1])});
        return d;
    };
    // A point `d` m outside the lane: in a box when it lies in the wall, in none when in the gap.
    auto misplacedAt = [&](glm::vec3 p, float d) {
        // A margin of 0.3 m at both faces of the wall leaves room for small overlaps and slits
        // where boxes meet at an angle. With gap 0 the second test can never be true, so only
        // cover is checked; a point inside the lane, d = 0, is never reported here.
        if (d >= gap + 0.3f && d <= gap + kWallThickness - 0.3f) return !inAnyBox(boxes, p);
        return d > 0.0f && d <= gap - 0.3f && inAnyBox(boxes, p);
    };
    auto misplaced = [&](glm::vec3 p) { return misplacedAt(p, fromLane(p)); };
    const float outer = gap + kWallThickness;
    for (std::size_t k = 0; k + 1 < left.size(); ++k) {
        // The samples stop just short of the joints and edges, where rounding could decide the
        // answer either way. On a 30 m lane a share of 0.005 is 15 cm inside the left edge.
        for (float along : {0.02f, 0.5f, 0.98f}) {
            glm::vec3 l = left[k] + (left[k + 1] - left[k]) * along, r = right[k] + (right[k + 1] - right[k]) * along;
            for (float share : {0.005f, 0.25f, 0.5f, 0.75f, 0.995f}) {
                glm::vec3 p = l + (r - l) * share;
                if (!insideLane(course, p)) return where("lane point outside the lane", k, share);
                if (inAnyBox(boxes, p)) return where("box over the lane", k, share);
            }
        }
        for (const auto* edge : {&left, &right}) {
            float side = edge == &left ? -1.0f : 1.0f;
            // `depth` only places the probes. On the inner side of a bend they may land in the
            // lane or nearer another piece, so misplaced measures each point afresh instead of
            // trusting it.
            glm::vec3 a = (*edge)[k], b = (*edge)[k + 1], out = outwardOf(a, b, side);
            for (float along : {0.0f, 0.5f, 1.0f})
                for (float depth = 0.1f; depth < outer; depth += 0.25f)
                    if (misplaced(a + (b - a) * along + out * depth)) return where("beside the lane", k, side * depth);
            if (k == 0) continue;
            // Round the corner between this piece of edge and the one before it.
            glm::vec3 before = outwardOf((*edge)[k - 1], a, side);
            // Blending the outward directions of both pieces and normalising the result fans the
            // probes out over the wedge between them, which the straight probes of either piece
            // miss on the outer side.
            for (float t : {0.25f, 0.5f, 0.75f})
                for (float depth = 0.1f; depth < outer; depth += 0.25f)
                    if (misplaced(a + glm::normalize(before * (1.0f - t) + out * t) * depth))
                        return where("at a bend", k, depth);
        }
    }
    // Behind the first point and beyond the last, across the lane and both walls; the walls meet
    // there in square corners.
    for (bool atStart : {true, false}) {
        glm::vec3 l = atStart ? left.front() : left.back(), r = atStart ? right.front() : right.back();
        glm::vec3 across = glm::normalize(r - l);
        // The left-to-right vector turned a quarter: (1, 0, 0) across gives (0, 0, 1) forward,
        // matching heading 0.
        glm::vec3 forward(-across.z, 0.0f, across.x);
        glm::vec3 out = atStart ? -forward : forward;
        for (float depth = 0.1f; depth < outer; depth += 0.25f)
            for (float reach = -outer; reach <= glm::distance(l, r) + outer; reach += 0.5f) {
                // How far the probe lies past either edge, and 0 between them. On a 20 m wide
                // lane, reach -3 gives 3, reach 10 gives 0 and reach 24 gives 4.
                const float aside = std::max({-reach, reach - glm::distance(l, r), 0.0f});
                // Where the lane's width changes the side walls meet the end cap slanted, so the
                // gap's corner squares may be cut into; the caps still close them.
                if (aside > 0.0f && std::max(depth, aside) < gap) continue;
                // The larger of the two distances describes a square corner, where fromLane would
                // describe a round one: 3 m back and 4 m aside counts as 4 m, not 5. That is why
                // misplacedAt is called directly.
                if (misplacedAt(l + across * reach + out * depth, std::max(depth, aside)))
                    return where(atStart ? "behind the start" : "beyond the end", 0, reach);
            }
    }
    return {};
}

TEST(CourseGeometryTest, WallsCloseTheLaneWithoutReachingIntoItOrTheGapBesideIt) {
    struct Case {
        const char* name;
        CourseDef course;
    };
    auto constant = [](float w) { return [w](float) { return w; }; };
    // The tightest bends turn 90 degrees in 47.12 m, a radius of 30 m, so a 40 m wide lane leaves
    // its inner edge only 10 m. The changing width swings between 22 and 40 m.
    std::vector<Case> cases{
        {"straight", sampledLane({{100, 0}}, constant(30))},
        {"widest lane on the tightest bends",
         sampledLane({{20, 0}, {47.12f, 90}, {47.12f, -90}, {20, 0}}, constant(40))},
        {"width changing through a bend",
         sampledLane({{30, 0}, {150, 120}, {30, 0}},
                     [](float s) { return 22.0f + 9.0f * (1.0f + std::sin(s / 15.0f)); })},
        {"long gentle bends", sampledLane({{50, 0}, {200, 40}, {100, 0}, {200, -60}, {50, 0}}, constant(36))},
        {"coarse corners", polyline({{0, 0, 0}, {0, 0, 40}, {15, 0, 75}, {15, 0, 110}}, 24.0f)},
    };
    // The first and the last of each environment; the course check keeps water off the lane of all 30.
    for (int level : {1, 10, 11, 20, 21, 30}) {
        std::optional<CourseDef> shipped = loadCourse(courseFilePath(level), nullptr);
        ASSERT_TRUE(shipped) << courseFileName(level);
        cases.push_back({"shipped course", *shipped});
    }
    for (const Case& c : cases) {
        // Gap 0 puts the wall right on the lane edge; the second gap leaves a free strip as wide
        // as a wall, which must hold no box.
        for (float gap : {0.0f, kWallThickness}) {
            SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.course.level) + ", gap " + std::to_string(gap));
            EXPECT_EQ(wallFault(c.course, gap), "");
        }
    }
}

// Banks line the lane in the forest and the cave, with the open water behind them; the sea has
// no banks and its open water starts at the lane's edge.
TEST(CourseGeometryTest, BanksStandOnTheLaneEdgeAndTheWaterBehindThem) {
    for (int level : {1, 11, 21}) {
        std::optional<CourseDef> course = loadCourse(courseFilePath(level), nullptr);
        ASSERT_TRUE(course) << courseFileName(level);
        SCOPED_TRACE(level);
        const bool banked = level <= 20;
        EXPECT_EQ(hasBanks(course->environment), banked);
        EXPECT_EQ(bankBoundary(*course).size(), banked ? laneWalls(*course, 0.0f).size() : 0u);
        // Just beside the lane, halfway along it: bank in the forest and the cave, water at sea.
        const LaneFrame frame = laneFrameAt(*course, laneLength(*course) * 0.5f);
        for (float side : {-1.0f, 1.0f}) {
            // The offsets of 1 m and 5 m must fall in the bank and in the water behind it, so they
            // have to follow any change to the thickness of the walls.
            const glm::vec3 beside = frame.position + headingRight(frame.heading) * (side * (frame.halfWidth + 1.0f));
            const glm::vec3 beyond = frame.position + headingRight(frame.heading) * (side * (frame.halfWidth + 5.0f));
            EXPECT_EQ(inAnyBox(bankBoundary(*course), beside), banked);
            EXPECT_EQ(inAnyBox(waterBoundary(*course), beside), !banked);
            // At sea only the point 1 m out is checked; nothing is claimed about the one farther
            // away.
            if (banked) {
                EXPECT_TRUE(inAnyBox(waterBoundary(*course), beyond));
            }
        }
    }
}

}  // namespace
}  // namespace scenes
