#include "scenes/CourseGeometry.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>
#include <glm/vec2.hpp>
#include <limits>

namespace scenes {
namespace {

using Vec2 = glm::vec2;

constexpr float kDegenerate = 1e-4f;  // segments shorter than this carry no direction

Vec2 flat(const glm::vec3& v) { return {v.x, v.z}; }
glm::vec3 onWater(Vec2 v) { return {v.x, 0.0f, v.y}; }
Vec2 rightOf(Vec2 direction) { return {direction.y, -direction.x}; }
float cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }
float headingOf2(Vec2 direction) { return glm::degrees(std::atan2(direction.x, direction.y)); }

struct Segment {
    Vec2 from{0.0f};
    Vec2 to{0.0f};
    Vec2 direction{0.0f, 1.0f};
    float length = 0.0f;
    float startArc = 0.0f;
    float halfFrom = 0.0f;
    float halfTo = 0.0f;
};

// Calls visit(segment) for every segment of the centre line that has a direction, in order;
// visit returns false to stop.
template <class Visit>
void forEachSegment(const CourseDef& course, Visit visit) {
    float arc = 0.0f;
    for (std::size_t i = 0; i + 1 < course.lane.size(); ++i) {
        Segment s;
        s.from = flat(course.lane[i].position);
        s.to = flat(course.lane[i + 1].position);
        s.length = glm::length(s.to - s.from);
        if (!(s.length >= kDegenerate)) continue;
        s.direction = (s.to - s.from) / s.length;
        s.startArc = arc;
        s.halfFrom = course.lane[i].width * 0.5f;
        s.halfTo = course.lane[i + 1].width * 0.5f;
        arc += s.length;
        if (!visit(s)) return;
    }
}

std::vector<Segment> segments(const CourseDef& course) {
    std::vector<Segment> out;
    forEachSegment(course, [&](const Segment& s) {
        out.push_back(s);
        return true;
    });
    return out;
}

// The edge point at a centre-line point whose segments have the right normals `before` and
// `after`: half the width off the lines of both segments (a mitre, capped at very sharp bends).
Vec2 edgePoint(Vec2 centre, Vec2 before, Vec2 after, float half, float side) {
    float denominator = std::max(1.0f + glm::dot(before, after), 0.25f);
    return centre + (before + after) * (side * half / denominator);
}

// One piece of the lane between two centre-line points.
struct Quad {
    Vec2 left0, right0, left1, right1;
};

// `widen` moves both edges that far outward, so the quads of a lane grown on both sides.
template <class Visit>
void forEachQuad(const CourseDef& course, Visit visit, float widen = 0.0f) {
    bool started = false;
    Segment previous;
    Vec2 left0{0.0f}, right0{0.0f};
    forEachSegment(course, [&](const Segment& s) {
        Vec2 normal = rightOf(s.direction);
        float half = s.halfFrom + widen;
        if (!started) {
            left0 = s.from - normal * half;
            right0 = s.from + normal * half;
        } else {
            Vec2 before = rightOf(previous.direction);
            Vec2 left1 = edgePoint(s.from, before, normal, half, -1.0f);
            Vec2 right1 = edgePoint(s.from, before, normal, half, 1.0f);
            visit(Quad{left0, right0, left1, right1});
            left0 = left1;
            right0 = right1;
        }
        previous = s;
        started = true;
        return true;
    });
    if (!started) return;
    Vec2 normal = rightOf(previous.direction);
    float half = previous.halfTo + widen;
    visit(Quad{left0, right0, previous.to - normal * half, previous.to + normal * half});
}

bool inTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    float d1 = cross(b - a, p - a), d2 = cross(c - b, p - b), d3 = cross(a - c, p - c);
    bool negative = d1 < 0.0f || d2 < 0.0f || d3 < 0.0f;
    bool positive = d1 > 0.0f || d2 > 0.0f || d3 > 0.0f;
    return !(negative && positive);
}

std::vector<Vec2> edgeLine(const CourseDef& course, float side, float widen = 0.0f) {
    std::vector<Vec2> edge;
    forEachQuad(
        course,
        [&](const Quad& q) {
            if (edge.empty()) edge.push_back(side > 0.0f ? q.right0 : q.left0);
            edge.push_back(side > 0.0f ? q.right1 : q.left1);
        },
        widen);
    return edge;
}

