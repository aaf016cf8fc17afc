// The course files are the generator's output and nothing else: a hand edit to one of them
// would be lost the next time the generator runs, so it fails here first.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "game/race/LevelTable.h"
#include "scenes/CourseLoader.h"

namespace scenes {
namespace {

std::string readAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// "line 12" of the first difference between two texts, or "" when they are the same.
std::string firstDifference(const std::string& a, const std::string& b) {
    if (a == b) return "";
    std::istringstream left(a), right(b);
    std::string l, r;
    for (int line = 1;; ++line) {
        const bool moreLeft = static_cast<bool>(std::getline(left, l));
        const bool moreRight = static_cast<bool>(std::getline(right, r));
        if (!moreLeft && !moreRight) return "the line endings";
        if (moreLeft != moreRight || l != r)
            return "line " + std::to_string(line) + ":\n  committed: " + l + "\n  generated: " + r;
    }
}

TEST(CourseFiles, AreExactlyWhatTheGeneratorWrites) {
    if (std::system("command -v python3 >/dev/null 2>&1") != 0) GTEST_SKIP() << "python3 is not installed";
    const std::filesystem::path courses = courseFilePath(1).parent_path();
    const std::filesystem::path generator = std::filesystem::path(JETSKI_SOURCE_DIR) / "tools" / "generate_courses.py";
    const std::filesystem::path out =
        std::filesystem::temp_directory_path() / ("jetski-courses-" + std::to_string(::getpid()));
    std::filesystem::remove_all(out);
    const std::string command = "python3 '" + generator.string() + "' '" + out.string() + "' >/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;

    for (int level = 1; level <= game::kLevelCount; ++level) {
        const std::string name = courseFileName(level);
        SCOPED_TRACE(name);
        ASSERT_TRUE(std::filesystem::exists(out / name));
        EXPECT_EQ(firstDifference(readAll(courses / name), readAll(out / name)), "")
            << "rerun tools/generate_courses.py instead of editing the file";
    }
    // Nothing else lies among the courses that the generator would not write.
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(courses)) files += entry.is_regular_file() ? 1 : 0;
    EXPECT_EQ(files, game::kLevelCount);
    std::filesystem::remove_all(out);
}

}  // namespace
}  // namespace scenes
