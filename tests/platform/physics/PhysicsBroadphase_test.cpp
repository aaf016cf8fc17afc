/*
 * Compares the physics broadphase with plain exhaustive checks and pins down when static shapes
 * are recomputed. The two grid tests fill a grid with seeded random boxes and compare its query
 * results with a linear scan over the same boxes. The larger test builds one random course twice,
 * steps it once with the grid and once by brute force, and expects identical entry logs, positions
 * and candidate counts. The remaining tests move static colliders between steps and watch the
 * entry log or the count of redone shapes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Transform.h"
#include "platform/physics/BroadphaseGrid.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/StaticGrid.h"

namespace {

using platform::Aabb;
using platform::Collider;
using platform::Engine;
using platform::Scene;
using platform::SceneObject;

// Plain integer draws: the same numbers on every standard library.
class Draw {
public:
    explicit Draw(std::uint32_t seed) : engine_(seed) {}
    float between(float low, float high) {
        // The remainder splits the span into 100000 equal steps, starting at low and stopping one
        // step short of high: for -400 to 400 a step is 0.008, and a remainder of 50000 gives 0.
        return low + (high - low) * static_cast<float>(engine_() % 100000u) / 100000.0f;
    }
    // True for remainders below percent, so 20 passes for 0 to 19; 0 never passes and 100 always
    // does.
    bool chance(std::uint32_t percent) { return engine_() % 100u < percent; }

private:
    std::mt19937 engine_;
};

Aabb boxAround(glm::vec3 center, glm::vec3 half) { return {center - half, center + half}; }

TEST(PhysicsBroadphase, GridQueriesFindExactlyWhatAScanFinds) {
    Draw draw(7);
    std::vector<Aabb> boxes;
    for (int i = 0; i < 3000; ++i) {
        const glm::vec3 center(draw.between(-400, 400), draw.between(-5, 5), draw.between(-400, 400));
        const glm::vec3 half(draw.between(0.05f, 6), draw.between(0.05f, 3), draw.between(0.05f, 6));
        boxes.push_back(boxAround(center, half));
    }
    boxes.push_back(boxAround({}, {2000, 10, 2000}));             // a whole-course water volume
    boxes.push_back({{-8, 0, -8}, {0, 1, 0}});                    // corners exactly on cell lines
    boxes.push_back({{8, 0, 8}, {8, 1, 8}});                      // flat, on a cell line
    boxes.push_back({{1e9f, 0, 1e9f}, {1e9f + 1, 1, 1e9f + 1}});  // far off the grid
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // A NaN corner belongs to no cell, yet the grid still has to give the same answer for this box
    // as overlaps does in the scan.
    boxes.push_back({{nan, 0, 0}, {1, 1, 1}});

    platform::BroadphaseGrid grid;
    grid.build(boxes);
    // A lower bound, because the test leaves open which of the other odd boxes are also kept
    // outside the cells.
    EXPECT_GE(grid.oversizedCount(), 1u);
    std::vector<Aabb> queries;
    for (int i = 0; i < 400; ++i) {
        const glm::vec3 center(draw.between(-420, 420), draw.between(-5, 5), draw.between(-420, 420));
        const float reach = draw.chance(5) ? 300.0f : draw.between(0.1f, 20);  // a few huge sweeps
        queries.push_back(boxAround(center, {reach, 2, reach}));
    }
    queries.push_back({{0, 0, 0}, {0, 1, 0}});  // a point on the corner of four cells
    queries.push_back({{1e9f, 0, 1e9f}, {1e9f, 1, 1e9f}});

    std::size_t found = 0;
    for (const Aabb& query : queries) {
        std::vector<std::uint32_t> fromGrid;
        // The callback gets a box's index in the vector passed to build, which is what makes the
        // result comparable with the scan.
        grid.query(query, [&](std::uint32_t index) { fromGrid.push_back(index); });
        std::vector<std::uint32_t> fromScan;
        for (std::uint32_t i = 0; i < boxes.size(); ++i) {
            if (platform::overlaps(boxes[i], query)) fromScan.push_back(i);
        }
        // The grid may report in any order, while the scan is already ascending. Duplicates are
        // left in on purpose: a box that spans several cells and is reported twice makes the
        // vectors differ.
        std::sort(fromGrid.begin(), fromGrid.end());
        EXPECT_EQ(fromGrid, fromScan) << "each overlapping box once, and nothing else";
        found += fromScan.size();
    }
    // Two empty results would also compare equal, so the 402 queries must find more than 804 boxes
    // between them for the comparison to mean something.
    EXPECT_GT(found, queries.size() * 2);  // the queries do meet boxes
}

// The in-place grid after boxes were filed, moved (within their cells and across), removed
// and filed again, against a scan of what is filed now.
TEST(PhysicsBroadphase, StaticGridChangedInPlaceFindsWhatAScanFinds) {
    Draw draw(11);
    std::vector<Aabb> boxes;
    std::vector<bool> filed;
    platform::StaticGrid grid;
    for (std::uint32_t i = 0; i < 3000; ++i) {  // enough cells to make the table grow
        const glm::vec3 center(draw.between(-400, 400), draw.between(-5, 5), draw.between(-400, 400));
        boxes.push_back(boxAround(center, {draw.between(0.05f, 6), draw.between(0.05f, 3), draw.between(0.05f, 6)}));
        filed.push_back(true);
        // Ids are chosen by the caller and here equal the index in boxes and filed. Those two
        // vectors are the reference the scan reads, so each change to the grid below must be
        // mirrored in them.
        grid.insert(i, boxes.back());
    }
    boxes.push_back(boxAround({}, {2000, 10, 2000}));  // oversized
    filed.push_back(true);
    grid.insert(3000, boxes.back());
    for (std::uint32_t i = 0; i < boxes.size(); ++i) {
        // About 20% of the boxes are removed and 30% of the rest, some 24% of the total, are
        // moved; the others stay as first filed.
        if (draw.chance(20)) {
            grid.remove(i);
            filed[i] = false;
        } else if (draw.chance(30)) {
            // Sideways the shift is at most half a metre; along z about half of the moved boxes go
            // up to 30 m and the rest not at all, which mixes short moves with long ones.
            const glm::vec3 nudge(draw.between(-0.5f, 0.5f), 0, draw.chance(50) ? draw.between(-30, 30) : 0.0f);
            // Both corners shift by the same amount, so the box keeps its size.
            boxes[i] = {boxes[i].min + nudge, boxes[i].max + nudge};
            grid.move(i, boxes[i]);
        }
    }
    // Goes over every seventh id and files again those that were removed, so that an id is reused
    // after its removal.
    for (std::uint32_t i = 0; i < boxes.size(); i += 7) {
        if (filed[i]) continue;
        grid.insert(i, boxes[i]);
        filed[i] = true;
    }
    grid.remove(3000);  // the oversized one leaves too
    filed[3000] = false;
    EXPECT_EQ(grid.size(), static_cast<std::size_t>(std::count(filed.begin(), filed.end(), true)));
    // The random boxes are at most 12 m wide, and none of them may count as oversized once the
    // 4000 m one has left.
    EXPECT_EQ(grid.oversizedCount(), 0u);

    std::size_t found = 0;
    for (int q = 0; q < 400; ++q) {
        const glm::vec3 center(draw.between(-420, 420), draw.between(-5, 5), draw.between(-420, 420));
        const float reach = draw.chance(5) ? 300.0f : draw.between(0.1f, 20);
        const Aabb query = boxAround(center, {reach, 2, reach});
        std::vector<std::uint32_t> fromGrid;
        grid.query(query, [&](std::uint32_t id) { fromGrid.push_back(id); });
        std::vector<std::uint32_t> fromScan;
        for (std::uint32_t i = 0; i < boxes.size(); ++i) {
            // Removed boxes keep their last corners in the vector, so without the filed test the
            // scan would report boxes the grid no longer holds.
            if (filed[i] && platform::overlaps(boxes[i], query)) fromScan.push_back(i);
        }
        std::sort(fromGrid.begin(), fromGrid.end());
        EXPECT_EQ(fromGrid, fromScan);
        found += fromScan.size();
    }
    EXPECT_GT(found, 400u);
}

// Writes one line per entry: "step own<other".
class EntryLog : public platform::Component {
public:
    // Both pointers are borrowed and used unchecked in onTriggerEnter, so they must be set before
    // the first step and outlive the stepping.
    std::vector<std::string>* lines = nullptr;
    const platform::PhysicsWorld::Stats* stats = nullptr;
    void onTriggerEnter(Collider& other) override {
        // The step number is read at the moment of entry and counts the step in progress: an entry
        // during the fourth step is logged as "4 ski<gate".
        lines->push_back(std::to_string(stats->steps) + " " + sceneObject().name() + "<" + other.sceneObject().name());
    }
};

// About 40% of the colliders become spheres and the rest boxes. The draws come from the caller's
// generator, so adding or dropping one here changes the objects built afterwards.
void addRandomCollider(SceneObject& object, Draw& draw, bool trigger) {
    auto& collider = object.addComponent<Collider>();
    collider.isTrigger = trigger;
    if (draw.chance(40)) {
        collider.shape = Collider::Shape::Sphere;
        collider.radius = draw.between(0.3f, 3);
    } else {
        collider.size = {draw.between(0.3f, 8), draw.between(0.5f, 3), draw.between(0.3f, 8)};
    }
}

// A course-sized field of gates, pickups and rocks crossed by bodies bouncing about.
void buildRandomCourse(Scene& s, std::uint32_t seed, std::vector<std::string>& lines) {
    // A fresh generator for each call: the same seed gives both runs the same course, which the
    // comparison of their logs depends on.
    Draw draw(seed);
    const auto* stats = &s.physics().stats();
    for (int i = 0; i < 600; ++i) {
        SceneObject& object = s.create("static" + std::to_string(i));
        object.transform().localPosition = {draw.between(-150, 150), 0, draw.between(-150, 150)};
        object.transform().localRotation = platform::eulerDegrees({0, draw.between(0, 360), 0});
        addRandomCollider(object, draw, draw.chance(70));
        auto& log = object.addComponent<EntryLog>();
        log.lines = &lines;
        log.stats = stats;
    }
    for (int i = 0; i < 2; ++i) {  // open-water volumes far bigger than a grid cell
        SceneObject& object = s.create("water" + std::to_string(i));
        // With a width of 90 the volumes cover x from -145 to -55 and from 75 to 165. Bodies start
        // within 40 of the origin, so they have to travel to enter them.
        object.transform().localPosition = {i == 0 ? -100.0f : 120.0f, 0, 0};
        auto& water = object.addComponent<Collider>();
        water.isTrigger = true;
        water.size = {90, 1, 300};
        auto& log = object.addComponent<EntryLog>();
        log.lines = &lines;
        log.stats = stats;
    }
    for (int i = 0; i < 40; ++i) {
        SceneObject& object = s.create("body" + std::to_string(i));
        object.transform().localPosition = {draw.between(-40, 40), 0, draw.between(-40, 40)};
        auto& body = object.addComponent<platform::RigidBody>();
        body.velocity = {draw.between(-25, 25), 0, draw.between(-25, 25)};
        body.keepHeight = draw.chance(50);
        addRandomCollider(object, draw, draw.chance(30));
        auto& log = object.addComponent<EntryLog>();
        log.lines = &lines;
        log.stats = stats;
    }
}

TEST(PhysicsBroadphase, GridAndBruteForceAgreeOnEveryEntryAndContact) {
    std::vector<std::string> lines[2];
    std::vector<glm::vec3> ends[2];
    std::size_t candidates[2] = {};
    // The loop variable is both the mode and the array index: 0 is the grid run, 1 the brute-force
    // run.
    for (int bruteForce = 0; bruteForce < 2; ++bruteForce) {
        Engine engine;
        engine.buildScene([&](Scene& s) { buildRandomCourse(s, 2024, lines[bruteForce]); });
        // Set before the first step, so that no step of the second run goes through the grid.
        engine.scene().physics().setBruteForce(bruteForce == 1);
        for (int i = 0; i < 300; ++i) {
            engine.step(Engine::kFixedStep);
            candidates[bruteForce] += engine.scene().physics().stats().candidatePairs;
        }
        for (const auto& object : engine.scene().objects()) ends[bruteForce].push_back(object->transform().position());
    }
    EXPECT_GT(lines[0].size(), 100u);
    // The leading space ties the first match to the entering object's own name and the "<" ties
    // the second to the other one: "12 body3<body7" counts, "12 static3<body7" does not.
    const auto betweenBodies = std::count_if(lines[0].begin(), lines[0].end(), [](const std::string& line) {
        return line.find(" body") != std::string::npos && line.find("<body") != std::string::npos;
    });
    EXPECT_GT(betweenBodies, 10) << "bodies meet each other too";
    // Order matters as well as content: entries within one step must be reported in the same
    // sequence by both ways of finding pairs.
    EXPECT_EQ(lines[0], lines[1]);
    // Compared exactly, without a tolerance. Resolving contacts in another order could change the
    // rounding, and the difference would grow over 300 steps.
    EXPECT_EQ(ends[0], ends[1]);
    EXPECT_EQ(candidates[0], candidates[1]);
}

// A still body at the origin and a static trigger "gate" under a "course" object, both far
// from it; each case moves the gate onto the body its own way, between two steps.
TEST(PhysicsBroadphase, StaticsMovedByTheGameAreMetWhereTheyNowStand) {
    struct Case {
        const char* name;
        std::function<void(SceneObject& gate, SceneObject& course, Scene& s)> move;
        // Runs while the scene is built, before the first step; cases that need no special
        // collider leave it out and get the empty default.
        std::function<void(Collider& gate)> setUp = [](Collider&) {};
    };
    // Off its object's centre, 100 m ahead: a quarter turn to the left swings it onto the body.
    auto offCentre = [](Collider::Shape shape) {
        // The shape is captured by value because the returned function is called long after
        // offCentre has ended.
        return [shape](Collider& gate) {
            gate.shape = shape;
            gate.center = {0, 0, 100};
        };
    };
    auto quarterTurn = [](SceneObject& gate, SceneObject&, Scene&) {
        // The gate's object stays at (100, 0, 0) and only turns: the collider centre (0, 0, 100)
        // swings to (-100, 0, 0), which puts the volume at the origin.
        gate.transform().localRotation = platform::eulerDegrees({0, -90, 0});
    };
    const std::vector<Case> cases{
        {"own position",
         [](SceneObject& gate, SceneObject&, Scene&) {
             // The course stands at x = 50, so a local -50 puts the gate at 0.
             gate.transform().localPosition = {-50, 0, 0};
         }},
        {"parent position",
         [](SceneObject&, SceneObject& course, Scene&) {
             course.transform().localPosition = {-50, 0, 0};
         }},
        {"parent turn",
         [](SceneObject&, SceneObject& course, Scene&) {
             course.transform().localRotation = platform::eulerDegrees({0, 180, 0});  // 50 m back
         }},
        {"new parent",
         [](SceneObject& gate, SceneObject&, Scene& s) {
             SceneObject& other = s.create("other");
             other.transform().localRotation = platform::eulerDegrees({0, 90, 0});
             // The old parent's offset of 50 goes with the old parent. The local position is set
             // after the change, so the gate ends at the new parent's origin whatever setParent
             // does to it.
             gate.setParent(&other);
             gate.transform().localPosition = {0, 0, 0};
         }},
        {"grown",
         [](SceneObject& gate, SceneObject&, Scene&) {
             // The centre stays 100 m out, but half of 220 is 110, so the box now reaches 10 m
             // past the body.
             gate.getComponent<Collider>()->size = {220, 1, 1};
         }},
        {"own turn, box off centre", quarterTurn, offCentre(Collider::Shape::Box)},
        {"own turn, sphere off centre", quarterTurn, offCentre(Collider::Shape::Sphere)},
        {"hidden, moved and shown",
         [](SceneObject& gate, SceneObject&, Scene&) {
             gate.setActive(false);
             gate.transform().localPosition = {-50, 0, 0};
             gate.setActive(true);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine engine;
        std::vector<std::string> lines;
        SceneObject* gate = nullptr;
        SceneObject* course = nullptr;
        engine.buildScene([&](Scene& s) {
            course = &s.create("course");
            course->transform().localPosition = {50, 0, 0};
            gate = &s.create("gate", course);
            gate->transform().localPosition = {50, 0, 0};  // 100 m out
            auto& volume = gate->addComponent<Collider>();
            volume.isTrigger = true;
            c.setUp(volume);
            SceneObject& ski = s.create("ski");
            ski.addComponent<platform::RigidBody>();
            ski.addComponent<Collider>();
            auto& log = ski.addComponent<EntryLog>();
            log.lines = &lines;
            log.stats = &s.physics().stats();
        });
        // Steps with the gate far off come first, so that its old place is already known to the
        // physics when it moves.
        for (int i = 0; i < 3; ++i) engine.step(Engine::kFixedStep);
        EXPECT_TRUE(lines.empty());
        c.move(*gate, *course, engine.scene());
        engine.step(Engine::kFixedStep);
        // Exactly one entry, in the very step after the move: a stale position would give none, or
        // a later step number.
        EXPECT_EQ(lines, std::vector<std::string>{"4 ski<gate"});
    }
}

// A pickup spinning about its own origin, and a gate standing still, cost no shape work per
// step; a gate the game slides is worked out again in each step it moved, and only then.
TEST(PhysicsBroadphase, OnlyStaticsThatMoveAreWorkedOutAgain) {
    Engine engine;
    SceneObject* coin = nullptr;
    SceneObject* gate = nullptr;
    engine.buildScene([&](Scene& s) {
        SceneObject& course = s.create("course");
        coin = &s.create("coin", &course);
        auto& sphere = coin->addComponent<Collider>();
        // A sphere centred on its object's origin has the same world shape however the object
        // turns, which is why the spinning below must cost nothing.
        sphere.shape = Collider::Shape::Sphere;
        sphere.isTrigger = true;
        gate = &s.create("gate", &course);
        gate->transform().localPosition = {10, 0, 0};
        gate->addComponent<Collider>().isTrigger = true;
        // The ski moves in each step but has a rigid body, so it must not add to the count of
        // static shapes.
        s.create("ski").addComponent<platform::RigidBody>().velocity = {0, 0, 1};
        s.find("ski")->addComponent<Collider>();
    });
    engine.step(Engine::kFixedStep);
    // Bound by reference, so the checks further down read the current counts.
    const auto& stats = engine.scene().physics().stats();
    EXPECT_EQ(stats.staticShapesRedone, 2u);  // both, once, as they joined
    for (int i = 0; i < 50; ++i) {
        coin->transform().rotate({0, 7, 0});
        engine.step(Engine::kFixedStep);
    }
    EXPECT_EQ(stats.staticShapesRedone, 2u);
    for (int i = 0; i < 5; ++i) {
        gate->transform().localPosition.x += 1.0f;
        // The step after the slide redoes the gate once and the next one must not, so five rounds
        // take the count from 2 to 7.
        engine.step(Engine::kFixedStep);
        engine.step(Engine::kFixedStep);
    }
    EXPECT_EQ(stats.staticShapesRedone, 7u);
}

}  // namespace
