/*
 * Answers whether two boxes or spheres overlap, how to push them apart, and when a moving one
 * first touches the other. The public functions choose a routine by the pair of kinds; a mixed
 * pair is solved with the sphere first, and the normal is flipped when the caller had the box
 * first. Normals point from b towards a, the way a has to move to get clear. Sweeps take a at the
 * end of its motion and step back to find the start. Results are meaningful only when a function
 * returns true.
 */
#include "platform/physics/PhysicsGeometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/engine/SceneObject.h"

namespace platform {
namespace {

constexpr float kParallel = 1e-6f;      // squared length below which an edge-cross axis is dropped
constexpr float kEdgeAxisBias = 1.05f;  // face axes win near-ties: steadier contact normals
constexpr float kMinHorizontal = 0.3f;  // a push flatter than this cannot part curved shapes sideways
// Each step of the first search keeps two thirds of the interval, so 40 steps shrink it to about
// 1e-7 of its length; the halving search shrinks it further still.
constexpr int kSearchIterations = 40;

using Kind = WorldShape::Kind;

// Half the length of the box's shadow on the axis, which must be a unit vector. An unrotated box
// with half extents of 1 gives 0.6 + 0.8 = 1.4 along (0.6, 0.8, 0).
float projectedRadius(const WorldShape& box, const glm::vec3& axis) {
    return box.half.x * std::abs(glm::dot(box.axes[0], axis)) + box.half.y * std::abs(glm::dot(box.axes[1], axis)) +
           box.half.z * std::abs(glm::dot(box.axes[2], axis));
}

// The 15 candidate separating axes of two boxes; parallel edge pairs give none.
struct AxisSet {
    glm::vec3 axis[15];
    bool isEdge[15];
    int count = 0;
};

AxisSet separatingAxes(const WorldShape& a, const WorldShape& b) {
    AxisSet set;
    // Face axes go in first, so they win exact ties in the strict comparisons of the callers.
    for (int i = 0; i < 3; ++i) {
        set.axis[set.count] = a.axes[i];
        set.isEdge[set.count++] = false;
        set.axis[set.count] = b.axes[i];
        set.isEdge[set.count++] = false;
    }
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            const glm::vec3 cross = glm::cross(a.axes[i], b.axes[j]);
            // For unit axes this is the squared sine of the angle between the edges. Near zero the
            // cross product has no reliable direction, and for parallel edges the face axes
            // already cover the case.
            const float lengthSquared = glm::dot(cross, cross);
            if (lengthSquared < kParallel) continue;
            set.axis[set.count] = cross / std::sqrt(lengthSquared);
            set.isEdge[set.count++] = true;
        }
    }
    return set;
}

glm::vec3 toBoxLocal(const WorldShape& box, const glm::vec3& world) {
    // The axes are orthonormal, so the transpose is the inverse rotation.
    return glm::transpose(box.axes) * (world - box.center);
}

// Squared distance from a point in the box's own frame to the box.
float squaredDistanceToBox(const glm::vec3& p, const glm::vec3& half) {
    const glm::vec3 outside = glm::max(glm::abs(p) - half, glm::vec3(0.0f));
    return glm::dot(outside, outside);
}

// Direction out of the box for a point in its own frame: the nearest face when inside.
glm::vec3 boxOutwardLocal(const glm::vec3& p, const glm::vec3& half, float& distanceOut) {
    const glm::vec3 closest = glm::clamp(p, -half, half);
    const glm::vec3 diff = p - closest;
    const float lengthSquared = glm::dot(diff, diff);
    if (lengthSquared > 0.0f) {
        distanceOut = std::sqrt(lengthSquared);
        return diff / distanceOut;
    }
    // The point is inside or exactly on the surface, where there is no outward offset to
    // normalize. The face with the least room gives the direction instead.
    int face = 0;
    float room = half.x - std::abs(p.x);
    for (int i = 1; i < 3; ++i) {
        const float r = half[i] - std::abs(p[i]);
        if (r < room) {
            room = r;
            face = i;
        }
    }
    glm::vec3 normal(0.0f);
    normal[face] = p[face] >= 0.0f ? 1.0f : -1.0f;
    // Negative inside, so depths add up in the caller. For half extents of 1, the point (0.9, 0,
    // 0) gives normal +X and distance -0.1; a sphere of radius 0.5 there is 0.5 + 0.1 = 0.6 deep.
    distanceOut = -room;
    return normal;
}

