#pragma once
// The scene's colliders and bodies, stepped at a fixed rate by the engine.
//
// One step, in this order:
//   1. drivers set their bodies' velocities (PhysicsDriver::drive);
//   2. non-kinematic bodies move by velocity * dt;
//   3. a body that met a solid collider during its move is put back at the moment of contact
//      (or pushed out along the contact normal if it started inside) and loses speed;
//   4. every trigger pair that touched at some moment of the step and did not touch in the
//      previous step calls onTriggerEnter on the enabled components of both objects.
// Colliders without a body are static: they are never tested against each other. Pairs come
// from a grid over the water plane (see BroadphaseGrid), so a step costs what is near the
// movers, not every pair. Scratch storage is kept between steps: a steady step allocates nothing.
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/engine/PhysicsStepper.h"
#include "platform/physics/BroadphaseGrid.h"
#include "platform/physics/PhysicsGeometry.h"
#include "platform/physics/PhysicsProxy.h"
#include "platform/physics/StaticIndex.h"

namespace platform {

class Collider;
class PhysicsDriver;
class RigidBody;

class PhysicsWorld final : public PhysicsStepper {
public:
    struct Stats {
        std::uint64_t steps = 0;
        std::size_t colliders = 0;             // registered now
        std::size_t movers = 0;                // of them, colliders that move with a body
        std::size_t candidatePairs = 0;        // pairs whose bounds met in the last step's trigger pass
        std::size_t touchingPairs = 0;         // trigger pairs touching in the last step
        std::uint64_t staticShapesRedone = 0;  // static shapes worked out, since the world was made
    };

    // Made by Scene::physics(); a step needs none of the engine's services.
    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // One fixed step: drivers push bodies, bodies move, contacts resolve, new trigger
    // overlaps call onTriggerEnter on both objects.
    void step(float dt) override;

    // A driver stays until removed; adding one twice has no further effect.
    void addDriver(PhysicsDriver& driver);
    void removeDriver(PhysicsDriver& driver);

    // Colliders and bodies call these themselves when they are enabled and disabled.
    void add(Collider& collider);
    void remove(Collider& collider);
    void add(RigidBody& body);
    void remove(RigidBody& body);

    // Calls visit(proxy) for each static collider whose bounds meet `box`: a look ahead between
    // steps (what lies on a jet ski's course) costs what is near it, not the whole course.
    // Colliders shown since the last step are sorted and filed first; the shapes are those of
    // the last step.
    template <class Visit>
    void queryStatics(const Aabb& box, Visit&& visit) {
        settleStatics();
        statics_.query(box, [&](std::uint32_t slot) { visit(std::as_const(statics_.proxies()[slot])); });
    }

    // Pairs found by testing every mover against every collider instead of the grid: the
    // reference the grid has to agree with, for tests and benchmarks.
    void setBruteForce(bool on) { bruteForce_ = on; }
    const Stats& stats() const { return stats_; }

private:
    using Proxy = PhysicsProxy;
    struct Candidate {
        std::uint64_t key = 0;  // both serials, the lower one first: a stable order
        std::uint32_t mover = 0;
        std::uint32_t other = 0;
        bool otherMoves = false;
    };
    struct Enter {
        Collider* first = nullptr;
        Collider* second = nullptr;
    };
    void runDrivers(float dt);
    void settleStatics();
    void closeGaps();
    void refreshAttachments();
    void moveBodies(float dt);
    void gatherProxies();
    void sortColliders();
    void updateMovers();
    void findCandidates();
    void offerCandidate(std::uint32_t mover, std::uint32_t other, bool otherMoves);
    void resolveSolids();
    void resolveAgainstStill(Proxy& mover, const Proxy& other);
    void resolveBetweenBodies(Proxy& a, Proxy& b);
    static void noteTouch(RigidBody& body, const glm::vec3& normal);
    void rememberTouches();
    void findEnters();
    void dispatchEnters();
    void notify(Collider& own, Collider& other);
    RigidBody* bodyCarrying(const Collider& collider) const;
    WorldShape currentShape(const Proxy& proxy) const;
    glm::vec3 currentMotion(const Proxy& proxy) const;
    const Proxy& otherOf(const Candidate& candidate) const;

    std::vector<Collider*> colliders_;  // registration order; null where one left since the last step
    std::vector<RigidBody*> bodies_;
    std::vector<PhysicsDriver*> drivers_;
    bool attachmentsDirty_ = false;
    bool membershipDirty_ = true;  // a collider came, went or changed between static and moving
    bool driversRemoved_ = false;
    bool hasGaps_ = false;
    bool bruteForce_ = false;
    std::uint32_t nextSerial_ = 1;

    std::vector<Collider*> moverColliders_;  // registration order, like movers_
    std::vector<Proxy> movers_;
    std::vector<Aabb> moverBounds_;
    StaticIndex statics_;       // indexed once, refiled as they move
    BroadphaseGrid moverGrid_;  // rebuilt every step
    std::vector<Candidate> candidates_;
    struct TouchedPair {
        std::uint64_t key = 0;
        std::uint64_t step = 0;  // the last step in which it touched
    };
    std::vector<TouchedPair> touching_;     // trigger pairs of this step, sorted by key
    std::vector<TouchedPair> wasTouching_;  // ... of the recent steps
    std::vector<TouchedPair> mergedTouches_;
    std::vector<Enter> enters_;
    Stats stats_;
};

}  // namespace platform
