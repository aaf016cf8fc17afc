// The platform layer's folders include one way only: each may include the folders listed for
// it here and nothing above. A new include that runs back up fails this test by name.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>

namespace {

namespace fs = std::filesystem;

TEST(PlatformLayers, IncludesPointDownOnly) {
    const std::map<std::string, std::set<std::string>> mayInclude{
        {"services", {}},
        {"store", {"services"}},
        {"settings", {"services"}},
        {"ads", {"services"}},
        {"android", {"services"}},
        {"engine", {"services", "store", "settings", "ads", "android"}},
        {"physics", {"services", "store", "settings", "ads", "android", "engine"}},
        {"widgets", {"services", "store", "settings", "ads", "android", "engine"}},
        {"vehicle", {"services", "store", "settings", "ads", "android", "engine", "physics", "widgets"}},
    };
    const fs::path platform = fs::path(JETSKI_SOURCE_DIR) / "platform";
    const std::regex include(R"re(#include "platform/([a-z]+)/)re");
    std::size_t includesSeen = 0;
    for (const auto& entry : fs::recursive_directory_iterator(platform)) {
        if (!entry.is_regular_file()) continue;
        const std::string folder = fs::relative(entry.path(), platform).begin()->string();
        ASSERT_TRUE(mayInclude.count(folder)) << "a platform folder without a place in the layers: " << folder;
        std::ifstream in(entry.path());
        std::string line;
        while (std::getline(in, line)) {
            std::smatch match;
            if (!std::regex_search(line, match, include)) continue;
            ++includesSeen;
            const std::string target = match[1];
            if (target == folder) continue;
            EXPECT_TRUE(mayInclude.at(folder).count(target))
                << entry.path().filename().string() << " in " << folder << "/ includes from " << target << "/";
        }
    }
    EXPECT_GT(includesSeen, 100u);  // the walk did read the sources
}

}  // namespace
