#pragma once
// The file-system side of the save: the files beside it, names for setting one aside, and the
// checks that run before SQLite is let near a path.
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace platform::save_files {

std::filesystem::path withSuffix(const std::filesystem::path& file, const std::string& suffix);
// True for anything at the path, a dangling link included.
bool present(const std::filesystem::path& path);

// The file a save path reaches: links followed (a link to a file not made yet included) and
// "." and ".." taken out, so every path to one file gives one name. Bind mounts and hard links
// still give other names; the lock on the file itself catches those.
std::filesystem::path realPath(const std::filesystem::path& file);

// The folders on the way to `folder` that do not exist yet, deepest first.
std::vector<std::filesystem::path> missingFolders(const std::filesystem::path& folder);
void removeFolders(const std::vector<std::filesystem::path>& deepestFirst);  // empty ones only

// Why the path cannot hold a save before anything is opened ("it is a named pipe", ...); empty
// when it is a regular file or nothing yet.
std::string notARegularFile(const std::filesystem::path& file);
// What stands in the way of writing `file` in its folder, naming the file or folder and what to
// do; empty when nothing obvious does (the SQLite message then has to do).
std::string writeProblem(const std::filesystem::path& file);

// SQLite takes a file shorter than a page for an empty database and would write over it, so a
// remnant like that is caught here. An empty file is a database that was never written.
bool looksLikeDatabase(const std::filesystem::path& file);

// "<file><tag><UTC YYYYMMDD-HHMMSS>", with "-1", "-2", ... added while that name or its -wal is taken.
std::filesystem::path freeName(const std::filesystem::path& file, const std::string& tag,
                               std::chrono::system_clock::time_point when);

// Moves the file and its -wal and -shm to `to` (and its companions); false with the reason.
bool moveWithCompanions(const std::filesystem::path& from, const std::filesystem::path& to, std::string& reason);
bool copyFile(const std::filesystem::path& from, const std::filesystem::path& to, std::string& reason);

}  // namespace platform::save_files