bool penetrationSpheres(const WorldShape& a, const WorldShape& b, Contact& out) {
    const glm::vec3 d = a.center - b.center;
    const float reach = a.radius + b.radius;
    const float distanceSquared = glm::dot(d, d);
    // Spheres that merely touch do not penetrate, though overlapping counts them as meeting.
    if (distanceSquared >= reach * reach) return false;
    const float distance = std::sqrt(distanceSquared);
    // Coinciding centres define no direction, so a fixed one stands in and avoids dividing by
    // zero.
    out.normal = distance > 0.0f ? d / distance : glm::vec3(0.0f, 0.0f, 1.0f);
    out.depth = reach - distance;
    return true;
}

bool penetrationSphereBox(const WorldShape& sphere, const WorldShape& box, Contact& out) {
    const glm::vec3 p = toBoxLocal(box, sphere.center);
    if (squaredDistanceToBox(p, box.half) >= sphere.radius * sphere.radius) return false;
    float distance = 0.0f;
    out.normal = box.axes * boxOutwardLocal(p, box.half, distance);
    out.depth = sphere.radius - distance;
    // Checked again because rounding in the square root can leave a depth of zero after the
    // squared test has passed.
    return out.depth > 0.0f;
}

// Calls visit(axis, s, overlap) for every separating-axis candidate of two boxes, where s is the
// centres' distance along the axis; false as soon as one axis parts them.
template <class Visit>
bool forEachOverlappingAxis(const WorldShape& a, const WorldShape& b, const AxisSet& axes, Visit visit) {
    const glm::vec3 d = a.center - b.center;
    for (int i = 0; i < axes.count; ++i) {
        const glm::vec3& axis = axes.axis[i];
        const float s = glm::dot(d, axis);
        // The reach of both boxes along the axis minus the distance between their centres: how far
        // one must move along it to part them.
        const float overlap = projectedRadius(a, axis) + projectedRadius(b, axis) - std::abs(s);
        // Earlier axes have already been visited by then, so a visitor may have written a result
        // that the caller must drop on false.
        if (overlap <= 0.0f) return false;
        visit(i, axis, s, overlap);
    }
    return true;
}

bool penetrationBoxes(const WorldShape& a, const WorldShape& b, Contact& out) {
    const AxisSet axes = separatingAxes(a, b);
    float best = std::numeric_limits<float>::max();
    return forEachOverlappingAxis(a, b, axes, [&](int i, const glm::vec3& axis, float s, float overlap) {
        // The bias affects only the choice, not the reported depth. An edge overlap of 1.00 scores
        // 1.05 and loses to a face overlap of 1.04, which keeps the normal from flickering between
        // nearly equal axes.
        const float score = axes.isEdge[i] ? overlap * kEdgeAxisBias : overlap;
        if (score < best) {
            best = score;
            // s is positive when a lies on the positive side of the axis, so the sign turns the
            // normal from b towards a.
            out.normal = s >= 0.0f ? axis : -axis;
            out.depth = overlap;
        }
    });
}

// Along each axis, a sideways push of overlap / |horizontal part| parts the boxes; the least wins.
bool horizontalPenetrationBoxes(const WorldShape& a, const WorldShape& b, Contact& out) {
    const AxisSet axes = separatingAxes(a, b);
    float best = std::numeric_limits<float>::max();
    const bool overlapping =
        forEachOverlappingAxis(a, b, axes, [&](int i, const glm::vec3& axis, float s, float overlap) {
            const glm::vec3 flat(axis.x, 0.0f, axis.z);
            const float flatLength = glm::length(flat);
            // A nearly vertical axis offers no useful sideways push and would divide by almost
            // zero. It has still been tested for separation.
            if (flatLength < 1e-3f) return;
            // Moving sideways by one unit gains only flatLength along the axis. An overlap of 0.3
            // on an axis with a horizontal part of 0.6 takes a push of 0.5.
            const float push = overlap / flatLength;
            const float score = axes.isEdge[i] ? push * kEdgeAxisBias : push;
            if (score < best) {
                best = score;
                out.normal = (s >= 0.0f ? flat : -flat) / flatLength;
                out.depth = push;
            }
        });
    return overlapping && best < std::numeric_limits<float>::max();
}

