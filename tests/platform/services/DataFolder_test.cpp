// Where the game finds its data: beside an installed binary (however the prefix was moved), in
// a build tree, or where JETSKI_DATA_DIR says; and what the player is told when it is nowhere.
#include "platform/services/DataFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/TestFolder.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// Lays out pretend installs under a temporary root. The search takes the override and the binary's
// path as arguments, so a test can stand for any install.
class DataFolderTest : public ::testing::Test {
protected:
    void SetUp() override { root = testing_support::freshTestFolder("jetski-data"); }
    void TearDown() override { fs::remove_all(root); }

    // A data folder is known by its courses/.
    fs::path dataAt(const fs::path& relative) {
        fs::create_directories(root / relative / "courses");
        // Paths compare element by element, so the expected one must be in the same normalised
        // form as the search's result.
        return (root / relative).lexically_normal();
    }
    fs::path binaryAt(const fs::path& relative) {
        // An ofstream does not create folders, so the parent must exist before the file is
        // written.
        fs::create_directories((root / relative).parent_path());
        // The contents do not matter; the search works from where the binary lies.
        std::ofstream(root / relative) << "binary";
        return root / relative;
    }

    fs::path root;
};

TEST_F(DataFolderTest, IsFoundBesideTheBinaryInEveryLayoutItShipsIn) {
    struct Case {
        const char* layout;
        const char* binary;
        std::vector<const char*> dataFolders;  // made before the search
        const char* expected;
    };
    const Case cases[] = {
        {"Debian's games layout", "usr/games/jetski", {"usr/share/games/jetski"}, "usr/share/games/jetski"},
        {"data in share/jetski", "opt/jetski/games/jetski", {"opt/jetski/share/jetski"}, "opt/jetski/share/jetski"},
        {"both: the games folder first",
         "p/games/jetski",
         {"p/share/jetski", "p/share/games/jetski"},
         "p/share/games/jetski"},
        {"a binary in bin/", "p/bin/jetski", {"p/share/games/jetski"}, "p/share/games/jetski"},
        {"a build tree's tests", "build/tests/jetski_tests", {"build/data"}, "build/data"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layout);
        // Folders left by one case could satisfy the next: the third leaves p/share/games/jetski,
        // which is just what the fourth expects to find.
        fs::remove_all(root);
        fs::create_directories(root);
        for (const char* folder : c.dataFolders) dataAt(folder);
        // CMakeCache.txt marks a build tree. It has to be written after dataAt, which is what
        // creates build/ in these cases.
        if (std::string(c.binary).rfind("build/", 0) == 0) std::ofstream(root / "build" / "CMakeCache.txt") << "";
        const DataFolderSearch search = findDataFolder("", binaryAt(c.binary));
        ASSERT_TRUE(search.found);
        EXPECT_EQ(*search.found, (root / c.expected).lexically_normal());
        // The search stops at its first hit, so the folder found is also the last one tried.
        EXPECT_EQ(search.tried.back(), *search.found);
    }
}

TEST_F(DataFolderTest, AMovedPrefixIsFoundWhereItNowIs) {
    dataAt("old/share/games/jetski");
    // The old path is gone after this, so only a search relative to the binary's present place can
    // succeed.
    fs::rename(root / "old", root / "new");
    const DataFolderSearch search = findDataFolder("", binaryAt("new/games/jetski"));
    ASSERT_TRUE(search.found);
    EXPECT_EQ(*search.found, (root / "new/share/games/jetski").lexically_normal());
}

TEST_F(DataFolderTest, TheOverrideIsTheOnlyFolderTried) {
    // A complete install is present throughout, so falling back on it would succeed and be
    // noticed.
    dataAt("usr/share/games/jetski");
    const fs::path binary = binaryAt("usr/games/jetski");
    const fs::path elsewhere = dataAt("elsewhere");

    DataFolderSearch search = findDataFolder(elsewhere.string(), binary);
    ASSERT_TRUE(search.found);
    EXPECT_EQ(*search.found, elsewhere);

    // A named folder without courses is an error, not a cue to fall back on the installed copy.
    search = findDataFolder((root / "empty").string(), binary);
    EXPECT_FALSE(search.found);
    // Just the named folder is listed, which shows that the installed one was not even looked at.
    EXPECT_EQ(search.tried, std::vector<fs::path>{root / "empty"});
}

TEST_F(DataFolderTest, AFolderWithoutCoursesDoesNotCount) {
    fs::create_directories(root / "usr/share/games/jetski");  // an install whose data was removed
    // Looking for courses/ beneath a plain file must count as not found rather than end the search
    // with an error.
    std::ofstream(root / "usr/share/jetski") << "a file, not a folder";
    const DataFolderSearch search = findDataFolder("", binaryAt("usr/games/jetski"));
    EXPECT_FALSE(search.found);
    // The order is the search order, games folder first. Without a CMakeCache.txt above the binary
    // no build-tree folder is listed.
    EXPECT_EQ(search.tried, (std::vector<fs::path>{(root / "usr/share/games/jetski").lexically_normal(),
                                                   (root / "usr/share/jetski").lexically_normal()}));
}

TEST_F(DataFolderTest, TheMessageNamesEveryFolderLookedIn) {
    const DataFolderSearch search = findDataFolder("", binaryAt("usr/games/jetski"));
    ASSERT_FALSE(search.found);
    const std::string message = describeMissingDataFolder(search);
    for (const fs::path& folder : search.tried) EXPECT_NE(message.find(folder.string()), std::string::npos) << message;
    EXPECT_NE(message.find("JETSKI_DATA_DIR"), std::string::npos) << message;
    // The message must stay on a single line however many folders it names.
    EXPECT_EQ(message.find('\n'), std::string::npos);
}

TEST(ProcessDataFolder, HoldsTheCoursesForThisRun) {
    // Stops here when nothing was found: joined to an empty path, the next check would look for
    // courses/ in the working directory.
    ASSERT_FALSE(dataFolder().empty()) << describeMissingDataFolder(processDataFolder());
    EXPECT_TRUE(fs::exists(dataFolder() / "courses" / "level01.json"));
}

}  // namespace
}  // namespace platform
