#pragma once
// World-space collision shapes and the tests the physics world runs on them: overlap at rest,
// penetration with the direction that pushes one shape out of the other, and the earliest
// moment of contact of a shape swept along a straight line (so a fast body cannot skip a
// thin gate between two steps). Boxes are oriented; spheres are round.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace platform {

class SceneObject;

struct Aabb {
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};
};

// Closed boxes: touching faces count as overlapping.
inline bool overlaps(const Aabb& a, const Aabb& b) {
    return a.min.x <= b.max.x && b.min.x <= a.max.x && a.min.y <= b.max.y && b.min.y <= a.max.y && a.min.z <= b.max.z &&
           b.min.z <= a.max.z;
}
Aabb merged(const Aabb& a, const Aabb& b);
Aabb translated(const Aabb& box, const glm::vec3& offset);

// An object's world pose, scale included, composed without building matrices.
struct Pose {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{1.0f};
};
Pose worldPose(const SceneObject& object);

struct WorldShape {
    enum class Kind { Box, Sphere };
    Kind kind = Kind::Box;
    glm::vec3 center{0.0f};
    glm::mat3 axes{1.0f};  // box: its unit axes as columns
    glm::vec3 half{0.5f};  // box: half extents along those axes
    float radius = 0.5f;   // sphere

    Aabb bounds() const;
    WorldShape movedBy(const glm::vec3& offset) const;
};

struct Contact {
    glm::vec3 normal{0.0f, 0.0f, 1.0f};  // unit, the way `a` leaves `b`
    float depth = 0.0f;                  // how far `a` must move along it
};

struct SweepHit {
    float time = 0.0f;                   // fraction of the motion, 0 (already touching) to 1
    glm::vec3 normal{0.0f, 0.0f, 1.0f};  // unit, from `b` toward `a` at that moment
};

bool overlapping(const WorldShape& a, const WorldShape& b);

// True when the shapes interpenetrate; `out` then tells how to push `a` clear of `b`.
bool penetration(const WorldShape& a, const WorldShape& b, Contact& out);

// Pushes `a` clear of `b` moving only across the horizontal plane (for bodies riding the water).
// False when the shapes do not overlap or only a vertical push would part them.
bool horizontalPenetration(const WorldShape& a, const WorldShape& b, Contact& out);

// `aEnd` is where `a` ends the step after moving by `motion`; `b` holds still. True when they
// touch at some moment of the step, with the earliest one in `hit`.
bool sweep(const WorldShape& aEnd, const glm::vec3& motion, const WorldShape& b, SweepHit& hit);

}  // namespace platform