// Spheres part sideways once their centres stand sqrt(reach² - dy²) apart across the plane.
bool horizontalPenetrationSpheres(const WorldShape& a, const WorldShape& b, Contact& out) {
    const glm::vec3 d = a.center - b.center;
    const float reach = a.radius + b.radius;
    // With a reach of 5 and a height difference of 3, rest is 25 - 9 = 16, so the centres must
    // stand 4 apart; if they are 1 apart now, the depth is 3. At zero or below, the height
    // difference alone keeps the spheres from overlapping.
    const float rest = reach * reach - d.y * d.y;
    const glm::vec3 flat(d.x, 0.0f, d.z);
    const float flatLength = glm::length(flat);
    if (rest <= 0.0f || flatLength * flatLength >= rest) return false;
    out.normal = flatLength > 0.0f ? flat / flatLength : glm::vec3(0.0f, 0.0f, 1.0f);
    out.depth = std::sqrt(rest) - flatLength;
    return true;
}

// Earliest touch of a sphere moving from `start` by `motion` against a box: the distance to a
// box along a line is convex, so a search for its least value and then for the first crossing
// is exact to float precision, corners and edges included.
bool sweepSphereBox(const glm::vec3& start, float radius, const glm::vec3& motion, const WorldShape& box,
                    SweepHit& hit) {
    // Works in the box's frame, where the box is axis-aligned and centred on the origin.
    const glm::vec3 p0 = toBoxLocal(box, start);
    const glm::vec3 d = glm::transpose(box.axes) * motion;
    // The box grown by the radius encloses every touching position, so clipping the path to it
    // gives a cheap interval from enter to exit within the step.
    const glm::vec3 reach = box.half + glm::vec3(radius);
    float enter = 0.0f;
    float exit = 1.0f;
    for (int i = 0; i < 3; ++i) {
        // With hardly any motion along this axis the division is avoided: the sphere either stays
        // outside the slab, which rules out a hit, or puts no limit on the interval.
        if (std::abs(d[i]) < 1e-12f) {
            if (std::abs(p0[i]) > reach[i]) return false;
            continue;
        }
        float t1 = (-reach[i] - p0[i]) / d[i];
        float t2 = (reach[i] - p0[i]) / d[i];
        if (t1 > t2) std::swap(t1, t2);
        enter = std::max(enter, t1);
        exit = std::min(exit, t2);
        if (enter > exit) return false;
    }
    const float radiusSquared = radius * radius;
    auto gap = [&](float t) { return squaredDistanceToBox(p0 + t * d, box.half) - radiusSquared; };
    float first = enter;
    // The grown box has square corners and the true contact surface has round ones. For half
    // extents and radius of 1, a path along x at height 1.8 enters the grown box at x = -2 but
    // touches only at -1.6. If the gap is already closed at enter, that is the answer.
    if (gap(enter) > 0.0f) {
        float lo = enter;
        float hi = exit;
        for (int i = 0; i < kSearchIterations; ++i) {
            const float m1 = lo + (hi - lo) / 3.0f;
            const float m2 = hi - (hi - lo) / 3.0f;
            // On a convex curve the least value cannot lie beyond the higher of the two probes, so
            // that outer third is dropped.
            if (gap(m1) <= gap(m2)) {
                hi = m2;
            } else {
                lo = m1;
            }
        }
        const float lowest = 0.5f * (lo + hi);
        // Even the closest approach leaves a gap, so the sphere passes by the corner or edge.
        if (gap(lowest) > 0.0f) return false;
        lo = enter;
        hi = lowest;
        // Invariant: the sphere is apart at lo and touching at hi. Ending on hi returns a time on
        // the touching side.
        for (int i = 0; i < kSearchIterations; ++i) {
            const float mid = 0.5f * (lo + hi);
            if (gap(mid) <= 0.0f) {
                hi = mid;
            } else {
                lo = mid;
            }
        }
        first = hi;
    }
    float distance = 0.0f;
    hit.time = first;
    hit.normal = box.axes * boxOutwardLocal(p0 + first * d, box.half, distance);
    return true;
}

