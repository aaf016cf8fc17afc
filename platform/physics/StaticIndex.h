#pragma once
// The static colliders of a world, indexed once: each holds a slot with its shape, bounds and
// place in the grid until it leaves. A step looks at what a static's shape depends on (its
// object's local pose and parent, its dimensions, and once each the ancestors above) and
// recomputes and refiles only the colliders whose shape did change. A sphere about its object's
// origin ignores its object's own turning: a spinning pickup never changes its bounds.
#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "platform/physics/PhysicsProxy.h"
#include "platform/physics/StaticGrid.h"

namespace platform {

class Collider;
class SceneObject;

class StaticIndex {
public:
    StaticIndex();

    void add(Collider& collider);
    void remove(Collider& collider);
    static bool holds(const Collider& collider);

    // Brings moved statics up to date; call at the start of a step's pair search.
    void refresh();
    // Works out the shapes of the statics added since the last refresh and files them, so a
    // query between steps sees them; the rest waits for refresh.
    void fileNewcomers();

    // By slot; a free slot has no collider.
    const std::vector<PhysicsProxy>& proxies() const { return proxies_; }
    const std::vector<Aabb>& bounds() const { return bounds_; }
    std::size_t size() const { return grid_.size(); }
    std::uint64_t shapesRedone() const { return shapesRedone_; }  // since the world was made

    template <class Visit>
    void query(const Aabb& box, Visit&& visit) {
        grid_.query(box, visit);
    }

private:
    struct LocalPose {
        const SceneObject* parent = nullptr;
        glm::vec3 position{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        glm::vec3 scale{1.0f};
    };
    // Everything a static's shape depends on below its parent.
    struct Watch {
        const SceneObject* object = nullptr;
        LocalPose pose;
        glm::vec3 center{0.0f};
        glm::vec3 size{0.0f};
        float radius = 0.0f;
        bool sphere = false;
        bool turnMatters = true;
    };
    struct AncestorWatch {
        const SceneObject* object = nullptr;
        LocalPose pose;
    };

    static LocalPose localPoseOf(const SceneObject& object);
    static bool samePose(const LocalPose& seen, const SceneObject& object, bool turnMatters);
    static Watch watchOf(const Collider& collider);
    static bool unchanged(const Watch& watch, const Collider& collider);
    void recompute(std::uint32_t slot);
    void refile(std::uint32_t slot);
    void collectAncestors();
    bool ancestorsMoved();

    std::vector<PhysicsProxy> proxies_;
    std::vector<Aabb> bounds_;
    std::vector<Watch> watches_;
    std::vector<std::uint32_t> freeSlots_;
    std::vector<std::uint32_t> fresh_;  // added since the last refresh: shape still to compute
    std::vector<AncestorWatch> ancestors_;
    std::vector<AncestorWatch> previousAncestors_;
    bool ancestorsDirty_ = false;
    std::uint64_t shapesRedone_ = 0;
    StaticGrid grid_;
};

}  // namespace platform
