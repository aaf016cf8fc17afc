/*
 * Pins down what the course parser accepts and the exact words with which it refuses. One minimal
 * valid course serves as the base: it is parsed as it stands to check each value, then damaged in
 * one place per case so that a single fault decides the message. A last test goes through the
 * disk, from level number to file name to loaded course. The messages are compared whole, so
 * rewording one in the loader means changing it here too.
 */
#include "scenes/CourseLoader.h"

#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/services/DataFolder.h"

namespace scenes {
namespace {

using nlohmann::json;

// Level 1 with its two gates and one of everything else.
const char* const kMinimalCourse = R"({
  "format": 1, "level": 1, "environment": "forest",
  "start": {"position": [0, 10], "heading": 0},
  "lane": [{"position": [0, 0], "width": 30}, {"position": [0, 200], "width": 28}],
  "checkpoints": [{"position": [0, 60], "heading": 0, "width": 30}, {"position": [0, 120], "heading": 5, "width": 29}],
  "coins": [{"position": [1, 40], "height": 1.5, "rotate": {"speed": 2, "axis": [0, 90, 0]}}],
  "obstacles": [{"kind": "log", "position": [-8, 90], "heading": 10, "size": [6, 0.8, 1]}],
  "finish": {"position": [0, 180], "heading": 0, "width": 28}
})";

// A file gives positions as [x, z], which become (x, 0, z): [0, 200] turns into (0, 0, 200).
// Checks on the course or on a list's size are ASSERTs where the following lines read through
// them, since going on would touch an empty optional or a missing entry.
TEST(CourseLoaderTest, MinimalCourseParsesIntoPlaneCoordinates) {
    std::string error;
    std::optional<CourseDef> course = parseCourse(kMinimalCourse, "level01.json", &error);
    ASSERT_TRUE(course) << error;
    EXPECT_EQ(course->level, 1);
    EXPECT_EQ(course->environment, game::Environment::Forest);
    EXPECT_EQ(course->start.position, glm::vec3(0, 0, 10));
    ASSERT_EQ(course->lane.size(), 2u);
    EXPECT_EQ(course->lane[1].position, glm::vec3(0, 0, 200));
    EXPECT_EQ(course->lane[1].width, 28.0f);
    ASSERT_EQ(course->checkpoints.size(), 2u);
    EXPECT_EQ(course->checkpoints[1].position, glm::vec3(0, 0, 120));
    EXPECT_EQ(course->checkpoints[1].heading, 5.0f);
    EXPECT_EQ(course->checkpoints[1].width, 29.0f);
    ASSERT_EQ(course->coins.size(), 1u);
    EXPECT_EQ(course->coins[0].position, glm::vec3(1, 1.5f, 40));  // the height becomes y
    EXPECT_EQ(course->coins[0].rotateSpeed, 2.0f);
    EXPECT_EQ(course->coins[0].rotateAxis, glm::vec3(0, 90, 0));
    ASSERT_EQ(course->obstacles.size(), 1u);
    EXPECT_EQ(course->obstacles[0].kind, ObstacleKind::Log);
    EXPECT_EQ(course->obstacles[0].position, glm::vec3(-8, 0, 90));
    EXPECT_EQ(course->obstacles[0].heading, 10.0f);
    EXPECT_EQ(course->obstacles[0].size, glm::vec3(6, 0.8f, 1));
    EXPECT_EQ(course->finish.position, glm::vec3(0, 0, 180));
    EXPECT_TRUE(course->scenery.empty());  // optional

    // Scenery is added to a parsed copy, so the base text stays free of it and also proves the
    // field can be left out.
    json withScenery = json::parse(kMinimalCourse);
    withScenery["scenery"] =
        json::parse(R"([{"kind": "rock_wall", "position": [30, 5], "heading": 90, "scale": 1.5}])");
    // A name without a level number is accepted here, whereas level01.json must hold level 1, as a
    // case in the next test shows.
    course = parseCourse(withScenery.dump(), "anything.json", &error);
    ASSERT_TRUE(course) << error;
    ASSERT_EQ(course->scenery.size(), 1u);
    EXPECT_EQ(course->scenery[0].kind, SceneryKind::RockWall);
    EXPECT_EQ(course->scenery[0].position, glm::vec3(30, 0, 5));
    EXPECT_EQ(course->scenery[0].scale, 1.5f);
}