bool sweepSpheres(const WorldShape& aEnd, const glm::vec3& motion, const WorldShape& b, SweepHit& hit) {
    // Measured relative to b, which turns the problem into a moving point against a sphere of
    // radius reach at the origin.
    const glm::vec3 start = aEnd.center - motion - b.center;
    const float reach = aEnd.radius + b.radius;
    const float c = glm::dot(start, start) - reach * reach;
    float t = 0.0f;
    // With c at or below zero the spheres already meet at the start, and the hit time stays 0.
    if (c > 0.0f) {
        const float a = glm::dot(motion, motion);
        const float halfB = glm::dot(motion, start);
        // No motion, or motion that does not bring the centres closer, cannot start a contact.
        if (a <= 0.0f || halfB >= 0.0f) return false;
        const float discriminant = halfB * halfB - a * c;
        if (discriminant < 0.0f) return false;
        // The smaller root is the moment of entry. From 10 units away with reach 2 and a motion of
        // 16 straight in, a = 256, halfB = -160 and c = 96, so t = (160 - 32) / 256 = 0.5.
        t = (-halfB - std::sqrt(discriminant)) / a;
        if (t > 1.0f) return false;
    }
    const glm::vec3 at = start + t * motion;
    const float length = glm::length(at);
    hit.time = t;
    hit.normal = length > 0.0f ? at / length : glm::vec3(0.0f, 0.0f, 1.0f);
    return true;
}

// Separating axes with motion: each axis allows contact during one interval of the step; the
// boxes touch where all the intervals meet, first at the latest of their starts.
bool sweepBoxes(const WorldShape& aEnd, const glm::vec3& motion, const WorldShape& b, SweepHit& hit) {
    // The motion does not rotate a, so one set of axes holds for the whole step.
    const AxisSet axes = separatingAxes(aEnd, b);
    const glm::vec3 d0 = aEnd.center - motion - b.center;
    float first = -std::numeric_limits<float>::max();
    float last = std::numeric_limits<float>::max();
    glm::vec3 firstNormal(0.0f, 0.0f, 1.0f);
    for (int i = 0; i < axes.count; ++i) {
        const glm::vec3& axis = axes.axis[i];
        const float reach = projectedRadius(aEnd, axis) + projectedRadius(b, axis);
        const float s0 = glm::dot(d0, axis);
        const float v = glm::dot(motion, axis);
        // No movement along this axis: either it parts the boxes throughout, or it sets no limit
        // on the time.
        if (std::abs(v) < 1e-12f) {
            if (std::abs(s0) > reach) return false;
            continue;
        }
        // The times at which the distance along the axis equals the reach. With reach 2, s0 = -5
        // and v = 6 they are 0.5 and about 1.17, and the normal at entry points down the axis.
        float t1 = (-reach - s0) / v;
        float t2 = (reach - s0) / v;
        if (t1 > t2) std::swap(t1, t2);
        if (t1 > first) {
            first = t1;
            firstNormal = s0 + t1 * v >= 0.0f ? axis : -axis;
        }
        last = std::min(last, t2);
        // One axis has parted the boxes before another lets them meet, so they miss each other.
        if (first > last) return false;
    }
    if (first > 1.0f || last < 0.0f) return false;
    // The boxes already meet at the start. The axis entered last depends on the motion rather than
    // on the shallowest way out, so the normal is taken from the penetration at the start pose;
    // firstNormal remains for boxes that only touch.
    if (first <= 0.0f) {
        Contact contact;
        const WorldShape start = aEnd.movedBy(-motion);
        hit.time = 0.0f;
        hit.normal = penetrationBoxes(start, b, contact) ? contact.normal : firstNormal;
        return true;
    }
    hit.time = first;
    hit.normal = firstNormal;
    return true;
}

}  // namespace

Aabb merged(const Aabb& a, const Aabb& b) { return {glm::min(a.min, b.min), glm::max(a.max, b.max)}; }
Aabb translated(const Aabb& box, const glm::vec3& offset) { return {box.min + offset, box.max + offset}; }

Pose worldPose(const SceneObject& object) {
    const Transform& own = object.transform();
    Pose pose{own.localPosition, own.localRotation, own.localScale};
    // Climbs from the object to the root, applying each parent's scale, rotation and position in
    // turn. A child at (1, 0, 0) under a parent at (10, 0, 0) scaled by 2 ends up at (12, 0, 0).
    // Scales are multiplied per component, so the result holds no shear, unlike the matrix from
    // Transform::localToWorld.
    for (const SceneObject* parent = object.parent(); parent; parent = parent->parent()) {
        const Transform& t = parent->transform();
        pose.position = t.localPosition + t.localRotation * (t.localScale * pose.position);
        pose.rotation = t.localRotation * pose.rotation;
        pose.scale = t.localScale * pose.scale;
    }
    return pose;
}

