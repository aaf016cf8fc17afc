#include "platform/physics/StaticIndex.h"

#include <algorithm>
#include <cstring>

#include "platform/engine/SceneObject.h"
#include "platform/physics/Collider.h"

namespace platform {
namespace {

bool sameBox(const Aabb& a, const Aabb& b) { return a.min == b.min && a.max == b.max; }

// Bit for bit: cheaper than comparing floats, and a NaN left by the game reads as unchanged
// rather than as a move in every step. A -0 for a 0 only costs one needless recompute.
template <class T>
bool sameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

}  // namespace

StaticIndex::StaticIndex() {
    proxies_.reserve(1024);
    bounds_.reserve(1024);
    watches_.reserve(1024);
    freeSlots_.reserve(1024);
    fresh_.reserve(256);
    ancestors_.reserve(64);
    previousAncestors_.reserve(64);
}

bool StaticIndex::holds(const Collider& collider) { return collider.staticSlot_ != StaticGrid::kNone; }

void StaticIndex::add(Collider& collider) {
    if (holds(collider)) return;
    std::uint32_t slot;
    if (!freeSlots_.empty()) {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(proxies_.size());
        proxies_.emplace_back();
        bounds_.emplace_back();
        watches_.emplace_back();
    }
    collider.staticSlot_ = slot;
    proxies_[slot] = {&collider, nullptr, {}, glm::vec3(0.0f), collider.serial_};
    fresh_.push_back(slot);
    ancestorsDirty_ = true;
}

// The ancestors are collected again before they are next read: one of them may be on its way
// out of the scene with this collider.
void StaticIndex::remove(Collider& collider) {
    if (!holds(collider)) return;
    const std::uint32_t slot = collider.staticSlot_;
    collider.staticSlot_ = StaticGrid::kNone;
    grid_.remove(slot);
    proxies_[slot] = {};
    watches_[slot] = {};
    freeSlots_.push_back(slot);
    ancestorsDirty_ = true;
}

StaticIndex::LocalPose StaticIndex::localPoseOf(const SceneObject& object) {
    const Transform& t = object.transform();
    return {object.parent(), t.localPosition, t.localRotation, t.localScale};
}

bool StaticIndex::samePose(const LocalPose& seen, const SceneObject& object, bool turnMatters) {
    const Transform& t = object.transform();
    return seen.parent == object.parent() && sameBits(seen.position, t.localPosition) &&
           sameBits(seen.scale, t.localScale) && (!turnMatters || sameBits(seen.rotation, t.localRotation));
}

StaticIndex::Watch StaticIndex::watchOf(const Collider& collider) {
    Watch watch;
    watch.object = &collider.sceneObject();
    watch.pose = localPoseOf(*watch.object);
    watch.center = collider.center;
    watch.size = collider.size;
    watch.radius = collider.radius;
    watch.sphere = collider.shape == Collider::Shape::Sphere;
    watch.turnMatters = collider.shape != Collider::Shape::Sphere || collider.center != glm::vec3(0.0f);
    return watch;
}

bool StaticIndex::unchanged(const Watch& watch, const Collider& collider) {
    return watch.sphere == (collider.shape == Collider::Shape::Sphere) && sameBits(watch.center, collider.center) &&
           sameBits(watch.size, collider.size) && sameBits(watch.radius, collider.radius) &&
           samePose(watch.pose, *watch.object, watch.turnMatters);
}

void StaticIndex::recompute(std::uint32_t slot) {
    Collider& collider = *proxies_[slot].collider;
    ++shapesRedone_;
    watches_[slot] = watchOf(collider);
    proxies_[slot].shape = collider.worldShape();
    bounds_[slot] = proxies_[slot].shape.bounds();
}

// Each ancestor once, nearest first: the walk up from a collider stops at one already listed.
// One listed before keeps the pose it had then, so a move since is still seen; the old list
// is only compared by address, never read through.
void StaticIndex::collectAncestors() {
    ancestorsDirty_ = false;
    std::swap(ancestors_, previousAncestors_);
    ancestors_.clear();
    auto find = [](std::vector<AncestorWatch>& list, const SceneObject* object) {
        return std::find_if(list.begin(), list.end(), [object](const AncestorWatch& w) { return w.object == object; });
    };
    for (const Watch& watch : watches_) {
        if (!watch.object) continue;
        for (const SceneObject* a = watch.object->parent(); a; a = a->parent()) {
            if (find(ancestors_, a) != ancestors_.end()) break;
            const auto before = find(previousAncestors_, a);
            ancestors_.push_back({a, before != previousAncestors_.end() ? before->pose : localPoseOf(*a)});
        }
    }
}

// An ancestor that changed parent ends the look at once: those above it may be gone.
bool StaticIndex::ancestorsMoved() {
    bool moved = false;
    for (AncestorWatch& watch : ancestors_) {
        if (samePose(watch.pose, *watch.object, true)) continue;
        moved = true;
        if (watch.object->parent() != watch.pose.parent) {
            ancestorsDirty_ = true;
            break;
        }
        watch.pose = localPoseOf(*watch.object);
    }
    return moved;
}

// Newcomers and own poses first: a collider moved out from under an ancestor marks the
// ancestors for collecting before any of them is read.
void StaticIndex::fileNewcomers() {
    for (std::uint32_t slot : fresh_) {
        if (!proxies_[slot].collider) continue;
        recompute(slot);
        grid_.insert(slot, bounds_[slot]);
    }
    fresh_.clear();
}

void StaticIndex::refresh() {
    fileNewcomers();
    for (std::uint32_t slot = 0; slot < proxies_.size(); ++slot) {
        const Collider* collider = proxies_[slot].collider;
        if (!collider || unchanged(watches_[slot], *collider)) continue;
        if (collider->sceneObject().parent() != watches_[slot].pose.parent) ancestorsDirty_ = true;
        refile(slot);
    }
    if (ancestorsDirty_) collectAncestors();
    if (!ancestorsMoved()) return;
    collectAncestors();
    for (AncestorWatch& watch : ancestors_) watch.pose = localPoseOf(*watch.object);
    for (std::uint32_t slot = 0; slot < proxies_.size(); ++slot) {
        if (proxies_[slot].collider) refile(slot);
    }
}

void StaticIndex::refile(std::uint32_t slot) {
    const Aabb before = bounds_[slot];
    recompute(slot);
    if (!sameBox(bounds_[slot], before)) grid_.move(slot, bounds_[slot]);
}

}  // namespace platform
