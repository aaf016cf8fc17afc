#pragma once
// The folders the GL driver's shader cache (Mesa's) and the game's own program cache write to.
// On a full disk Mesa's cache index, a file it maps into memory, cannot be backed, and the first
// touch of it kills the process (SIGBUS) inside context creation; so before the driver is loaded
// a folder that cannot take writes keeps both caches out, and the game plays without them.
#include <cstdint>
#include <filesystem>
#include <string>

namespace platform {
class Log;
}

namespace frontend {

// Room a cache folder needs: Mesa's index alone is 1.3 MB, and the programs come on top.
inline constexpr std::uintmax_t kCacheFolderRoom = 16u << 20;

// Why `folder` (made when missing, so its nearest existing folder is asked) cannot take the
// writes of a cache: read-only, not writable, or less than `room` bytes free. Empty when it can.
std::string cacheFolderProblem(const std::filesystem::path& folder, std::uintmax_t room = kCacheFolderRoom);

// Mesa's cache folder as Mesa picks it: $MESA_SHADER_CACHE_DIR, else $XDG_CACHE_HOME or ~/.cache
// with mesa_shader_cache under it. Empty when the driver's cache is switched off.
std::filesystem::path driverCacheFolder();

// Run before the GL driver is loaded. When the driver's cache folder cannot take writes it is
// switched off (MESA_SHADER_CACHE_DISABLE); when `programCacheFolder` cannot, it is cleared.
// Either says so in one log line.
void keepCachesOffFullFolders(std::filesystem::path& programCacheFolder, platform::Log& log);

}  // namespace frontend
