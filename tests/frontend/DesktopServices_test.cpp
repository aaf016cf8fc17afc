/*
 * Checks the messages shown to the player on the desktop and the search for a program along a
 * PATH-style list. Notices are driven by hand through advance, so their timing is tested without
 * waiting in real time. The link test points PATH at an empty folder, which makes opening the link
 * fail predictably, while the search test passes its list as an argument and leaves the
 * environment alone.
 */
#include "frontend/desktop/DesktopServices.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "frontend/desktop/ProgramOnPath.h"
#include "tests/TestFolder.h"

namespace frontend {
namespace {

TEST(DesktopServices, NoticeStaysForItsTimeAndANewOneStartsAfresh) {
    DesktopServices services(nullptr);
    EXPECT_TRUE(services.notice().empty());
    services.showNotice("Link copied to the clipboard");
    for (int frame = 0; frame < 149; ++frame) services.advance(1.0f / 60.0f);  // just under 2.5 s
    EXPECT_EQ(services.notice(), "Link copied to the clipboard");
    // The second notice comes at about 2.48 s; another 149 frames bring the total to about 4.97 s,
    // so it is still up only if the timer restarted.
    services.showNotice("Again");
    for (int frame = 0; frame < 149; ++frame) services.advance(1.0f / 60.0f);
    EXPECT_EQ(services.notice(), "Again");
    // Two frames bring the second notice to 151/60, about 2.52 s, clearly past the limit despite
    // float rounding.
    services.advance(2.0f / 60.0f);
    EXPECT_TRUE(services.notice().empty());
}

TEST(DesktopServices, AShareAlwaysTellsThePlayerWhatHappened) {
    DesktopServices services(nullptr);
    // Without a display the clipboard cannot take the text; the notice says so instead.
    services.share({"Race me", "https://example.com/game"});
    EXPECT_FALSE(services.notice().empty());
}

// Sets PATH for one test and puts the old value back.
class PathForTest {
public:
    explicit PathForTest(const std::string& path) {
        // Copied before setenv, which may invalidate the pointer from getenv. An unset PATH leaves
        // old_ empty, so the destructor unsets it again instead of leaving an empty string.
        if (const char* old = std::getenv("PATH")) old_ = old;
        ::setenv("PATH", path.c_str(), 1);
    }
    ~PathForTest() {
        if (old_) {
            ::setenv("PATH", old_->c_str(), 1);
        } else {
            ::unsetenv("PATH");
        }
    }

private:
    std::optional<std::string> old_;
};

void writeFile(const std::filesystem::path& file, mode_t mode) {
    // The temporary stream closes at the end of this statement, so the file is complete before its
    // mode is set.
    std::ofstream(file) << "#!/bin/sh\n";
    ::chmod(file.c_str(), mode);
}

TEST(DesktopServices, ALinkWithNoProgramToOpenItStillTellsThePlayerWhatHappened) {
    const std::filesystem::path empty = testing_support::freshTestFolder("no-browser");
    {
        const PathForTest path(empty.string());
        DesktopServices services(nullptr);
        services.openUrl("https://example.com/game");
        EXPECT_FALSE(services.notice().empty());
    }
    std::filesystem::remove_all(empty);
}

TEST(ProgramOnPath, FindsOnlyAnExecutableFileInOneOfTheListedFolders) {
    const std::filesystem::path root = testing_support::freshTestFolder("program-on-path");
    const std::filesystem::path first = root / "first", second = root / "second";
    std::filesystem::create_directories(first);
    std::filesystem::create_directories(second);
    writeFile(second / "launcher", 0755);
    writeFile(first / "not-executable", 0644);
    std::filesystem::create_directories(first / "launcher");  // a folder of that name is passed by
    const std::string both = first.string() + ":" + second.string();
    struct Case {
        std::string program, path;
        bool found;
    };
    // With both folders listed, the search must go past the directory named launcher in the first
    // to reach the file in the second. The stray colons add empty entries, which must not stop the
    // search.
    const Case cases[] = {
        {"launcher", both, true},
        {"launcher", first.string(), false},
        {"launcher", ":" + second.string() + ":", true},
        {"not-executable", both, false},
        {"missing", both, false},
        {"launcher", "", false},
        {"", both, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.program + " in " + c.path);
        EXPECT_EQ(programOnPath(c.program, c.path), c.found);
    }
    std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace frontend
