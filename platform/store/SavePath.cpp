#include "platform/store/SavePath.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace platform {
namespace {

constexpr const char* kGameFolder = "jetski";
constexpr const char* kFileName = "progress.db";

std::string_view environment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

// HOME is unset in some service and cron environments; the account database still knows it.
std::string accountHome() {
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || found == nullptr ||
        found->pw_dir == nullptr) {
        return {};
    }
    return found->pw_dir;
}

}  // namespace

std::filesystem::path defaultSavePath() {
    std::string home(environment("HOME"));
    if (home.empty()) {
        home = accountHome();
    }
    return defaultSavePath(environment("XDG_DATA_HOME"), home);
}

std::filesystem::path defaultSavePath(std::string_view xdgDataHome, std::string_view home) {
    // A relative XDG_DATA_HOME is invalid and ignored, as the base-directory rules say.
    const std::filesystem::path xdg(xdgDataHome);
    if (!xdgDataHome.empty() && xdg.is_absolute()) {
        return xdg / kGameFolder / kFileName;
    }
    if (home.empty()) {
        return {};
    }
    return std::filesystem::path(home) / ".local" / "share" / kGameFolder / kFileName;
}

}  // namespace platform