// How far the wall box along `from` runs on past a joint into `to`. Where the edge bends away
// from the wall the box must cover the wedge that opens on the wall's outer face; where it bends
// toward the wall the neighbours already overlap, and a short run on closes the seam of a nearly
// straight joint while reaching at most a millimetre into the lane.
float jointOverlap(Vec2 from, Vec2 to, float side) {
    float bend = std::abs(cross(from, to));
    if (glm::dot(to, rightOf(from) * side) > 0.0f) return bend > 0.002f ? 0.001f / bend : 0.5f;
    return kWallThickness * bend + 0.5f;
}

OrientedBox boxAlong(Vec2 start, Vec2 direction, float from, float to, Vec2 outward, float thickness) {
    OrientedBox box;
    box.centre = onWater(start + direction * ((from + to) * 0.5f) + outward * (thickness * 0.5f));
    box.halfExtents = {thickness * 0.5f, kWallHeight * 0.5f, (to - from) * 0.5f};
    box.heading = headingOf2(direction);
    box.laneFace = glm::dot(outward, rightOf(direction)) > 0.0f ? -1 : 1;  // the lane is behind `outward`
    return box;
}

void addSideWall(const CourseDef& course, const std::vector<Segment>& segs, float side, float gap,
                 std::vector<OrientedBox>& boxes) {
    std::vector<Vec2> edge = edgeLine(course, side, gap);
    std::vector<Vec2> directions;
    std::vector<float> lengths;
    for (std::size_t k = 0; k + 1 < edge.size(); ++k) {
        Vec2 step = edge[k + 1] - edge[k];
        lengths.push_back(glm::length(step));
        directions.push_back(lengths.back() >= kDegenerate ? step / lengths.back() : segs[k].direction);
    }
    for (std::size_t k = 0; k < directions.size(); ++k) {
        // A piece of edge that runs backwards means the lane folds over itself here; its
        // neighbours cover the wall and the course check reports the fold.
        if (lengths[k] < kDegenerate || glm::dot(directions[k], segs[k].direction) <= 0.0f) continue;
        // The first and last pieces run on past the lane's ends to the outer face of the end caps.
        float back = k == 0 ? gap + kWallThickness : jointOverlap(directions[k], directions[k - 1], -side);
        float front =
            k + 1 == directions.size() ? gap + kWallThickness : jointOverlap(directions[k], directions[k + 1], side);
        boxes.push_back(
            boxAlong(edge[k], directions[k], -back, lengths[k] + front, rightOf(directions[k]) * side, kWallThickness));
    }
}

// The wall across a lane's end. Behind a gap, two corner posts fill the square between the cap
// and the side walls, which a lane whose width changes there meets slanted.
void addEndCap(Vec2 point, Vec2 outward, float halfWidth, float gap, std::vector<OrientedBox>& boxes) {
    OrientedBox cap;
    cap.centre = onWater(point + outward * (gap + kWallThickness * 0.5f));
    cap.halfExtents = {halfWidth + gap + kWallThickness, kWallHeight * 0.5f, kWallThickness * 0.5f};
    cap.heading = headingOf2(outward);
    boxes.push_back(cap);
    if (gap <= 0.0f) return;
    for (float side : {-1.0f, 1.0f}) {
        OrientedBox post = cap;
        post.centre = onWater(point + outward * ((gap + kWallThickness) * 0.5f) +
                              rightOf(outward) * (side * (halfWidth + gap + kWallThickness * 0.5f)));
        post.halfExtents = {kWallThickness * 0.5f, kWallHeight * 0.5f, (gap + kWallThickness) * 0.5f};
        boxes.push_back(post);
    }
}

}  // namespace

glm::vec3 headingDirection(float headingDegrees) {
    float h = glm::radians(headingDegrees);
    return {std::sin(h), 0.0f, std::cos(h)};
}

glm::vec3 headingRight(float headingDegrees) {
    float h = glm::radians(headingDegrees);
    return {std::cos(h), 0.0f, -std::sin(h)};
}

float headingOf(const glm::vec3& direction) { return headingOf2(flat(direction)); }

float headingDifference(float a, float b) {
    float d = std::fmod(a - b, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d <= -180.0f) d += 360.0f;
    return d;
}

