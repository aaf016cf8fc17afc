/*
 * Tests a loaded course against the rules that make it playable and turns the outcome into text.
 * Each check returns an empty string when its part passes, or one message, and the first message
 * ends the run. The level number, the checkpoint count and the lane come first, because gates,
 * obstacles, coins, water and scenery are then all judged by their position relative to the lane.
 * Distance along the lane and sideways offset from its centre line are the shared measures. A file
 * that fails to load is reported in the same form as a course that breaks a rule.
 */
#include "scenes/CourseValidator.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <initializer_list>
#include <limits>

#include "scenes/CourseGeometry.h"

namespace scenes {
namespace {

// Several messages below spell their limit out as text (0.5 to 15 m, 30 degrees, 20 degrees, 10 m,
// 3 to 12 coins), so a limit changed here needs the same change there.
constexpr float kMaxLaneStep = 15.0f;  // m between centre-line points
constexpr float kMinLaneStep = 0.5f;
constexpr float kMaxLaneBend = 30.0f;  // degrees at one centre-line point
constexpr float kMinLaneWidth = 12.0f;
constexpr float kMaxWidthChange = 0.5f;  // m of width per m along the lane
constexpr float kMinInnerRadius = 5.0f;  // radius left at the inner bank of the tightest bend
constexpr float kMaxHeadingOff = 20.0f;  // degrees between a gate or the start and the lane
constexpr float kMinGateShare = 0.75f;   // of the lane width a gate must span
constexpr float kMinGateSpacing = 10.0f;
constexpr float kJetSkiLength = 3.0f;  // obstacles closer than this along the lane block together
constexpr int kMinCoins = 3;
constexpr int kMaxCoins = 12;
constexpr float kBankMargin = 0.9f * kWallThickness;  // how far past the lane's edge the bank alone stands
constexpr float kInfinity = std::numeric_limits<float>::infinity();

// A fault, or empty when the part checked is fine.
using Fault = std::string;

std::string metres(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f m", static_cast<double>(value));
    return text;
}

std::string indexed(const char* list, std::size_t index) {
    return std::string(list) + "[" + std::to_string(index) + "]";
}

// Radius of the circle through three points; infinite when they lie on a line.
float circleRadius(glm::vec3 a, glm::vec3 b, glm::vec3 c) {
    glm::vec2 p{a.x, a.z}, q{b.x, b.z}, r{c.x, c.z};
    // The cross product of two sides is twice the triangle's area, and its sign, which only tells
    // left from right, is dropped.
    float doubleArea = std::abs((q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x));
    // Points on a line or on top of each other span no area; returning here also avoids a division
    // by zero.
    if (doubleArea < 1e-9f) return kInfinity;
    // Radius = product of the sides / (4 * area). For (-5,0), (0,5), (5,0) the doubled area is 50
    // and the product of the sides 500, so the radius is 500 / 100 = 5.
    return glm::length(q - p) * glm::length(r - q) * glm::length(r - p) / (2.0f * doubleArea);
}

// Angle at b between the segment arriving from a and the one leaving for c; unsigned, so left and
// right bends meet the same limit.
float turnDegrees(glm::vec3 a, glm::vec3 b, glm::vec3 c) {
    return std::abs(headingDifference(headingOf(c - b), headingOf(b - a)));
}

Fault checkLane(const CourseDef& course) {
    const auto& lane = course.lane;
    if (lane.size() < 2) return "lane: needs at least 2 points";
    for (std::size_t i = 0; i < lane.size(); ++i) {
        if (lane[i].width < kMinLaneWidth)
            return indexed("lane", i) + ".width: " + metres(lane[i].width) + " is too narrow (at least " +
                   metres(kMinLaneWidth) + ")";
        // The first point has nothing before it, so only its width is tested.
        if (i == 0) continue;
        float step = glm::distance(lane[i].position, lane[i - 1].position);
        if (step < kMinLaneStep || step > kMaxLaneStep)
            return indexed("lane", i) + ": " + metres(step) + " from the point before it (0.5 to 15 m)";
        // The allowance grows with the step: over 10 m the width may change by 5 m.
        if (std::abs(lane[i].width - lane[i - 1].width) > kMaxWidthChange * step)
            return indexed("lane", i) + ".width: changes by " + metres(std::abs(lane[i].width - lane[i - 1].width)) +
                   " from the point before it (at most half the distance between them)";
        // A bend needs a neighbour on both sides, so the last point skips the tests below.
        if (i + 1 == lane.size()) continue;
        if (turnDegrees(lane[i - 1].position, lane[i].position, lane[i + 1].position) > kMaxLaneBend)
            return indexed("lane", i) + ": bends by more than 30 degrees at one point";
        // The angle alone does not limit tightness: points 2 m apart that turn 20 degrees each
        // pass it, yet lie on a radius of about 5.8 m.
        float radius = circleRadius(lane[i - 1].position, lane[i].position, lane[i + 1].position);
        if (radius < kMinTurnRadius)
            return indexed("lane", i) + ": turns on a radius of " + metres(radius) + " (at least " +
                   metres(kMinTurnRadius) + ")";
        // The inner bank runs half a lane width closer to the bend's centre than the centre line
        // does. A lane 20 m wide therefore needs a radius of 10 + 5 = 15 m.
        if (radius < lane[i].width * 0.5f + kMinInnerRadius)
            return indexed("lane", i) + ": the inner bank of a bend on a radius of " + metres(radius) +
                   " folds over itself";
    }
    float length = laneLength(course);
    float budget = laneBudget(course.level);
    if (length > budget) return "lane: " + metres(length) + " long, the countdown allows at most " + metres(budget);
    return {};
}

// The gate or start pose lies in the lane, faces along it and, for gates, spans it.
Fault checkPose(const CourseDef& course, const std::string& name, glm::vec3 position, float heading, float width,
                float& arcOut) {
    // The distance along the lane is handed back through arcOut, so checkGates can compare each
    // gate with the one before it.
    LaneProjection p = projectOntoLane(course, position);
    arcOut = p.arcLength;
    if (!insideLane(course, position)) return name + ": outside the lane";
    LaneFrame frame = laneFrameAt(course, p.arcLength);
    if (std::abs(headingDifference(heading, frame.heading)) > kMaxHeadingOff)
        return name + ": faces more than 20 degrees away from the lane";
    // A negative width means the pose has none, as for the start. With a half-width of 8 m the
    // lane is 16 m wide and a gate must span at least 12 m.
    if (width >= 0.0f && width < kMinGateShare * 2.0f * frame.halfWidth)
        return name + ".width: " + metres(width) + " leaves the lane open beside it (lane " +
               metres(2.0f * frame.halfWidth) + " wide)";
    return {};
}

// Walks the checkpoints in list order with the finish as one extra step at the end, so it obeys
// the same rules. The first gate is measured from the start: with the start at 5 m it must lie at
// 15 m or later.
Fault checkGates(const CourseDef& course, float startArc) {
    float previousArc = startArc;
    std::string previous = "the start";
    for (std::size_t i = 0; i <= course.checkpoints.size(); ++i) {
        bool isFinish = i == course.checkpoints.size();
        const GateDef& gate = isFinish ? course.finish : course.checkpoints[i];
        std::string name = isFinish ? std::string("finish") : indexed("checkpoints", i);
        float arc = 0.0f;
        if (Fault fault = checkPose(course, name, gate.position, gate.heading, gate.width, arc); !fault.empty())
            return fault;
        // Tested before the spacing, as a gate behind the previous one would otherwise be reported
        // with a negative distance.
        if (arc <= previousArc)
            return name + ": at " + metres(arc) + " along the lane, not after " + previous + " at " +
                   metres(previousArc);
        if (arc - previousArc < kMinGateSpacing)
            return name + ": only " + metres(arc - previousArc) + " after " + previous + " (at least 10 m)";
        previousArc = arc;
        previous = name;
    }
    return {};
}

// Listed in order around the footprint; the obstacle's height plays no part.
std::array<glm::vec3, 4> corners(const ObstacleDef& ob) {
    glm::vec3 across = headingRight(ob.heading) * (ob.size.x * 0.5f);
    glm::vec3 along = headingDirection(ob.heading) * (ob.size.z * 0.5f);
    return {ob.position + across + along, ob.position + across - along, ob.position - across - along,
            ob.position - across + along};
}

// u and v tell how far the point lies beyond the sides, negative within them; clamping makes the
// distance 0 inside the footprint. For a size of 4 by 2, a point 5 across and 5 along gives u = 3,
// v = 4 and a distance of 5.
float footprintDistance(const ObstacleDef& ob, glm::vec3 point) {
    glm::vec3 offset = point - ob.position;
    float u = std::abs(glm::dot(offset, headingRight(ob.heading))) - ob.size.x * 0.5f;
    float v = std::abs(glm::dot(offset, headingDirection(ob.heading))) - ob.size.z * 0.5f;
    return glm::length(glm::vec2(std::max(u, 0.0f), std::max(v, 0.0f)));
}

// Where an obstacle lies in lane coordinates.
struct Span {
    float arcMin, arcMax, lateralMin, lateralMax;
};

Span spanOnLane(const CourseDef& course, const ObstacleDef& ob) {
    // Starts inside out, so the first corner sets all four limits. Corners alone decide them, so
    // an obstacle standing askew counts as the lane-aligned rectangle around it.
    Span span{kInfinity, -kInfinity, kInfinity, -kInfinity};
    for (glm::vec3 corner : corners(ob)) {
        LaneProjection p = projectOntoLane(course, corner);
        span = {std::min(span.arcMin, p.arcLength), std::max(span.arcMax, p.arcLength),
                std::min(span.lateralMin, p.lateral), std::max(span.lateralMax, p.lateral)};
    }
    return span;
}

// The widest way past obstacle `index` and every obstacle beside it.
float freePassage(const CourseDef& course, const std::vector<Span>& spans, std::size_t index) {
    float from = spans[index].arcMin - kJetSkiLength, to = spans[index].arcMax + kJetSkiLength;
    // The narrowest width sampled in the window counts. The loop stops short of its end, so that
    // end is read here first.
    float half = halfWidthAt(course, to);
    for (float s = from; s < to; s += 1.0f) half = std::min(half, halfWidthAt(course, s));
    std::vector<std::pair<float, float>> taken;
    // The obstacle itself is among those found. Clamping reduces whatever sticks out past the
    // lane's edge to nothing, so it can't distort the gaps.
    for (const Span& span : spans)
        if (span.arcMax >= from && span.arcMin <= to)
            taken.emplace_back(std::clamp(span.lateralMin, -half, half), std::clamp(span.lateralMax, -half, half));
    // The sweep below needs the intervals ordered by their left end.
    std::sort(taken.begin(), taken.end());
    // Sweeps from the left edge, keeping the widest gap. With half = 8 and intervals [-3, 1] and
    // [0, 4], the gaps are 5, none and 4, so the result is 5.
    float widest = 0.0f, edge = -half;
    for (auto [lo, hi] : taken) {
        widest = std::max(widest, lo - edge);
        // The maximum matters when one interval lies within another: after [-5, 5], [-2, 0] must
        // not pull the edge back.
        edge = std::max(edge, hi);
    }
    return std::max(widest, half - edge);
}

Fault checkObstacles(const CourseDef& course) {
    // All spans are needed before the first passage is measured, since obstacles later in the list
    // may stand beside it.
    std::vector<Span> spans;
    for (const ObstacleDef& ob : course.obstacles) spans.push_back(spanOnLane(course, ob));
    for (std::size_t i = 0; i < course.obstacles.size(); ++i) {
        const ObstacleDef& ob = course.obstacles[i];
        std::string name = indexed("obstacles", i);
        // Only the centre must be inside; the body may reach over the edge.
        if (!insideLane(course, ob.position)) return name + ": stands outside the lane";
        float toStart = footprintDistance(ob, course.start.position);
        if (toStart < kStartClearance) return name + ": " + metres(toStart) + " from the start (keep 25 m clear)";
        // As in checkGates, the index one past the checkpoints stands for the finish.
        for (std::size_t g = 0; g <= course.checkpoints.size(); ++g) {
            bool isFinish = g == course.checkpoints.size();
            float toGate = footprintDistance(ob, isFinish ? course.finish.position : course.checkpoints[g].position);
            if (toGate < kGateClearance)
                return name + ": " + metres(toGate) + " from " +
                       (isFinish ? std::string("the finish") : indexed("checkpoints", g)) + " (keep 8 m clear)";
        }
        float passage = freePassage(course, spans, i);
        if (passage < kFreePassage)
            return name + ": blocks the lane at " + metres(spans[i].arcMin) + " (widest free passage " +
                   metres(passage) + ", needs 6 m)";
    }
    return {};
}

Fault checkCoins(const CourseDef& course) {
    auto count = static_cast<int>(course.coins.size());
    if (count < kMinCoins || count > kMaxCoins)
        return "coins: " + std::to_string(count) + " coins, a course holds 3 to 12";
    for (std::size_t i = 0; i < course.coins.size(); ++i) {
        const glm::vec3 at = course.coins[i].position;
        LaneProjection p = projectOntoLane(course, at);
        // With a half-width of 8 m a coin may be at most 4 m off the centre line.
        if (!insideLane(course, at) || std::abs(p.lateral) > 0.5f * halfWidthAt(course, p.arcLength))
            return indexed("coins", i) + ": " + metres(std::abs(p.lateral)) +
                   " off the centre line (keep to the middle half of the lane)";
        for (std::size_t k = 0; k < course.obstacles.size(); ++k) {
            // Height is dropped, so a coin hanging high above an obstacle still counts as too
            // close to it.
            const glm::vec3 flat{at.x, 0.0f, at.z};
            const float gap = footprintDistance(course.obstacles[k], flat);
            if (gap < kCoinClearance)
                return indexed("coins", i) + ": " + metres(gap) + " from " + indexed("obstacles", k) + " (keep " +
                       metres(kCoinClearance) + " clear)";
        }
    }
    return {};
}

// The first of `boxes` that holds a point `share` half-widths off the centre line (or `beyond`
// metres past the lane's edge) anywhere along the lane.
Fault boxOverLane(const CourseDef& course, const std::vector<OrientedBox>& boxes, const char* what,
                  std::initializer_list<float> shares, float beyond) {
    float length = laneLength(course);
    // Probes at 0.5 m, 1.5 m and so on along the lane.
    for (float s = 0.5f; s < length; s += 1.0f) {
        LaneFrame frame = laneFrameAt(course, s);
        glm::vec3 right = headingRight(frame.heading);
        for (float share : shares) {
            // `beyond` pushes outward on the side the share points to; a share of 0 stays on the
            // centre line. With a half-width of 8, share -1 and beyond 0.9 give -8.9.
            float lateral = share * frame.halfWidth + (share > 0.0f ? beyond : share < 0.0f ? -beyond : 0.0f);
            glm::vec3 point = frame.position + right * lateral;
            for (std::size_t b = 0; b < boxes.size(); ++b) {
                // Cheap rejection: no point of a box is farther from its centre than its half
                // diagonal.
                if (glm::distance(point, boxes[b].centre) > glm::length(boxes[b].halfExtents)) continue;
                if (boxContains(boxes[b], point))
                    return std::string(what) + " " + std::to_string(b) + " covers the lane at " + metres(s) +
                           " along it, " + metres(lateral) + " from the centre line";
            }
        }
    }
    return {};
}

// Neither bank nor water reaches into the lane; behind a bank the water keeps the bank's
// thickness off the lane's edge, so only a jet ski beyond the bank is in open water.
Fault checkWater(const CourseDef& course) {
    // The outer probes stop at 95% of the half-width, so a box that merely touches the lane's edge
    // passes.
    if (Fault fault = boxOverLane(course, bankBoundary(course), "bank box", {0.0f, -0.5f, 0.5f, -0.95f, 0.95f}, 0.0f);
        !fault.empty())
        return fault;
    if (Fault fault = boxOverLane(course, waterBoundary(course), "water box", {0.0f, -0.5f, 0.5f, -0.95f, 0.95f}, 0.0f);
        !fault.empty())
        return fault;
    // Without banks there is no thickness to keep free, and water may begin right at the edge.
    if (!hasBanks(course.environment)) return {};
    if (Fault fault = boxOverLane(course, waterBoundary(course), "water box", {-1.0f, 1.0f}, kBankMargin);
        !fault.empty())
        return fault + " (inside the bank)";
    return {};
}

// Tests the position alone; the scale is not taken into account.
Fault checkScenery(const CourseDef& course) {
    for (std::size_t i = 0; i < course.scenery.size(); ++i)
        if (insideLane(course, course.scenery[i].position)) return indexed("scenery", i) + ": stands inside the lane";
    return {};
}

Fault firstFault(const CourseDef& course) {
    // Must come first: the row is read just below, and a level without one has a lane budget of 0.
    auto row = game::levelRow(course.level);
    if (!row) return "level: " + std::to_string(course.level) + " is not a level";
    if (course.checkpoints.size() != static_cast<std::size_t>(row->checkpoints))
        return "checkpoints: " + std::to_string(course.checkpoints.size()) + " gates, level " +
               std::to_string(course.level) + " needs " + std::to_string(row->checkpoints);
    if (Fault fault = checkLane(course); !fault.empty()) return fault;
    float startArc = 0.0f;
    // The width of -1 skips the span test; startArc is filled in for checkGates.
    if (Fault fault = checkPose(course, "start", course.start.position, course.start.heading, -1.0f, startArc);
        !fault.empty())
        return fault;
    if (Fault fault = checkGates(course, startArc); !fault.empty()) return fault;
    // The order decides which fault is reported when a course has several.
    for (auto check : {checkObstacles, checkCoins, checkWater, checkScenery})
        if (Fault fault = check(course); !fault.empty()) return fault;
    return {};
}

}  // namespace

// An unknown level gets 0, which no lane with any length can meet.
float laneBudget(int level) {
    auto row = game::levelRow(level);
    return row ? kCountdownShare * row->countdown * kCourseSpeed : 0.0f;
}

CourseCheck checkCourse(const CourseDef& course) {
    // The `true` is a placeholder; the next line derives ok from the message, so the two always
    // agree.
    CourseCheck check{course.level, true, firstFault(course)};
    check.ok = check.message.empty();
    return check;
}

std::vector<CourseCheck> checkAllCourses() {
    std::vector<CourseCheck> checks;
    for (int level = 1; level <= game::kLevelCount; ++level) {
        std::string error;
        std::optional<CourseDef> course = loadCourse(courseFilePath(level), &error);
        // A load failure carries the loader's message and doesn't stop the remaining levels.
        checks.push_back(course ? checkCourse(*course) : CourseCheck{level, false, error});
        checks.back().level = level;
    }
    return checks;
}

// Gives "level 07: ok" or "level 07: FAIL lane: needs at least 2 points".
std::string formatCourseCheck(const CourseCheck& check) {
    char head[32];
    std::snprintf(head, sizeof head, "level %02d: ", check.level);
    return std::string(head) + (check.ok ? "ok" : "FAIL " + check.message);
}

}  // namespace scenes
