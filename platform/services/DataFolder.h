#pragma once
// The folder of the game's read-only data (the course files, the window's icon), found from
// where the running binary is rather than from where it was built, so that an installed copy
// moved to another prefix still runs:
//   1. $JETSKI_DATA_DIR, when set: that folder and no other (tests, packagers);
//   2. beside the binary's prefix: <binary's folder>/<JETSKI_DATA_FROM_BINARY> (the install's own
//      layout, ../share/games/jetski by default), then ../share/games/jetski and ../share/jetski;
//   3. a build tree: the nearest folder above the binary holding CMakeCache.txt, its data/
//      (the build puts the tree's courses and icon there).
// A folder counts only when it holds courses/.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct DataFolderSearch {
    std::optional<std::filesystem::path> found;
    std::vector<std::filesystem::path> tried;  // in the order looked at, the found one last
};

// The search for a binary at `executable` with JETSKI_DATA_DIR's value `override` (empty: unset).
DataFolderSearch findDataFolder(std::string_view override, const std::filesystem::path& executable);

// One line for the player: where the game looked, and how to point it elsewhere.
std::string describeMissingDataFolder(const DataFolderSearch& search);

// The process's own search, from $JETSKI_DATA_DIR and /proc/self/exe, made once.
const DataFolderSearch& processDataFolder();

// The process's data folder; empty when none was found (main refuses to start then).
const std::filesystem::path& dataFolder();

}  // namespace platform
