#include <string>

#include "game/progress/Keys.h"
#include "game/race/Check_Points.h"
#include "game/race/LevelComplete.h"
#include "game/race/Level_Manager.h"
#include "game/race/RaceScene.h"
#include "game/race/rotate.h"
#include "game/race/star.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/widgets/MeshRenderer.h"
#include "scenes/CourseCache.h"
#include "scenes/CourseGeometry.h"
#include "scenes/CourseLoader.h"
#include "scenes/LaneFloats.h"
#include "scenes/RaceScene.h"
#include "scenes/SceneMath.h"

namespace scenes {
namespace {

using platform::SceneObject;

constexpr float kCoinRadius = 1.4f;
constexpr float kObstacleReach = 0.6f;      // the hit registers just before the hull touches
constexpr float kRockWallThickness = 4.0f;  // of the "rockwall" mesh, stretched over a cave wall
constexpr float kRockWallLength = 12.0f;

SceneObject& place(platform::Scene& scene, SceneObject& parent, std::string name, glm::vec3 at, float heading) {
    SceneObject& object = scene.create(std::move(name), &parent);
    object.transform().setPosition(at);
    object.transform().setRotation(headingRotation(heading));
    return object;
}

// The look of an object sits on a child, scaled, so the collider keeps its own size.
void look(platform::Scene& scene, SceneObject& object, const char* mesh, glm::vec3 scale) {
    SceneObject& visual = scene.create(object.name() + "Mesh", &object);
    visual.transform().localScale = scale;
    visual.addComponent<platform::MeshRenderer>().mesh = mesh;
}

platform::Collider& box(SceneObject& object, glm::vec3 size, bool trigger) {
    auto& collider = object.addComponent<platform::Collider>();
    collider.shape = platform::Collider::Shape::Box;
    collider.size = size;
    collider.center = {0.0f, size.y * 0.5f - 0.5f, 0.0f};
    collider.isTrigger = trigger;
    return collider;
}

SceneObject& gate(platform::Scene& scene, SceneObject& course, std::string name, const GateDef& def, const char* mesh) {
    SceneObject& object = place(scene, course, std::move(name), def.position, def.heading);
    box(object, {def.width, kGateHeight, kGateDepth}, true);
    look(scene, object, mesh, {def.width, 1.0f, 1.0f});
    return object;
}

const char* obstacleMesh(ObstacleKind kind) {
    switch (kind) {
        case ObstacleKind::Rock:
            return "rock";
        case ObstacleKind::Log:
            return "log";
        case ObstacleKind::Buoy:
            return "buoy";
        case ObstacleKind::Barrel:
            return "barrel";
    }
    return "rock";
}

const char* sceneryMesh(SceneryKind kind) {
    switch (kind) {
        case SceneryKind::Tree:
            return "tree";
        case SceneryKind::RockWall:
            return "rockwall";
        case SceneryKind::MarkerBuoy:
            return "buoy";
    }
    return "tree";
}

void fillCourse(platform::Scene& scene, SceneObject& course, const CourseDef& def, RaceParts& parts) {
    SceneObject& finish = gate(scene, course, "Finish", def.finish, "finish");
    SceneObject& arch = *finish.children().front();  // the look gate() gave it
    auto& end = finish.addComponent<game::LevelComplete>();
    end.complete = parts.complete;
    end.particals = parts.particals;
    end.completesound = parts.completeSound;
    end.Vichale = parts.jetSkis;
    end.report = parts.report;

    // Only the gate to pass next is on the water: passing one brings out the next, the last the
    // finish's arch. The finish volume itself is there from the start, so its component starts
    // with the scene; the gates span the lane, so the jet ski meets it only after the last gate.
    std::vector<SceneObject*> gates;
    for (std::size_t k = 0; k < def.checkpoints.size(); ++k) {
        gates.push_back(&gate(scene, course, "Checkpoint" + std::to_string(k + 1), def.checkpoints[k], "gate"));
    }
    for (std::size_t k = 0; k < gates.size(); ++k) {
        auto& checkpoint = gates[k]->addComponent<game::Check_Points>();
        checkpoint.next1 = k + 1 < gates.size() ? gates[k + 1] : &arch;
        checkpoint.chack_point = parts.checkpointSound;
        if (k > 0) gates[k]->setActive(false);
    }
    if (!gates.empty()) arch.setActive(false);

    for (std::size_t k = 0; k < def.coins.size(); ++k) {
        const CoinDef& coinDef = def.coins[k];
        SceneObject& coin = place(scene, course, "Coin" + std::to_string(k + 1), coinDef.position, 0.0f);
        auto& volume = coin.addComponent<platform::Collider>();
        volume.shape = platform::Collider::Shape::Sphere;
        volume.radius = kCoinRadius;
        volume.isTrigger = true;
        auto& pickup = coin.addComponent<game::star>();
        pickup.Star = parts.coinSound;
        pickup.report = parts.report;
        auto& spin = coin.addComponent<game::rotate>();
        spin.Speed = coinDef.rotateSpeed;
        spin.RotateAxis = coinDef.rotateAxis;
        coin.addComponent<platform::MeshRenderer>().mesh = "coin";
    }

    for (std::size_t k = 0; k < def.obstacles.size(); ++k) {
        const ObstacleDef& o = def.obstacles[k];
        SceneObject& obstacle =
            place(scene, course, std::string(obstacleKindName(o.kind)) + std::to_string(k + 1), o.position, o.heading);
        obstacle.setTag(std::string(game::kObstacleTag));
        box(obstacle, o.size, false);                                    // the jet ski bumps off it
        box(obstacle, o.size + glm::vec3(kObstacleReach * 2.0f), true);  // and takes the hit
        look(scene, obstacle, obstacleMesh(o.kind), o.size);
    }

    // Banks and cave walls are solid: the jet ski bumps off them and loses speed, as off a rock.
    // A bank carries its own look, stretched by the object's scale; its collider undoes the
    // stretch (one object per piece of bank: a course has hundreds).
    const bool forest = def.environment == game::Environment::Forest;
    const auto banks = bankBoundary(def);
    for (std::size_t k = 0; k < banks.size(); ++k) {
        const OrientedBox& b = banks[k];
        const glm::vec3 size = b.halfExtents * 2.0f;
        const glm::vec3 stretch = forest ? glm::vec3(size.x, 1.0f, size.z)
                                         : glm::vec3(size.x / kRockWallThickness, 1.0f, size.z / kRockWallLength);
        // A cave wall beside the lane is turned so that the face its look leaves out looks away.
        const bool lanesideWall = !forest && b.laneFace != 0;
        const float heading = lanesideWall && b.laneFace < 0 ? b.heading + 180.0f : b.heading;
        SceneObject& bank = place(scene, course, "Bank" + std::to_string(k + 1), b.centre, heading);
        bank.transform().localScale = stretch;
        box(bank, size / stretch, false).center = {0.0f, 0.0f, 0.0f};
        bank.addComponent<platform::MeshRenderer>().mesh = forest ? "bank" : lanesideWall ? "cavewall" : "rockwall";
    }

    // Open water ends the run: beyond the banks, or on the lane's edge at sea.
    const auto water = waterBoundary(def);
    for (std::size_t k = 0; k < water.size(); ++k) {
        SceneObject& edge = place(scene, course, "Water" + std::to_string(k + 1), water[k].centre, water[k].heading);
        edge.setTag(std::string(game::kWaterTag));
        box(edge, water[k].halfExtents * 2.0f, true).center = {0.0f, 0.0f, 0.0f};
    }

    addLaneFloats(scene, course, def);  // the open lane's edges, marked

    for (std::size_t k = 0; k < def.scenery.size(); ++k) {
        const SceneryDef& s = def.scenery[k];
        SceneObject& prop = place(scene, course, "Scenery" + std::to_string(k + 1), s.position, s.heading);
        prop.transform().localScale = glm::vec3(s.scale);
        prop.addComponent<platform::MeshRenderer>().mesh = sceneryMesh(s.kind);
    }
}

}  // namespace

void buildRaceCourses(platform::Scene& scene, RaceParts& parts) {
    game::Level_Manager& manager = *parts.manager;
    // Set-up shows one course, the stored level's, and the level cannot change before it runs:
    // only that course is filled. The other 29 stay empty objects beside their start markers,
    // so a race scene holds its own course's objects and meshes, not every level's.
    const int shownLevel = scene.engine().store().getInt(game::keys::kLevels);
    SceneObject& courses = scene.create("Courses");
    for (int level = 1; level <= game::kLevelCount; ++level) {
        SceneObject& course = scene.create("L" + std::to_string(level), &courses);
        manager.course(level) = &course;
        std::string error;
        const CourseDef* def = shippedCourse(level, &error);
        SceneObject& marker = scene.create("RL" + std::to_string(level), &courses);
        manager.startMarker(level) = &marker;
        if (def) {
            marker.transform().setPosition(def->start.position);
            marker.transform().setRotation(headingRotation(def->start.heading));
            if (level == shownLevel) fillCourse(scene, course, *def, parts);
        } else {
            scene.engine().log().line(error);  // the level stays an empty course
        }
        course.setActive(false);
    }
}

}  // namespace scenes
