// Cost of one fixed physics step against the number of colliders, with the grid and with the
// brute-force pair search it replaces, and one race-like step with a driven jet ski. Each case
// also reports the heap allocations per step, which a steady step must keep at zero.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <new>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/vehicle/JetSkiController.h"
#include "platform/widgets/Button.h"

namespace {
std::atomic<std::size_t> allocations{0};
}  // namespace

// The replacements live in this one file, so GCC sees malloc behind new and free behind
// delete and takes the pair for a mismatch; they do match.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

using platform::Collider;
using platform::Engine;
using platform::Scene;
using platform::SceneObject;

// A fixed pseudo-random sequence, so every run builds the same field.
class Field {
public:
    float next(float low, float high) {
        state_ = state_ * 1664525u + 1013904223u;
        return low + (high - low) * static_cast<float>(state_ >> 8) / static_cast<float>(1u << 24);
    }

private:
    std::uint32_t state_ = 12345u;
};

void addCollider(SceneObject& object, bool sphere, glm::vec3 size, bool trigger) {
    auto& collider = object.addComponent<Collider>();
    collider.shape = sphere ? Collider::Shape::Sphere : Collider::Shape::Box;
    collider.size = size;
    collider.radius = size.x / 2;
    collider.isTrigger = trigger;
}

// Static triggers at a course's density (one per 100 m²) and `bodies` movers crossing them.
void buildField(Scene& s, int colliders, int bodies) {
    Field field;
    const float half = 5.0f * std::sqrt(static_cast<float>(colliders));
    for (int i = 0; i < colliders; ++i) {
        SceneObject& object = s.create("static");
        object.transform().localPosition = {field.next(-half, half), 0, field.next(-half, half)};
        object.transform().localRotation = platform::eulerDegrees({0, field.next(0, 360), 0});
        addCollider(object, i % 3 == 0, {field.next(0.5f, 6), 2, field.next(0.5f, 6)}, i % 10 != 0);
    }
    for (int i = 0; i < bodies; ++i) {
        SceneObject& object = s.create("body");
        object.transform().localPosition = {field.next(-half, half), 0, field.next(-half, half)};
        auto& body = object.addComponent<platform::RigidBody>();
        body.velocity = {field.next(-20, 20), 0, field.next(-20, 20)};
        body.keepHeight = true;
        addCollider(object, false, {1.2f, 1, 3}, false);
    }
}

// Bodies that leave the field come back in on the far side, so the load stays the same.
void wrapBodies(Scene& s, float half) {
    for (const auto& object : s.objects()) {
        if (!object->getComponent<platform::RigidBody>()) continue;
        glm::vec3 p = object->transform().localPosition;
        if (std::abs(p.x) > half) p.x = -p.x * 0.99f;
        if (std::abs(p.z) > half) p.z = -p.z * 0.99f;
        object->transform().localPosition = p;
    }
}

void stepAndCount(benchmark::State& state, Engine& engine, float half) {
    platform::PhysicsWorld& world = engine.scene().physics();
    for (int i = 0; i < 50; ++i) world.step(Engine::kFixedStep);  // storage reaches its high-water mark
    std::size_t candidates = 0;
    std::size_t steps = 0;
    const std::size_t before = allocations.load();
    for (auto _ : state) {
        world.step(Engine::kFixedStep);
        candidates += world.stats().candidatePairs;
        ++steps;
        if (half > 0 && steps % 64 == 0) {
            state.PauseTiming();
            wrapBodies(engine.scene(), half);
            state.ResumeTiming();
        }
    }
    const auto perStep = [&](double total) { return benchmark::Counter(total / static_cast<double>(steps)); };
    state.counters["allocs/step"] = perStep(static_cast<double>(allocations.load() - before));
    state.counters["pairs/step"] = perStep(static_cast<double>(candidates));
    state.counters["colliders"] = static_cast<double>(world.stats().colliders);
}

