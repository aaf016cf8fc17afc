// The tree's folders include one way only: each may include from itself and the folders listed
// for it here, nothing above. A new include that runs back up, or a new folder without a place
// in the layers, fails this test by name.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>

namespace {

namespace fs = std::filesystem;

const std::set<std::string> kPlatform{"platform/services", "platform/store",   "platform/settings",
                                      "platform/ads",      "platform/android", "platform/engine",
                                      "platform/physics",  "platform/widgets", "platform/vehicle"};

std::set<std::string> with(std::set<std::string> folders, const std::set<std::string>& more) {
    folders.insert(more.begin(), more.end());
    return folders;
}

// Each folder with what it may include besides itself. The engine layer's folders stand on
// one another in this order; the game's components stand on the engine layer; the scenes wire
// both; the front end draws and drives any scene through the engine layer's widgets and never
// includes a game component or a scene builder; the executable puts it all together.
const std::map<std::string, std::set<std::string>>& layers() {
    static const std::map<std::string, std::set<std::string>> map{
        {"platform/services", {}},
        {"platform/store", {"platform/services"}},
        {"platform/settings", {"platform/services"}},
        {"platform/ads", {"platform/services"}},
        {"platform/android", {"platform/services"}},
        {"platform/engine",
         {"platform/services", "platform/store", "platform/settings", "platform/ads", "platform/android"}},
        {"platform/physics",
         {"platform/services", "platform/store", "platform/settings", "platform/ads", "platform/android",
          "platform/engine"}},
        {"platform/widgets",
         {"platform/services", "platform/store", "platform/settings", "platform/ads", "platform/android",
          "platform/engine"}},
        {"platform/vehicle", with(kPlatform, {})},
        {"game/progress", {}},
        {"game/cosmetics", with(kPlatform, {"game/progress"})},
        {"game/race", with(kPlatform, {"game/progress", "game/cosmetics"})},
        {"game/menu", with(kPlatform, {"game/progress", "game/cosmetics", "game/race"})},
        {"scenes", with(kPlatform, {"game/progress", "game/cosmetics", "game/race", "game/menu"})},
        {"frontend/render", with(kPlatform, {})},
        {"frontend/desktop", with(kPlatform, {"frontend/render"})},
        {"app", with(kPlatform, {"game/progress", "game/cosmetics", "game/race", "game/menu", "scenes",
                                 "frontend/render", "frontend/desktop"})},
    };
    return map;
}

// Single headers a folder may include from above its layer. The keyboard and the gamepad press
// the scene's buttons by the names the game spells once; the front end takes those names and no
// rule with them.
const std::map<std::string, std::set<std::string>> kNamesTaken{
    {"frontend/desktop", {"game/race/ButtonNames.h"}},
};

// "platform/engine/Scene.cpp" is in "platform/engine"; "scenes/RaceScene.cpp" in "scenes".
std::string folderOf(const std::string& path) {
    const auto first = path.find('/');
    if (first == std::string::npos) return "";
    const std::string top = path.substr(0, first);
    if (top == "scenes" || top == "app") return top;
    const auto second = path.find('/', first + 1);
    return second == std::string::npos ? "" : path.substr(0, second);
}

TEST(Layers, IncludesPointDownOnlyAcrossTheWholeTree) {
    const fs::path root(JETSKI_SOURCE_DIR);
    const std::regex include(R"re(^\s*#\s*include\s*"([^"]+)")re");
    std::size_t includesSeen = 0;
    std::set<std::string> foldersSeen;
    for (const char* top : {"platform", "game", "scenes", "frontend", "app"}) {
        for (const auto& entry : fs::recursive_directory_iterator(root / top)) {
            if (!entry.is_regular_file()) continue;
            const auto extension = entry.path().extension();
            if (extension != ".h" && extension != ".cpp") continue;
            const std::string path = fs::relative(entry.path(), root).generic_string();
            const std::string folder = folderOf(path);
            ASSERT_TRUE(layers().count(folder)) << path << ": a folder without a place in the layers";
            foldersSeen.insert(folder);
            std::ifstream in(entry.path());
            std::string line;
            while (std::getline(in, line)) {
                std::smatch match;
                if (!std::regex_search(line, match, include)) continue;
                ++includesSeen;
                const std::string target = match[1];
                const std::string targetFolder = folderOf(target);
                if (targetFolder == folder || layers().at(folder).count(targetFolder)) continue;
                const auto taken = kNamesTaken.find(folder);
                if (taken != kNamesTaken.end() && taken->second.count(target)) continue;
                ADD_FAILURE() << path << " (" << folder << "/) includes " << target << ", from above its layer";
            }
        }
    }
    EXPECT_EQ(foldersSeen.size(), layers().size()) << "the walk reached every folder";
    EXPECT_GT(includesSeen, 500u) << "the walk read the sources";
}

}  // namespace
