#pragma once
// The course of one level as plain data (lane, start, gates, coins, obstacles, finish, scenery),
// read from scenes/courses/levelNN.json. The loader checks every field on the way in: a bad file
// gives one line naming the file, the field and the fault, and never an exception.
// Positions lie on the water plane (y = 0) except coins, whose y is their height above it;
// headings are degrees, 0 facing +Z, positive turning toward +X.
#include <filesystem>
#include <glm/vec3.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/race/LevelTable.h"

namespace scenes {

inline constexpr int kCourseFormat = 1;
// Gate trigger volumes: the width comes from the file, these two are the same for every gate.
inline constexpr float kGateDepth = 2.0f;
inline constexpr float kGateHeight = 4.0f;

struct LanePoint {
    glm::vec3 position{0.0f};
    float width = 0.0f;  // navigable water across the lane at this point
};

struct StartDef {
    glm::vec3 position{0.0f};
    float heading = 0.0f;
};

// A checkpoint or the finish: a trigger box `width` across, facing along the lane.
struct GateDef {
    glm::vec3 position{0.0f};
    float heading = 0.0f;
    float width = 0.0f;
};

struct CoinDef {
    glm::vec3 position{0.0f};  // y: height above the water
    float rotateSpeed = 1.0f;
    glm::vec3 rotateAxis{0.0f, 90.0f, 0.0f};  // degrees per second at speed 1
};

enum class ObstacleKind { Rock, Log, Buoy, Barrel };

struct ObstacleDef {
    ObstacleKind kind = ObstacleKind::Rock;
    glm::vec3 position{0.0f};
    float heading = 0.0f;
    glm::vec3 size{1.0f};  // full extents: x across its heading, y up, z along its heading
};

enum class SceneryKind { Tree, RockWall, MarkerBuoy };

// Decoration outside the lane; it takes no part in the race.
struct SceneryDef {
    SceneryKind kind = SceneryKind::Tree;
    glm::vec3 position{0.0f};
    float heading = 0.0f;
    float scale = 1.0f;
};

struct CourseDef {
    int level = 0;
    game::Environment environment = game::Environment::Forest;
    StartDef start;
    std::vector<LanePoint> lane;       // centre line in driving order
    std::vector<GateDef> checkpoints;  // in the order they are to be passed
    std::vector<CoinDef> coins;
    std::vector<ObstacleDef> obstacles;
    GateDef finish;
    std::vector<SceneryDef> scenery;
};

// "level07.json" for level 7.
std::string courseFileName(int level);
// The shipped file of a level, in the courses/ of the game's data folder (platform::dataFolder).
std::filesystem::path courseFilePath(int level);

// `fileName` only labels the error (and, when it has the form levelNN.json, must agree with the
// level inside). On failure returns nothing and, if `error` is given, one line describing it.
std::optional<CourseDef> parseCourse(std::string_view json, std::string_view fileName, std::string* error);
std::optional<CourseDef> loadCourse(const std::filesystem::path& file, std::string* error);

std::string_view environmentName(game::Environment environment);
std::string_view obstacleKindName(ObstacleKind kind);
std::string_view sceneryKindName(SceneryKind kind);

}  // namespace scenes
