/*
 * Checks the shape mathematics on its own, without an engine or scene. One table drives sweeps,
 * which find when and where a moving shape first meets a still one; the other drives penetration,
 * which finds the shortest way out of an overlap, optionally kept level. Besides comparing with
 * values worked out by hand, both tests move the shape by the reported result and ask overlapping
 * whether it agrees.
 */
#include "platform/physics/PhysicsGeometry.h"

#include <gtest/gtest.h>

#include "platform/engine/Transform.h"

namespace {

using platform::Contact;
using platform::SweepHit;
using platform::WorldShape;

WorldShape sphere(glm::vec3 center, float radius) {
    WorldShape s;
    s.kind = WorldShape::Kind::Sphere;
    s.center = center;
    s.radius = radius;
    return s;
}

// half holds half the extents along the box's own axes, so 0.5 makes a unit cube; kind is left at
// its default.
WorldShape box(glm::vec3 center, glm::vec3 half, float yawDegrees = 0) {
    WorldShape b;
    b.center = center;
    b.half = half;
    b.axes = glm::mat3_cast(platform::eulerDegrees({0, yawDegrees, 0}));
    return b;
}

void expectNear(glm::vec3 actual, glm::vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.z, expected.z, 1e-3f);
}

struct SweepCase {
    const char* name;
    WorldShape end;  // where the mover ends the step
    // The whole displacement of the step, so the mover starts at end minus motion, and time is the
    // fraction of it covered at contact, from 0 to 1.
    glm::vec3 motion;
    WorldShape still;
    bool hits;
    float time;
    glm::vec3 normal;
};

const glm::vec3 kHalf{0.5f};
// Half the diagonal of a unit square: how far a unit box turned by 45 degrees reaches along x.
const float kDiagonal = 0.70710678f;

TEST(PhysicsGeometry, SweepsFindTheFirstMomentOfContact) {
    // In the first case the centre goes from z = -2 to 2 and touches at -1, the sum of the radii,
    // so time is 1/4. Over the corner, the centre at 0.18371 is about (0.997, 0, 0.551), which is
    // 0.5 from the corner (0.5, 0.5), and that offset gives the normal. The turned box's corner is
    // at x = -0.707 and the mover's front starts at -2.5, giving 1.793 / 4.
    const SweepCase cases[] = {
        {"sphere into sphere", sphere({0, 0, 2}, 0.5f), {0, 0, 4}, sphere({}, 0.5f), true, 0.25f, {0, 0, -1}},
        {"sphere into box face", sphere({0, 0, 2}, 0.5f), {0, 0, 4}, box({}, kHalf), true, 0.25f, {0, 0, -1}},
        // Line x + z = 1 + 0.6·√2 passes 0.6 from the corner (0.5, 0.5): within the box grown by
        // the radius, outside its rounded shape.
        {"sphere just clear of a box corner",
         sphere({1.8485f - 3, 0, 0 + 3}, 0.5f),
         {-3, 0, 3},
         box({}, kHalf),
         false,
         0,
         {}},
        {"sphere over a box corner",
         sphere({1.5485f - 3, 0, 0 + 3}, 0.5f),
         {-3, 0, 3},
         box({}, kHalf),
         true,
         0.18371f,
         {0.99476f, 0, 0.10224f}},
        {"box into a turned box",
         box({1, 0, 0}, kHalf),
         {4, 0, 0},
         box({}, kHalf, 45),
         true,
         (-0.5f - kDiagonal + 3) / 4,
         {-1, 0, 0}},
        {"box over a box", box({1, 1.5f, 0}, kHalf), {4, 0, 0}, box({}, kHalf), false, 0, {}},
        {"box into a sphere", box({0, 0, 2}, kHalf), {0, 0, 4}, sphere({}, 0.5f), true, 0.25f, {0, 0, -1}},
        {"already touching", sphere({0, 0, 0.2f}, 0.5f), {0, 0, 0.1f}, box({}, kHalf), true, 0, {0, 0, 1}},
        {"moving away", sphere({0, 0, 3}, 0.5f), {0, 0, 1}, sphere({}, 0.5f), false, 0, {}},
        {"still and apart", box({3, 0, 0}, kHalf), {}, box({}, kHalf), false, 0, {}},
    };
    for (const SweepCase& c : cases) {
        SCOPED_TRACE(c.name);
        SweepHit hit;
        ASSERT_EQ(platform::sweep(c.end, c.motion, c.still, hit), c.hits);
        // A miss has no contact to compare, so hit is not read.
        if (!c.hits) continue;
        EXPECT_NEAR(hit.time, c.time, 1e-3f);
        expectNear(hit.normal, c.normal);
        // Just after the reported moment the shapes overlap; just before, they did not.
        auto at = [&](float t) { return c.end.movedBy(-(1 - t) * c.motion); };
        EXPECT_TRUE(platform::overlapping(at(hit.time + 1e-3f), c.still));
        // A time of 0 means the shapes touched from the start, so there is no earlier clear moment
        // to check.
        EXPECT_TRUE(hit.time == 0 || !platform::overlapping(at(hit.time - 1e-3f), c.still));
    }
}

struct PushCase {
    const char* name;
    WorldShape mover;
    WorldShape still;
    bool horizontal;
    glm::vec3 normal;
    float depth;
};

TEST(PhysicsGeometry, PenetrationPushesOutTheShortestAllowedWay) {
    const glm::vec3 wide{2, 0.3f, 2};  // a low rock: quickest way out is up
    // The sphere deep in the box needs 0.2 to bring its centre to the face and 0.2 more for its
    // radius. The level spheres are 0.6 apart in height with radii summing to 1, so they clear at
    // a horizontal distance of 0.8, of which 0.3 is already there.
    const PushCase cases[] = {
        {"sphere deep in a box", sphere({0, 0, 0.3f}, 0.2f), box({}, kHalf), false, {0, 0, 1}, 0.4f},
        {"spheres", sphere({0, 0, 0.8f}, 0.5f), sphere({}, 0.5f), false, {0, 0, 1}, 0.2f},
        {"box on a low rock", box({0, 0.6f, 1.8f}, kHalf), box({}, wide), false, {0, 1, 0}, 0.2f},
        {"same box kept level", box({0, 0.6f, 1.8f}, kHalf), box({}, wide), true, {0, 0, 1}, 0.7f},
        {"box by a turned box kept level",
         box({1.1f, 0, 0}, kHalf),
         box({}, kHalf, 45),
         true,
         {1, 0, 0},
         0.5f + kDiagonal - 1.1f},
        {"sphere above a sphere kept level",
         sphere({0.3f, 0.6f, 0}, 0.5f),
         sphere({}, 0.5f),
         true,
         {1, 0, 0},
         0.8f - 0.3f},
    };
    for (const PushCase& c : cases) {
        SCOPED_TRACE(c.name);
        Contact contact;
        const bool inside = c.horizontal ? platform::horizontalPenetration(c.mover, c.still, contact)
                                         : platform::penetration(c.mover, c.still, contact);
        ASSERT_TRUE(inside);
        expectNear(contact.normal, c.normal);
        EXPECT_NEAR(contact.depth, c.depth, 1e-3f);
        // One millimetre beyond the reported depth, so that rounding at exact touch does not
        // decide the result. Clearing shows the depth is enough; the comparison above shows it is
        // not more than needed.
        const WorldShape out = c.mover.movedBy(contact.normal * (contact.depth + 1e-3f));
        EXPECT_FALSE(platform::overlapping(out, c.still));
    }
}

}  // namespace