void fieldBench(benchmark::State& state) {
    const int colliders = static_cast<int>(state.range(0));
    const int bodies = static_cast<int>(state.range(1));
    Engine engine;
    engine.buildScene([&](Scene& s) { buildField(s, colliders, bodies); });
    engine.scene().physics().setBruteForce(state.range(2) != 0);
    stepAndCount(state, engine, 5.0f * std::sqrt(static_cast<float>(colliders)));
}

// Args: static colliders, moving bodies, brute force (0 = grid).
BENCHMARK(fieldBench)
    ->ArgNames({"statics", "bodies", "brute"})
    ->Args({1000, 1, 0})
    ->Args({1000, 1, 1})
    ->Args({10000, 1, 0})
    ->Args({10000, 1, 1})
    ->Args({1000, 100, 0})
    ->Args({1000, 100, 1})
    ->Args({10000, 1000, 0})
    ->Args({10000, 1000, 1})
    ->Unit(benchmark::kMicrosecond);

// A jet ski at full throttle, steering in a slow weave, among 30 gates, 100 coins and 100 rocks
// (each a solid with a slightly larger trigger), with a water volume around the course.
void raceStep(benchmark::State& state) {
    Engine engine;
    platform::Button* pads[4] = {};
    engine.buildScene([&](Scene& s) {
        for (auto*& pad : pads) pad = &s.create("pad").addComponent<platform::Button>();
        Field field;
        for (int i = 0; i < 30; ++i) {
            SceneObject& gate = s.create("gate");
            gate.transform().localPosition = {field.next(-20, 20), 0, 40.0f * static_cast<float>(i)};
            addCollider(gate, false, {12, 4, 0.5f}, true);
        }
        for (int i = 0; i < 100; ++i) {
            SceneObject& coin = s.create("coin");
            coin.transform().localPosition = {field.next(-30, 30), 0.5f, field.next(0, 1200)};
            addCollider(coin, true, glm::vec3(1), true);
        }
        for (int i = 0; i < 100; ++i) {
            SceneObject& rock = s.create("rock");
            rock.transform().localPosition = {field.next(-60, 60), 0, field.next(0, 1200)};
            rock.transform().localRotation = platform::eulerDegrees({0, field.next(0, 90), 0});
            addCollider(rock, false, {3, 3, 3}, false);
            addCollider(rock, false, {3.6f, 3, 3.6f}, true);
        }
        for (int side = -1; side <= 1; side += 2) {
            SceneObject& water = s.create("water");
            water.transform().localPosition = {static_cast<float>(side) * 150.0f, 0, 600};
            addCollider(water, false, {200, 1, 1400}, true);
        }
        SceneObject& ski = s.create("ski");
        ski.addComponent<platform::RigidBody>();
        addCollider(ski, false, {1.2f, 1, 3}, false);
        auto& drive = ski.addComponent<platform::JetSkiController>();
        drive.left = pads[0];
        drive.right = pads[1];
        drive.throttle = pads[2];
        drive.brake = pads[3];
    });
    pads[2]->setHeld(true);
    SceneObject* ski = engine.scene().find("ski");
    platform::PhysicsWorld& world = engine.scene().physics();
    for (int i = 0; i < 50; ++i) world.step(Engine::kFixedStep);
    std::size_t steps = 0;
    const std::size_t before = allocations.load();
    for (auto _ : state) {
        const bool left = steps / 100 % 2 == 0;  // weave left and right
        pads[0]->setHeld(left);
        pads[1]->setHeld(!left);
        world.step(Engine::kFixedStep);
        if (++steps % 3000 == 0) ski->transform().localPosition = {0, 0, 0};
    }
    state.counters["allocs/step"] =
        benchmark::Counter(static_cast<double>(allocations.load() - before) / static_cast<double>(steps));
    state.counters["colliders"] = static_cast<double>(world.stats().colliders);
}
BENCHMARK(raceStep)->Unit(benchmark::kMicrosecond);

}  // namespace
