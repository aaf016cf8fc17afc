// A cache folder that cannot take writes keeps the driver's shader cache and the game's program
// cache out of it, and the window plays. The disks are real tmpfs mounts where the test may
// mount them (as root); elsewhere those cases are skipped.
#include "frontend/desktop/CacheFolders.h"

#include <gtest/gtest.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "platform/services/Log.h"
#include "tests/TestFolder.h"
#include "tests/frontend/TestUi.h"

namespace frontend {
namespace {

namespace fs = std::filesystem;

// Sets an environment variable for one scope and puts the old value back.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const std::optional<std::string>& value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) {
            ::setenv(name, value->c_str(), 1);
        } else {
            ::unsetenv(name);
        }
    }
    ~ScopedEnvironment() {
        if (old_) {
            ::setenv(name_, old_->c_str(), 1);
        } else {
            ::unsetenv(name_);
        }
    }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    const char* name_;
    std::optional<std::string> old_;
};

class CacheFolders : public ::testing::Test {
protected:
    void SetUp() override { dir = testing_support::freshTestFolder("cache-folders"); }
    void TearDown() override {
        if (mounted) ::umount2(disk.c_str(), MNT_DETACH);
        fs::remove_all(dir);
    }

    // A 2 MB tmpfs at dir/disk, filled to the last byte, or read-only; false where mounting is
    // not allowed.
    bool mountDisk(bool readOnly) {
        disk = dir / "disk";
        fs::create_directories(disk);
        if (::mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=2m") != 0) return false;
        mounted = true;
        if (readOnly) {
            return ::mount(nullptr, disk.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, "size=2m") == 0;
        }
        std::ofstream fill(disk / "fill", std::ios::binary);
        const std::string block(64 * 1024, 'x');
        while (fill.write(block.data(), static_cast<std::streamsize>(block.size()))) {
        }
        return true;
    }

    fs::path dir;
    fs::path disk;
    bool mounted = false;
};

TEST_F(CacheFolders, SaysWhyAFolderCannotTakeACache) {
    std::ofstream(dir / "plain") << "x";
    // A folder not made yet is asked through the nearest one that is.
    EXPECT_EQ(cacheFolderProblem(dir / "not" / "made" / "yet", 1), "");
    EXPECT_EQ(cacheFolderProblem(fs::path(), 1), "");
    EXPECT_EQ(cacheFolderProblem(dir / "plain" / "cache", 1), (dir / "plain").string() + " is not a folder");
    const std::string tooSmall = cacheFolderProblem(dir, UINTMAX_MAX / 2);
    EXPECT_EQ(tooSmall.rfind("only ", 0), 0u) << tooSmall;
    EXPECT_NE(tooSmall.find("KB free on the disk of " + dir.string()), std::string::npos) << tooSmall;
}

TEST_F(CacheFolders, AFullOrReadOnlyDiskKeepsBothCachesOutAndSaysSoOnce) {
    for (const bool readOnly : {false, true}) {
        SCOPED_TRACE(readOnly ? "read-only" : "full");
        if (mounted) ::umount2(disk.c_str(), MNT_DETACH);
        mounted = false;
        if (!mountDisk(readOnly)) GTEST_SKIP() << "cannot mount a tmpfs here (needs root)";
        ScopedEnvironment cacheHome("XDG_CACHE_HOME", disk.string());
        ScopedEnvironment disable("MESA_SHADER_CACHE_DISABLE", std::nullopt);
        ScopedEnvironment older("MESA_GLSL_CACHE_DISABLE", std::nullopt);
        ScopedEnvironment mesaFolder("MESA_SHADER_CACHE_DIR", std::nullopt);
        fs::path programs = disk / "jetski" / "programs";
        platform::Log log;
        keepCachesOffFullFolders(programs, log);
        EXPECT_TRUE(programs.empty());
        EXPECT_STREQ(std::getenv("MESA_SHADER_CACHE_DISABLE"), "true");
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(log.lines()[0].rfind(
                      "The cache folder " + (disk / "mesa_shader_cache").string() + " cannot take writes (", 0),
                  0u)
            << log.lines()[0];
        EXPECT_NE(
            log.lines()[0].find("playing without the graphics driver's shader cache and the game's program cache"),
            std::string::npos);
        // Once switched off, the driver's cache asks for no folder at all.
        EXPECT_EQ(driverCacheFolder(), fs::path());
    }
}

TEST_F(CacheFolders, AWindowWithItsCacheOnAFullDiskShowsItsFramesAndExitsCleanly) {
    if (!testing::displayAvailable()) GTEST_SKIP() << "no display (run under xvfb-run)";
    if (!mountDisk(false)) GTEST_SKIP() << "cannot mount a tmpfs here (needs root)";
    const fs::path picture = dir / "menu.png";
    const fs::path errors = dir / "stderr.txt";
    const std::string command = "ASAN_OPTIONS=detect_leaks=0 SDL_AUDIODRIVER=dummy XDG_CACHE_HOME='" + disk.string() +
                                "' XDG_CONFIG_HOME='" + (dir / "config").string() + "' '" JETSKI_BINARY "' --save '" +
                                (dir / "progress.db").string() + "' --frames 20 --screenshot '" + picture.string() +
                                "' 2>'" + errors.string() + "'";
    EXPECT_EQ(std::system(command.c_str()), 0);
    EXPECT_GT(fs::file_size(picture), 0u);
    std::ifstream in(errors);
    int said = 0;
    for (std::string line; std::getline(in, line);) said += line.rfind("The cache folder ", 0) == 0 ? 1 : 0;
    EXPECT_EQ(said, 1);
}

}  // namespace
}  // namespace frontend
