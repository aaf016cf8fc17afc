/*
 * Decides whether the disk can take the shader caches and turns off those it cannot. The driver's
 * folder is worked out from the environment, then both folders go through one check that answers
 * with a reason in words, empty when nothing is wrong. The driver's cache is turned off through
 * environment variables, so this must run before the driver reads them.
 */
#include "frontend/desktop/CacheFolders.h"

#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <system_error>

#include "platform/services/Log.h"
#include "platform/services/ShownText.h"

namespace frontend {
namespace fs = std::filesystem;
namespace {

std::string environment(const char* name) {
    // Copied into a string at once, since a later setenv may invalidate what getenv returned.
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

bool switchedOn(std::string_view value) { return value == "1" || value == "true" || value == "yes"; }

}  // namespace

std::string cacheFolderProblem(const fs::path& folder, std::uintmax_t room) {
    if (folder.empty()) return {};
    // The nearest folder that exists is where the missing ones would be made.
    fs::path at = folder;
    // Climbs to the nearest existing parent: with only /home/a present, /home/a/.cache/x is
    // checked at /home/a. The root has no relative part, which ends the loop.
    std::error_code ec;
    while (!fs::exists(at, ec) && at.has_relative_path()) at = at.parent_path();
    if (!fs::is_directory(at, ec)) return platform::shownPath(at) + " is not a folder";
    struct statvfs disk {};
    if (::statvfs(at.c_str(), &disk) != 0) return std::string("cannot look at its disk: ") + std::strerror(errno);
    if ((disk.f_flag & ST_RDONLY) != 0) return platform::shownPath(at) + " is on a read-only disk";
    if (::access(at.c_str(), W_OK | X_OK) != 0) return platform::shownPath(at) + ": " + std::strerror(errno);
    // f_bavail counts the blocks open to ordinary users, in units of f_frsize: 4096 blocks of 4096
    // bytes make 16777216, exactly the default room, and pass.
    const std::uintmax_t free = static_cast<std::uintmax_t>(disk.f_bavail) * disk.f_frsize;
    if (free < room) {
        return "only " + std::to_string(free / 1024) + " KB free on the disk of " + platform::shownPath(at) +
               ", and a cache needs " + std::to_string(room >> 20) + " MB";
    }
    // Some filesystems report no inode total; a zero there must not read as used up.
    if (disk.f_files > 0 && disk.f_favail == 0)
        return "no room for new files on the disk of " + platform::shownPath(at);
    return {};
}

fs::path driverCacheFolder() {
    // The empty path passes cacheFolderProblem, so a cache that is already off brings no warning.
    if (switchedOn(environment("MESA_SHADER_CACHE_DISABLE")) || switchedOn(environment("MESA_GLSL_CACHE_DISABLE"))) {
        return {};
    }
    if (const std::string asked = environment("MESA_SHADER_CACHE_DIR"); !asked.empty()) return asked;
    // Mesa takes the variable as it is, a relative folder included.
    const fs::path xdg = environment("XDG_CACHE_HOME");
    if (!xdg.empty()) return xdg / "mesa_shader_cache";
    const std::string home = environment("HOME");
    return home.empty() ? fs::path() : fs::path(home) / ".cache" / "mesa_shader_cache";
}

void keepCachesOffFullFolders(fs::path& programCacheFolder, platform::Log& log) {
    const fs::path driverFolder = driverCacheFolder();
    const std::string driverProblem = cacheFolderProblem(driverFolder);
    const std::string programProblem = cacheFolderProblem(programCacheFolder);
    if (driverProblem.empty() && programProblem.empty()) return;
    std::string what;
    if (!driverProblem.empty()) {
        // Older Mesa reads the second name.
        ::setenv("MESA_SHADER_CACHE_DISABLE", "true", 1);
        ::setenv("MESA_GLSL_CACHE_DISABLE", "true", 1);
        what = "the graphics driver's shader cache";
    }
    if (!programProblem.empty()) {
        what += std::string(what.empty() ? "" : " and ") + "the game's program cache";
    }
    // When both fail, only the driver's folder and reason are shown, though `what` names both
    // caches.
    const fs::path& shownFolder = driverProblem.empty() ? programCacheFolder : driverFolder;
    const std::string& why = driverProblem.empty() ? programProblem : driverProblem;
    log.warning("The cache folder " + platform::shownPath(shownFolder) + " cannot take writes (" + why +
                "); playing without " + what + ", so programs are compiled afresh at every start");
    // Cleared last, as shownFolder may refer to this very path and the log line needs it.
    if (!programProblem.empty()) programCacheFolder.clear();
}

}  // namespace frontend
