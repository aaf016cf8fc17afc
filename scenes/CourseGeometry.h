#pragma once
// Measures on a course's lane for the race builder and the autopilot: arc length along the
// centre line, where a point lies relative to it, the lane's width there, and the boxes of open
// water around it. The lane is a strip of quadrilaterals along the centre-line polyline: at each
// point its edges stand half the point's width off both neighbouring segments (mitred), and it
// is cut square at the first and last point. In the forest and the cave a solid bank lines it
// and the open water that ends the run lies beyond the bank; at sea the open water starts at
// the lane's edge. All measures are taken on the water plane (x, z); only laneEdge and the
// wall builders allocate.
#include <glm/vec3.hpp>
#include <vector>

#include "scenes/CourseLoader.h"

namespace scenes {

// Banks and water boxes alike: this thick across, this high around the water plane.
inline constexpr float kWallThickness = 4.0f;
inline constexpr float kWallHeight = 2.0f;

// (sin h, 0, cos h) and the side to its right, (cos h, 0, -sin h); h in degrees.
glm::vec3 headingDirection(float headingDegrees);
glm::vec3 headingRight(float headingDegrees);
// The heading that faces along `direction` (its y is ignored), in (-180, 180].
float headingOf(const glm::vec3& direction);
// a - b wrapped to (-180, 180].
float headingDifference(float a, float b);

struct LaneProjection {
    // Along the centre line from its first point; below 0 behind it, above laneLength beyond it.
    float arcLength = 0.0f;
    // Distance from the centre line, positive to the right of the driving direction.
    float lateral = 0.0f;
};

struct LaneFrame {
    glm::vec3 position{0.0f};  // on the centre line
    float heading = 0.0f;      // driving direction there
    float halfWidth = 0.0f;
};

struct OrientedBox {
    glm::vec3 centre{0.0f};
    glm::vec3 halfExtents{0.0f};  // x across its heading, y up, z along its heading
    float heading = 0.0f;
    // A wall beside the lane: +1 when the lane lies off its +x face, -1 off its -x face; 0 for
    // an end cap or a corner post.
    int laneFace = 0;
};

float laneLength(const CourseDef& course);
// The nearest point of the centre line (whose ends run on straight past the first and last point).
LaneProjection projectOntoLane(const CourseDef& course, const glm::vec3& point);
// The centre line at an arc length; outside 0 to laneLength it runs on straight.
LaneFrame laneFrameAt(const CourseDef& course, float arcLength);
float halfWidthAt(const CourseDef& course, float arcLength);
bool insideLane(const CourseDef& course, const glm::vec3& point);
// The lane's edge on the right (side > 0) or left (side < 0) of the driving direction, one
// point per centre-line point.
std::vector<glm::vec3> laneEdge(const CourseDef& course, float side);

// Boxes along both sides of the lane, behind its first point and beyond its last, their inner
// faces `gap` metres outside the lane's edge: kWallThickness thick, kWallHeight high around the
// water plane. Each box lies on one piece of the (widened) edge and neighbours overlap, so the
// wall is closed; no box reaches into the lane, or into the gap, as long as the lane does not
// come back near itself.
std::vector<OrientedBox> laneWalls(const CourseDef& course, float gap);
// Forest rivers and cave tunnels have solid banks; the sea is open.
bool hasBanks(game::Environment environment);
// The solid bank on the lane's edge; none at sea.
std::vector<OrientedBox> bankBoundary(const CourseDef& course);
// The "Water" that ends the run: beyond the bank where there is one, else on the lane's edge.
std::vector<OrientedBox> waterBoundary(const CourseDef& course);
bool boxContains(const OrientedBox& box, const glm::vec3& point);

}  // namespace scenes
