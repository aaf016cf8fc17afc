/*
 * Builds an ordered list of candidate folders, from an override or from the binary's path, and
 * stops at the first that holds the data. The result keeps the folders tried, so a failed search
 * can be explained to the player. The search for the running process is made once and shared by
 * later calls.
 */
#include "platform/services/DataFolder.h"

#include <cstdlib>
#include <system_error>

#ifndef JETSKI_DATA_FROM_BINARY
#define JETSKI_DATA_FROM_BINARY "../share/games/jetski"
#endif

namespace platform {
namespace fs = std::filesystem;

namespace {

bool holdsData(const fs::path& folder) {
    // With an error code the check does not throw: an unreadable or absent folder counts as one
    // without data.
    std::error_code error;
    return fs::is_directory(folder / "courses", error);
}

void addOnce(std::vector<fs::path>& paths, const fs::path& path) {
    // Normalised as text, without touching the disk, so that bin/../share and share compare equal.
    // With the default JETSKI_DATA_FROM_BINARY the second candidate repeats the first and is
    // dropped here.
    const fs::path clean = path.lexically_normal();
    for (const fs::path& known : paths) {
        if (known == clean) return;
    }
    paths.push_back(clean);
}

}  // namespace

DataFolderSearch findDataFolder(std::string_view override, const fs::path& executable) {
    DataFolderSearch search;
    if (!override.empty()) {
        // An explicit folder is the only one: a test or a package that names one must not
        // silently run on another copy.
        search.tried.push_back(fs::path(override));
        if (holdsData(search.tried.back())) search.found = search.tried.back();
        return search;
    }
    if (executable.empty()) return search;
    const fs::path binaryFolder = executable.parent_path();
    std::vector<fs::path> candidates;
    addOnce(candidates, binaryFolder / JETSKI_DATA_FROM_BINARY);
    addOnce(candidates, binaryFolder / ".." / "share" / "games" / "jetski");
    addOnce(candidates, binaryFolder / ".." / "share" / "jetski");
    std::error_code error;
    for (fs::path folder = binaryFolder; !folder.empty(); folder = folder.parent_path()) {
        if (fs::exists(folder / "CMakeCache.txt", error)) {
            addOnce(candidates, folder / "data");
            break;
        }
        // The root is its own parent, so without this the climb would never end; a relative path
        // ends by becoming empty.
        if (folder == folder.parent_path()) break;
    }
    for (const fs::path& candidate : candidates) {
        search.tried.push_back(candidate);
        if (holdsData(candidate)) {
            search.found = candidate;
            break;
        }
    }
    return search;
}

std::string describeMissingDataFolder(const DataFolderSearch& search) {
    std::string text = "the game's data (a folder holding courses/) is missing; looked in ";
    if (search.tried.empty()) text += "no folder (the game's own location is unknown)";
    for (std::size_t i = 0; i < search.tried.size(); ++i) {
        text += (i == 0 ? "" : ", ") + search.tried[i].string();
    }
    return text + ". Reinstall the game, or set JETSKI_DATA_DIR to the folder that holds courses/";
}

const DataFolderSearch& processDataFolder() {
    // Later changes to the environment variable have no effect once this has run.
    static const DataFolderSearch search = [] {
        const char* override = std::getenv("JETSKI_DATA_DIR");
        std::error_code error;
        const fs::path executable = fs::read_symlink("/proc/self/exe", error);
        // If the link can't be read, the empty path leaves the tried list empty unless an override
        // is set.
        return findDataFolder(override != nullptr ? override : "", error ? fs::path() : executable);
    }();
    return search;
}

const fs::path& dataFolder() {
    // Static because a reference to it is returned.
    static const fs::path empty;
    const DataFolderSearch& search = processDataFolder();
    return search.found ? *search.found : empty;
}

}  // namespace platform