float laneLength(const CourseDef& course) {
    float length = 0.0f;
    forEachSegment(course, [&](const Segment& s) {
        length += s.length;
        return true;
    });
    return length;
}

LaneProjection projectOntoLane(const CourseDef& course, const glm::vec3& point) {
    const Vec2 q = flat(point);
    LaneProjection best;
    if (course.lane.empty()) return best;
    best.lateral = glm::length(q - flat(course.lane.front().position));
    float bestDistance = std::numeric_limits<float>::infinity();
    float total = laneLength(course);
    bool first = true;
    forEachSegment(course, [&](const Segment& s) {
        float along = glm::dot(q - s.from, s.direction);
        float lo = first ? -std::numeric_limits<float>::infinity() : 0.0f;
        float hi = s.startArc + s.length >= total ? std::numeric_limits<float>::infinity() : s.length;
        first = false;
        along = std::clamp(along, lo, hi);
        Vec2 offset = q - (s.from + s.direction * along);
        float distance = glm::length(offset);
        if (distance < bestDistance) {
            bestDistance = distance;
            best.arcLength = s.startArc + along;
            best.lateral = glm::dot(offset, rightOf(s.direction)) >= 0.0f ? distance : -distance;
        }
        return true;
    });
    return best;
}

LaneFrame laneFrameAt(const CourseDef& course, float arcLength) {
    LaneFrame frame;
    if (course.lane.empty()) return frame;
    frame.position = onWater(flat(course.lane.front().position));
    frame.halfWidth = course.lane.front().width * 0.5f;
    bool found = false;
    forEachSegment(course, [&](const Segment& s) {
        if (found) return false;
        float along = arcLength - s.startArc;
        float f = std::clamp(along / s.length, 0.0f, 1.0f);
        frame.position = onWater(s.from + s.direction * along);
        frame.heading = headingOf2(s.direction);
        frame.halfWidth = s.halfFrom + (s.halfTo - s.halfFrom) * f;
        found = along < s.length;  // later segments take over beyond this one's end
        return true;
    });
    return frame;
}

float halfWidthAt(const CourseDef& course, float arcLength) { return laneFrameAt(course, arcLength).halfWidth; }

bool insideLane(const CourseDef& course, const glm::vec3& point) {
    const Vec2 p = flat(point);
    bool inside = false;
    forEachQuad(course, [&](const Quad& q) {
        inside = inside || inTriangle(p, q.left0, q.left1, q.right1) || inTriangle(p, q.left0, q.right1, q.right0);
    });
    return inside;
}

std::vector<glm::vec3> laneEdge(const CourseDef& course, float side) {
    std::vector<glm::vec3> edge;
    for (Vec2 p : edgeLine(course, side)) edge.push_back(onWater(p));
    return edge;
}

std::vector<OrientedBox> laneWalls(const CourseDef& course, float gap) {
    std::vector<OrientedBox> boxes;
    std::vector<Segment> segs = segments(course);
    if (segs.empty()) return boxes;
    addSideWall(course, segs, 1.0f, gap, boxes);
    addSideWall(course, segs, -1.0f, gap, boxes);
    addEndCap(segs.front().from, -segs.front().direction, segs.front().halfFrom, gap, boxes);
    addEndCap(segs.back().to, segs.back().direction, segs.back().halfTo, gap, boxes);
    return boxes;
}

bool hasBanks(game::Environment environment) { return environment != game::Environment::Sea; }

std::vector<OrientedBox> bankBoundary(const CourseDef& course) {
    return hasBanks(course.environment) ? laneWalls(course, 0.0f) : std::vector<OrientedBox>{};
}

std::vector<OrientedBox> waterBoundary(const CourseDef& course) {
    return laneWalls(course, hasBanks(course.environment) ? kWallThickness : 0.0f);
}

bool boxContains(const OrientedBox& box, const glm::vec3& point) {
    Vec2 offset = flat(point - box.centre);
    return std::abs(glm::dot(offset, flat(headingRight(box.heading)))) <= box.halfExtents.x &&
           std::abs(glm::dot(offset, flat(headingDirection(box.heading)))) <= box.halfExtents.z &&
           std::abs(point.y - box.centre.y) <= box.halfExtents.y;
}

}  // namespace scenes
