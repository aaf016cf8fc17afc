#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsDriver.h"
#include "platform/physics/RigidBody.h"

namespace platform {
namespace {

constexpr float kSkin = 0.005f;  // a pushed-out body stops this far from the surface
// A trigger pair apart for fewer steps than this was not really apart: a hull rubbing along
// a rock rocks in and out of the rock's hit volume by a hair, and that is one hit, not many.
constexpr std::uint64_t kPartedSteps = 10;
constexpr float kStepOver = 0.1f;  // a body this little inside a solid takes the shortest way out

std::uint64_t pairKey(std::uint32_t a, std::uint32_t b) {
    const std::uint64_t low = std::min(a, b);
    const std::uint64_t high = std::max(a, b);
    return low << 32 | high;
}

bool involves(std::uint64_t key, std::uint32_t serial) {
    return static_cast<std::uint32_t>(key >> 32) == serial || static_cast<std::uint32_t>(key) == serial;
}

glm::vec3 flattened(const glm::vec3& v) { return {v.x, 0.0f, v.z}; }

bool isFinite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// The speed into the surface comes back as a bounce, up to the body's limit. The speed along it loses a share of the
// knock (dry friction), so a glancing hit slides on and a head-on one has nothing to slide with.
void bounceOff(RigidBody& body, const glm::vec3& normal) {
    glm::vec3 v = body.velocity;
    const float into = glm::dot(v, normal);
    if (into < 0.0f) {
        const float bounce =
            std::min(-std::clamp(body.bounciness, 0.0f, 1.0f) * into, std::max(0.0f, body.maxBounceSpeed));
        const float knock = bounce - into;
        const glm::vec3 along = v - into * normal;
        const float alongSpeed = glm::length(along);
        const float rubbed = std::min(alongSpeed, std::max(0.0f, body.contactFriction) * knock);
        const glm::vec3 kept = alongSpeed > 0.0f ? along * ((alongSpeed - rubbed) / alongSpeed) : along;
        v = kept + (into + knock) * normal;
    }
    if (body.keepHeight) v.y = 0.0f;
    body.velocity = v;
}

void callHooks(SceneObject& object, Collider& other) {
    for (std::size_t i = 0; i < object.components().size(); ++i) {
        Component& component = *object.components()[i];
        if (component.isActiveAndEnabled()) component.onTriggerEnter(other);
    }
}

}  // namespace

// Declared by the scene core, which holds the world without knowing it.
PhysicsWorld& Scene::physics() {
    if (!physics_) physics_ = std::make_unique<PhysicsWorld>();
    return static_cast<PhysicsWorld&>(*physics_);
}

// Room for a busy race from the start, so growing storage does not land in a race's frames.
PhysicsWorld::PhysicsWorld() {
    movers_.reserve(64);
    moverBounds_.reserve(64);
    candidates_.reserve(512);
    touching_.reserve(512);
    wasTouching_.reserve(512);
    mergedTouches_.reserve(512);
    enters_.reserve(64);
}

PhysicsWorld::~PhysicsWorld() {
    for (Collider* collider : colliders_) {
        if (!collider) continue;
        collider->world_ = nullptr;
        collider->body_ = nullptr;
        statics_.remove(*collider);
    }
    for (RigidBody* body : bodies_) body->world_ = nullptr;
}

void PhysicsWorld::addDriver(PhysicsDriver& driver) {
    if (std::find(drivers_.begin(), drivers_.end(), &driver) == drivers_.end()) drivers_.push_back(&driver);
}

// Leaves a gap while the drivers run; the gaps close after the loop.
void PhysicsWorld::removeDriver(PhysicsDriver& driver) {
    auto it = std::find(drivers_.begin(), drivers_.end(), &driver);
    if (it == drivers_.end()) return;
    *it = nullptr;
    driversRemoved_ = true;
}

void PhysicsWorld::add(Collider& collider) {
    if (collider.world_ == this) return;
    collider.world_ = this;
    if (collider.serial_ == 0) collider.serial_ = nextSerial_++;
    collider.slot_ = static_cast<std::uint32_t>(colliders_.size());
    colliders_.push_back(&collider);
    collider.body_ = bodyCarrying(collider);
    membershipDirty_ = true;
}

// Its pairs are forgotten, so showing it again where it stands counts as a new entry. Its slot
// is left empty until the next step, so a whole scene leaves in linear time.
void PhysicsWorld::remove(Collider& collider) {
    if (collider.world_ != this) return;
    statics_.remove(collider);
    colliders_[collider.slot_] = nullptr;
    hasGaps_ = true;
    collider.world_ = nullptr;
    collider.body_ = nullptr;
    membershipDirty_ = true;
    const std::uint32_t serial = collider.serial_;
    std::erase_if(wasTouching_, [serial](const TouchedPair& pair) { return involves(pair.key, serial); });
}

void PhysicsWorld::add(RigidBody& body) {
    if (body.world_ == this) return;
    body.world_ = this;
    bodies_.push_back(&body);
    attachmentsDirty_ = true;
}

void PhysicsWorld::remove(RigidBody& body) {
    if (body.world_ != this) return;
    std::erase(bodies_, &body);
    body.world_ = nullptr;
    for (Collider* collider : colliders_) {
        if (collider && collider->body_ == &body) collider->body_ = nullptr;
    }
    attachmentsDirty_ = true;
}

RigidBody* PhysicsWorld::bodyCarrying(const Collider& collider) const {
    for (const SceneObject* object = &collider.sceneObject(); object; object = object->parent()) {
        RigidBody* body = object->getComponent<RigidBody>();
        if (body && body->world_ == this) return body;
    }
    return nullptr;
}

void PhysicsWorld::step(float dt) {
    if (!(dt > 0.0f)) return;
    ++stats_.steps;
    runDrivers(dt);
    closeGaps();
    refreshAttachments();
    moveBodies(dt);
    gatherProxies();
    updateMovers();
    findCandidates();
    resolveSolids();
    findEnters();
    dispatchEnters();
}

void PhysicsWorld::runDrivers(float dt) {
    for (std::size_t i = 0; i < drivers_.size(); ++i) {
        if (drivers_[i]) drivers_[i]->drive(dt);
    }
    if (driversRemoved_) {
        std::erase(drivers_, nullptr);
        driversRemoved_ = false;
    }
}

// What a step settles before it moves anything, done early for a query between steps; the
// step that follows finds it done.
void PhysicsWorld::settleStatics() {
    closeGaps();
    refreshAttachments();
    if (membershipDirty_) sortColliders();
    statics_.fileNewcomers();
}

void PhysicsWorld::closeGaps() {
    if (!hasGaps_) return;
    hasGaps_ = false;
    std::erase(colliders_, nullptr);
    for (std::size_t i = 0; i < colliders_.size(); ++i) colliders_[i]->slot_ = static_cast<std::uint32_t>(i);
}

void PhysicsWorld::refreshAttachments() {
    if (!attachmentsDirty_) return;
    attachmentsDirty_ = false;
    membershipDirty_ = true;
    for (Collider* collider : colliders_) collider->body_ = bodyCarrying(*collider);
}

void PhysicsWorld::moveBodies(float dt) {
    for (RigidBody* body : bodies_) {
        Transform& transform = body->transform();
        body->stepStart_ = transform.position();
        body->pushed_ = glm::vec3(0.0f);
        body->touchedSolid_ = false;
        body->solidNormal_ = glm::vec3(0.0f);
        if (!isFinite(body->velocity)) body->velocity = glm::vec3(0.0f);
        if (body->keepHeight) body->velocity.y = 0.0f;
        if (body->isKinematic || body->velocity == glm::vec3(0.0f)) continue;
        transform.setPosition(body->stepStart_ + body->velocity * dt);
    }
}

// Who moves with a body is settled here, between steps: a collider becomes static or moving.
void PhysicsWorld::sortColliders() {
    membershipDirty_ = false;
    moverColliders_.clear();
    for (Collider* collider : colliders_) {
        if (collider->body_) {
            statics_.remove(*collider);
            moverColliders_.push_back(collider);
        } else {
            statics_.add(*collider);
        }
    }
}

void PhysicsWorld::gatherProxies() {
    if (membershipDirty_) sortColliders();
    statics_.refresh();
    movers_.clear();
    for (Collider* collider : moverColliders_) {
        RigidBody* body = collider->body_;
        movers_.push_back({collider, body, collider->worldShape(), body->transform().position() - body->stepStart_,
                           collider->serial_});
    }
}

WorldShape PhysicsWorld::currentShape(const Proxy& proxy) const {
    return proxy.body ? proxy.shape.movedBy(proxy.body->pushed_) : proxy.shape;
}

glm::vec3 PhysicsWorld::currentMotion(const Proxy& proxy) const {
    return proxy.body ? proxy.motion + proxy.body->pushed_ : glm::vec3(0.0f);
}

const PhysicsWorld::Proxy& PhysicsWorld::otherOf(const Candidate& candidate) const {
    return candidate.otherMoves ? movers_[candidate.other] : statics_.proxies()[candidate.other];
}

// A mover's bounds cover the whole of its move, so a fast one meets what it passed through.
void PhysicsWorld::updateMovers() {
    moverBounds_.clear();
    for (const Proxy& mover : movers_) {
        const Aabb end = currentShape(mover).bounds();
        moverBounds_.push_back(merged(end, translated(end, -currentMotion(mover))));
    }
    if (!bruteForce_) moverGrid_.build(moverBounds_);
}

void PhysicsWorld::offerCandidate(std::uint32_t mover, std::uint32_t other, bool otherMoves) {
    const Proxy& a = movers_[mover];
    const Proxy& b = otherMoves ? movers_[other] : statics_.proxies()[other];
    if (otherMoves && a.body == b.body) return;  // a body's own colliders never meet
    candidates_.push_back({pairKey(a.serial, b.serial), mover, other, otherMoves});
}

void PhysicsWorld::findCandidates() {
    candidates_.clear();
    const auto moverCount = static_cast<std::uint32_t>(movers_.size());
    const auto staticSlots = static_cast<std::uint32_t>(statics_.proxies().size());
    for (std::uint32_t i = 0; i < moverCount; ++i) {
        if (bruteForce_) {
            for (std::uint32_t j = 0; j < staticSlots; ++j) {
                if (statics_.proxies()[j].collider && overlaps(moverBounds_[i], statics_.bounds()[j])) {
                    offerCandidate(i, j, false);
                }
            }
            for (std::uint32_t j = i + 1; j < moverCount; ++j) {
                if (overlaps(moverBounds_[i], moverBounds_[j])) offerCandidate(i, j, true);
            }
        } else {
            statics_.query(moverBounds_[i], [&](std::uint32_t j) { offerCandidate(i, j, false); });
            moverGrid_.query(moverBounds_[i], [&](std::uint32_t j) {
                if (j > i) offerCandidate(i, j, true);
            });
        }
    }
    // Whatever found them, pairs are handled in the order of their colliders.
    std::sort(candidates_.begin(), candidates_.end(),
              [](const Candidate& a, const Candidate& b) { return a.key < b.key; });
}

void PhysicsWorld::resolveSolids() {
    for (const Candidate& candidate : candidates_) {
        Proxy& a = movers_[candidate.mover];
        const Proxy& other = otherOf(candidate);
        if (a.collider->isTrigger || other.collider->isTrigger) continue;
        const bool aPushable = !a.body->isKinematic;
        if (!candidate.otherMoves) {
            if (aPushable) resolveAgainstStill(a, other);
            continue;
        }
        Proxy& b = movers_[candidate.other];
        const bool bPushable = !b.body->isKinematic;
        if (aPushable && bPushable) {
            resolveBetweenBodies(a, b);
        } else if (aPushable) {
            resolveAgainstStill(a, b);
        } else if (bPushable) {
            resolveAgainstStill(b, a);
        }
    }
}

// Met during the move: back to the moment of contact, then slide the rest of the way along
// the surface. Inside from the start: pushed out along the shortest way.
void PhysicsWorld::resolveAgainstStill(Proxy& mover, const Proxy& other) {
    RigidBody& body = *mover.body;
    const WorldShape shape = currentShape(mover);
    const glm::vec3 motion = currentMotion(mover);
    const WorldShape obstacle = currentShape(other);
    SweepHit hit;
    if (!sweep(shape, motion, obstacle, hit)) return;
    glm::vec3 normal = hit.normal;
    glm::vec3 push(0.0f);
    Contact contact;
    const bool inside =
        body.keepHeight ? horizontalPenetration(shape, obstacle, contact) : penetration(shape, obstacle, contact);
    // Barely inside at the end of the move, and not out the far side: the shortest way out.
    // So the seam where two boxes of a bank meet is a lip the hull slides over, not a step
    // that stops it, while a fast body still meets a thin wall where the sweep found it.
    const bool shallow = inside && contact.depth < kStepOver && glm::dot(contact.normal, motion) <= 0.0f;
    if (hit.time > 0.0f && !shallow) {
        if (body.keepHeight) {
            const glm::vec3 flat = flattened(normal);
            const float length = glm::length(flat);
            normal = length > 1e-3f ? flat / length : -glm::normalize(flattened(motion));
        }
        const glm::vec3 rest = (1.0f - hit.time) * motion;
        const glm::vec3 slide = rest - glm::dot(rest, normal) * normal;
        push = -rest + slide * (1.0f - std::clamp(body.contactFriction, 0.0f, 1.0f)) + normal * kSkin;
    } else {
        if (!inside) return;
        normal = contact.normal;
        push = normal * (contact.depth + kSkin);
    }
    if (body.keepHeight) push.y = 0.0f;
    if (!isFinite(push)) return;
    body.transform().setPosition(body.transform().position() + push);
    body.pushed_ += push;
    bounceOff(body, normal);
    noteTouch(body, normal);
}

void PhysicsWorld::noteTouch(RigidBody& body, const glm::vec3& normal) {
    body.touchedSolid_ = true;
    body.solidNormal_ += body.keepHeight ? flattened(normal) : normal;
}

// Two free bodies share the push and trade the speed along the normal, as equal masses.
void PhysicsWorld::resolveBetweenBodies(Proxy& a, Proxy& b) {
    RigidBody& first = *a.body;
    RigidBody& second = *b.body;
    const bool flat = first.keepHeight || second.keepHeight;
    Contact contact;
    const WorldShape shapeA = currentShape(a);
    const WorldShape shapeB = currentShape(b);
    if (!(flat ? horizontalPenetration(shapeA, shapeB, contact) : penetration(shapeA, shapeB, contact))) return;
    const glm::vec3 half = 0.5f * (contact.depth + kSkin) * contact.normal;
    if (!isFinite(half)) return;
    first.transform().setPosition(first.transform().position() + half);
    first.pushed_ += half;
    second.transform().setPosition(second.transform().position() - half);
    second.pushed_ -= half;
    noteTouch(first, contact.normal);
    noteTouch(second, -contact.normal);
    const float closing = glm::dot(first.velocity - second.velocity, contact.normal);
    if (closing >= 0.0f) return;
    const float bounce = 0.5f * (std::clamp(first.bounciness, 0.0f, 1.0f) + std::clamp(second.bounciness, 0.0f, 1.0f));
    const glm::vec3 impulse = -0.5f * (1.0f + bounce) * closing * contact.normal;
    const glm::vec3 firstAfter = first.velocity + impulse;
    const glm::vec3 secondAfter = second.velocity - impulse;
    first.velocity = firstAfter;
    second.velocity = secondAfter;
    if (first.keepHeight) first.velocity.y = 0.0f;
    if (second.keepHeight) second.velocity.y = 0.0f;
}

void PhysicsWorld::findEnters() {
    updateMovers();
    findCandidates();
    touching_.clear();
    enters_.clear();
    for (const Candidate& candidate : candidates_) {
        const Proxy& a = movers_[candidate.mover];
        const Proxy& b = otherOf(candidate);
        if (!a.collider->isTrigger && !b.collider->isTrigger) continue;
        SweepHit hit;
        if (!sweep(currentShape(a), currentMotion(a) - currentMotion(b), currentShape(b), hit)) continue;
        touching_.push_back({candidate.key, stats_.steps});
        const auto known = std::lower_bound(wasTouching_.begin(), wasTouching_.end(), candidate.key,
                                            [](const TouchedPair& pair, std::uint64_t key) { return pair.key < key; });
        if (known != wasTouching_.end() && known->key == candidate.key && stats_.steps - known->step <= kPartedSteps) {
            continue;
        }
        const bool aFirst = a.serial < b.serial;
        enters_.push_back({aFirst ? a.collider : b.collider, aFirst ? b.collider : a.collider});
    }
    stats_.touchingPairs = touching_.size();
    rememberTouches();
    stats_.colliders = colliders_.size();
    stats_.movers = movers_.size();
    stats_.candidatePairs = candidates_.size();
    stats_.staticShapesRedone = statics_.shapesRedone();
}

// This step's pairs, and the pairs that parted only a few steps ago, both sorted by key.
void PhysicsWorld::rememberTouches() {
    mergedTouches_.clear();
    auto now = touching_.begin();
    for (const TouchedPair& before : wasTouching_) {
        while (now != touching_.end() && now->key < before.key) mergedTouches_.push_back(*now++);
        if (now != touching_.end() && now->key == before.key) continue;
        if (stats_.steps - before.step < kPartedSteps) mergedTouches_.push_back(before);
    }
    mergedTouches_.insert(mergedTouches_.end(), now, touching_.end());
    std::swap(mergedTouches_, wasTouching_);
}

// Hooks may hide, show or destroy objects: a pair is skipped once either collider has left.
void PhysicsWorld::dispatchEnters() {
    for (std::size_t i = 0; i < enters_.size(); ++i) {
        Collider& first = *enters_[i].first;
        Collider& second = *enters_[i].second;
        if (first.world_ != this || second.world_ != this) continue;
        notify(first, second);
        if (first.world_ != this || second.world_ != this) continue;
        notify(second, first);
    }
    enters_.clear();
}

// The collider's own object hears of it, and so does its body's object when that is another.
void PhysicsWorld::notify(Collider& own, Collider& other) {
    SceneObject& object = own.sceneObject();
    callHooks(object, other);
    RigidBody* body = own.body_;
    if (body && &body->sceneObject() != &object && own.world_ == this && other.world_ == this) {
        callHooks(body->sceneObject(), other);
    }
}

}  // namespace platform