// Every case must fail with precisely its own message after the file name. Faults in an array name
// the entry, counted from 0, as in lane[1].width, while lines and columns of broken JSON count
// from 1.
TEST(CourseLoaderTest, FaultyFileGivesOneLineNamingFileAndField) {
    struct Case {
        const char* text;  // the whole file, or null for the minimal course changed by `change`
        std::function<void(json&)> change;
        const char* error;
    };
    const Case cases[] = {
        {R"({"format": 1,, })", {}, "document: not valid JSON (line 1, column 14)"},
        {"{\n  \"format\": 1\n", {}, "document: not valid JSON (line 2, column 14)"},
        {"", {}, "document: not valid JSON (line 1, column 1)"},
        {"[1, 2]", {}, "document: must be an object"},
        {nullptr, [](json& j) { j.erase("level"); }, "level: missing"},
        {nullptr, [](json& j) { j["level"] = "1"; }, "level: must be a whole number"},
        {nullptr, [](json& j) { j["level"] = 31; }, "level: must be between 1 and 30"},
        {nullptr, [](json& j) { j["level"] = 2; }, "level: is 2 but the file is level01.json"},
        {nullptr, [](json& j) { j["environment"] = "cave"; },
         "environment: is \"cave\" but level 1 belongs to the forest"},
        {nullptr, [](json& j) { j["environment"] = "swamp"; },
         "environment: must be one of \"forest\", \"cave\" or \"sea\""},
        {nullptr, [](json& j) { j["format"] = 2; }, "format: must be 1"},
        {nullptr, [](json& j) { j["start"]["position"].push_back(3); },
         "start.position: must be an array of 2 numbers [x, z]"},
        {nullptr, [](json& j) { j["start"]["heading"] = 1e6; }, "start.heading: must be between -360 and 360"},
        {nullptr, [](json& j) { j["lane"].erase(1); }, "lane: must hold 2 to 4000 entries"},
        {nullptr, [](json& j) { j["lane"][1]["width"] = -3; }, "lane[1].width: must be a positive number"},
        {nullptr, [](json& j) { j["lane"][0]["position"][1] = "zero"; }, "lane[0].position[1]: must be a number"},
        {nullptr, [](json& j) { j["lane"][0]["position"][0] = 1e300; },
         "lane[0].position[0]: must be between -20000 and 20000"},
        {nullptr, [](json& j) { j["checkpoints"].push_back(j["checkpoints"][0]); },
         "checkpoints: holds 3 gates but level 1 needs 2"},
        {nullptr, [](json& j) { j["checkpoints"][1]["width"] = 0; }, "checkpoints[1].width: must be a positive number"},
        {nullptr, [](json& j) { j["checkpoints"][0]["width"] = 500; }, "checkpoints[0].width: must be at most 200"},
        {nullptr, [](json& j) { j["checkpoints"][1]["widht"] = 3; }, "checkpoints[1].widht: unknown field"},
        {nullptr, [](json& j) { j["coins"] = json::object(); }, "coins: must be an array"},
        {nullptr, [](json& j) { j["coins"][0]["height"] = -1; }, "coins[0].height: must be between 0 and 20"},
        {nullptr, [](json& j) { j["coins"][0]["rotate"]["axis"].erase(2); },
         "coins[0].rotate.axis: must be an array of 3 numbers"},
        {nullptr, [](json& j) { j["obstacles"][0]["kind"] = "tree"; },
         "obstacles[0].kind: must be one of \"rock\", \"log\", \"buoy\" or \"barrel\""},
        {nullptr, [](json& j) { j["obstacles"][0]["size"][1] = 0; },
         "obstacles[0].size: must be positive in x, y and z"},
        {nullptr, [](json& j) { j.erase("finish"); }, "finish: missing"},
        {nullptr,
         [](json& j) {
             // The base has no scenery, so this case brings a whole entry whose only fault is the
             // scale of 0. The inner list of name and value pairs becomes an object, and
             // json::array keeps the outer one an array.
             j["scenery"] = json::array({{{"kind", "tree"}, {"position", {1, 2}}, {"heading", 0}, {"scale", 0}}});
         },
         "scenery[0].scale: must be a positive number"},
        {nullptr, [](json& j) { j["bad\nkey\x01"] = 1; }, "bad?key?: unknown field"},
    };
    for (const Case& c : cases) {
        // A std::string must not be built from a null pointer, so null is turned into an empty
        // string first. The case with the empty text "" is not null and goes to the parser as it
        // is.
        std::string text = c.text ? std::string(c.text) : std::string();
        if (!c.text) {
            // Parsed anew for each case, so one change cannot leak into the next.
            json j = json::parse(kMinimalCourse);
            c.change(j);
            text = j.dump();
        }
        // Cut to 200 characters to keep the trace of a failure readable.
        SCOPED_TRACE(text.substr(0, 200));
        std::string error;
        EXPECT_FALSE(parseCourse(text, "level01.json", &error));
        EXPECT_EQ(error, std::string("level01.json: ") + c.error);
    }
}

// Level numbers are padded to two digits, so 7 gives level07.json. The files are looked for in the
// courses folder below the data folder, which must be in place for this test to pass.
TEST(CourseLoaderTest, FilesAreFoundByLevelAndReadFromDisk) {
    EXPECT_EQ(courseFileName(7), "level07.json");
    EXPECT_EQ(courseFileName(30), "level30.json");
    EXPECT_EQ(courseFilePath(7), platform::dataFolder() / "courses" / "level07.json");

    std::string error;
    std::optional<CourseDef> course = loadCourse(courseFilePath(19), &error);
    ASSERT_TRUE(course) << error;
    EXPECT_EQ(course->level, 19);
    EXPECT_EQ(course->environment, game::Environment::Cave);
    EXPECT_EQ(course->checkpoints.size(), 12u);

    EXPECT_FALSE(loadCourse(platform::dataFolder() / "courses" / "level31.json", &error));
    // Searching backwards from position 0 can only match at the very start, so this tests for a
    // prefix. What follows the prefix is left open.
    EXPECT_EQ(error.rfind("level31.json: document: cannot read the file", 0), 0u) << error;
    // A path that exists but is not a file must also end in a refusal of one line, not in a
    // course.
    EXPECT_FALSE(loadCourse(platform::dataFolder() / "courses", &error));  // a folder is no course
    EXPECT_EQ(error.find('\n'), std::string::npos);
}

}  // namespace
}  // namespace scenes