Aabb WorldShape::bounds() const {
    if (kind == Kind::Sphere) return {center - glm::vec3(radius), center + glm::vec3(radius)};
    // Adds up how far each box axis reaches along the world axes. A box with half extents of 1
    // turned 45 degrees about Y extends about 1.41 in x and z.
    const glm::vec3 extent = glm::abs(axes[0]) * half.x + glm::abs(axes[1]) * half.y + glm::abs(axes[2]) * half.z;
    return {center - extent, center + extent};
}

WorldShape WorldShape::movedBy(const glm::vec3& offset) const {
    WorldShape moved = *this;
    moved.center += offset;
    return moved;
}

bool overlapping(const WorldShape& a, const WorldShape& b) {
    if (a.kind == Kind::Sphere && b.kind == Kind::Sphere) {
        const glm::vec3 d = a.center - b.center;
        const float reach = a.radius + b.radius;
        return glm::dot(d, d) <= reach * reach;
    }
    if (a.kind == Kind::Box && b.kind == Kind::Box) {
        const AxisSet axes = separatingAxes(a, b);
        const glm::vec3 d = a.center - b.center;
        for (int i = 0; i < axes.count; ++i) {
            const glm::vec3& axis = axes.axis[i];
            // A strict comparison, so boxes that just touch count as overlapping here, as the
            // sphere tests do.
            if (std::abs(glm::dot(d, axis)) > projectedRadius(a, axis) + projectedRadius(b, axis)) return false;
        }
        return true;
    }
    const WorldShape& sphere = a.kind == Kind::Sphere ? a : b;
    const WorldShape& box = a.kind == Kind::Sphere ? b : a;
    return squaredDistanceToBox(toBoxLocal(box, sphere.center), box.half) <= sphere.radius * sphere.radius;
}

bool penetration(const WorldShape& a, const WorldShape& b, Contact& out) {
    if (a.kind == Kind::Sphere && b.kind == Kind::Sphere) return penetrationSpheres(a, b, out);
    if (a.kind == Kind::Box && b.kind == Kind::Box) return penetrationBoxes(a, b, out);
    if (a.kind == Kind::Sphere) return penetrationSphereBox(a, b, out);
    if (!penetrationSphereBox(b, a, out)) return false;
    // The sphere was passed first, so its normal points towards b and has to be reversed.
    out.normal = -out.normal;
    return true;
}

bool horizontalPenetration(const WorldShape& a, const WorldShape& b, Contact& out) {
    if (a.kind == Kind::Box && b.kind == Kind::Box) return horizontalPenetrationBoxes(a, b, out);
    if (a.kind == Kind::Sphere && b.kind == Kind::Sphere) return horizontalPenetrationSpheres(a, b, out);
    if (!penetration(a, b, out)) return false;
    const glm::vec3 flat(out.normal.x, 0.0f, out.normal.z);
    const float flatLength = glm::length(flat);
    // The shapes do overlap here, but mostly one above the other. False therefore means that no
    // sideways push is offered, not that the shapes are apart.
    if (flatLength < kMinHorizontal) return false;
    out.normal = flat / flatLength;
    // Stretches the depth to suit the flattened direction: a normal of (0.6, 0.8, 0) with depth
    // 0.3 becomes (1, 0, 0) with depth 0.5.
    out.depth /= flatLength;
    return true;
}

bool sweep(const WorldShape& aEnd, const glm::vec3& motion, const WorldShape& b, SweepHit& hit) {
    // Without motion there is no time of entry to solve for, so this is a plain overlap test
    // reported at time 0. Shapes that only touch have no penetration normal and get the fixed one.
    if (motion == glm::vec3(0.0f)) {
        Contact contact;
        if (!overlapping(aEnd, b)) return false;
        hit.time = 0.0f;
        hit.normal = penetration(aEnd, b, contact) ? contact.normal : glm::vec3(0.0f, 0.0f, 1.0f);
        return true;
    }
    if (aEnd.kind == Kind::Sphere && b.kind == Kind::Sphere) return sweepSpheres(aEnd, motion, b, hit);
    if (aEnd.kind == Kind::Box && b.kind == Kind::Box) return sweepBoxes(aEnd, motion, b, hit);
    if (aEnd.kind == Kind::Sphere) return sweepSphereBox(aEnd.center - motion, aEnd.radius, motion, b, hit);
    // A box against a still sphere is the sphere swept the other way against a still box.
    if (!sweepSphereBox(b.center + motion, b.radius, -motion, aEnd, hit)) return false;
    // The swept sphere was b, so its normal points from a to b and is reversed to match the other
    // pairs.
    hit.normal = -hit.normal;
    return true;
}

}  // namespace platform
