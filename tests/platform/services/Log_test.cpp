// The log file: every line lands in it, and it stays bounded however long the game runs.
#include "platform/services/Log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/TestFolder.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// A file that is missing or empty reads as an empty string.
std::string slurp(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class LogFile : public ::testing::Test {
protected:
    void SetUp() override { dir = testing_support::freshTestFolder("log"); }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
};

TEST_F(LogFile, LinesAndWarningsGoToTheFileAndOnlyWarningsToStderrUnlessEchoed) {
    // None of these folders exist below dir yet, so openFile has to create them.
    const fs::path file = dir / "state" / "jetski" / "jetski.log";
    {
        Log log;
        ASSERT_TRUE(log.openFile(file));
        ::testing::internal::CaptureStderr();
        log.line("a = 1");
        log.warning("Could not save progress");
        // Echo applies from here on: "a = 1", logged earlier, must not turn up in the captured
        // text.
        log.setEcho(true);
        log.line("Fail hona chaeiya");
        const std::string err = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(err, "Could not save progress\nFail hona chaeiya\n");
        EXPECT_TRUE(log.contains("a = 1"));
    }
    EXPECT_EQ(slurp(file), "a = 1\nCould not save progress\nFail hona chaeiya\n");
    Log next;  // the next run appends
    ASSERT_TRUE(next.openFile(file));
    next.line("CurrentCarIndex-->>: 0 Price--->> 0");
    // Read while the log is still open, so a line has to reach the file when it is logged, not
    // when the log closes.
    EXPECT_EQ(slurp(file), "a = 1\nCould not save progress\nFail hona chaeiya\nCurrentCarIndex-->>: 0 Price--->> 0\n");
}

TEST_F(LogFile, AFullFileMovesAsideSoTheTwoStayBounded) {
    const fs::path file = dir / "jetski.log";
    fs::path older = file;
    older += ".1";
    const std::string text(99, 'x');  // 100 bytes a line with its line break
    const std::uintmax_t linesPerFile = Log::kMaxFileBytes / 100;
    Log log;
    ASSERT_TRUE(log.openFile(file));
    // Enough to fill the file three times, so the older file is itself replaced along the way.
    for (std::uintmax_t i = 0; i < 3 * linesPerFile + 7; ++i) log.line(text);
    log.line("the newest");
    EXPECT_LE(fs::file_size(file), Log::kMaxFileBytes);
    EXPECT_LE(fs::file_size(older), Log::kMaxFileBytes);
    // A file moves aside when the next 100-byte line does not fit, so it can fall short of the
    // limit by 100 bytes at most.
    EXPECT_GE(fs::file_size(older), Log::kMaxFileBytes - 100);  // the older one was full
    const std::string now = slurp(file);
    EXPECT_EQ(now.substr(now.size() - 11), "the newest\n");
    // Just the current file and the ".1" one; earlier text is dropped rather than numbered
    // further.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator{}), 2);

    // A run that finds its file full starts a new one.
    std::ofstream(file, std::ios::trunc) << std::string(Log::kMaxFileBytes, 'y');
    Log next;
    ASSERT_TRUE(next.openFile(file));
    next.line("fresh");
    EXPECT_EQ(slurp(file), "fresh\n");
    // The file of y's has taken the place of the previous ".1".
    EXPECT_EQ(fs::file_size(older), Log::kMaxFileBytes);
}

TEST(LogFileLocation, StateFolderThenHome) {
    EXPECT_EQ(defaultLogFile("/x/state", "/home/p"), fs::path("/x/state/jetski/jetski.log"));
    // A relative state folder is passed over as if it were not set.
    EXPECT_EQ(defaultLogFile("relative/state", "/home/p"), fs::path("/home/p/.local/state/jetski/jetski.log"));
    EXPECT_EQ(defaultLogFile("", "/home/p"), fs::path("/home/p/.local/state/jetski/jetski.log"));
    // With neither folder known, the empty path says that there is no place for a log.
    EXPECT_EQ(defaultLogFile("", ""), fs::path());
}

}  // namespace
}  // namespace platform
