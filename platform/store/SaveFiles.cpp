/*
 * Checks, resolves, names, moves and copies files around a save path using only file-system calls,
 * with no database opened. The functions share no state and ask the disk afresh, so an answer
 * holds only for the moment it was given. File-system failures come back as return values or
 * reasons, not exceptions, because the calls take an error_code. The results fit together:
 * freeName gives a target whose main and -wal names are free for moveWithCompanions, and
 * missingFolders gives the list, in the order removeFolders needs.
 */
#include "platform/store/SaveFiles.h"

#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <fstream>
#include <string_view>
#include <system_error>

namespace platform::save_files {
namespace fs = std::filesystem;

namespace {

std::string utcStamp(std::chrono::system_clock::time_point when) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(when);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    std::array<char, 32> text{};
    const std::size_t length = std::strftime(text.data(), text.size(), "%Y%m%d-%H%M%S", &utc);
    return std::string(text.data(), length);
}

// A bare name such as "progress.db" has an empty parent path, which access() would reject; "."
// names the same folder.
fs::path folderOf(const fs::path& file) {
    const fs::path folder = file.parent_path();
    return folder.empty() ? fs::path(".") : folder;
}

}  // namespace

fs::path withSuffix(const fs::path& file, const std::string& suffix) {
    fs::path result = file;
    // += joins the text without a separator, so "progress.db" and "-wal" give "progress.db-wal";
    // the / operator would give a path inside a folder.
    result += suffix;
    return result;
}

bool present(const fs::path& path) {
    std::error_code ignored;
    // symlink_status looks at a link itself and not its target. A path whose status cannot be read
    // counts as absent.
    return fs::symlink_status(path, ignored).type() != fs::file_type::not_found && !ignored;
}

fs::path realPath(const fs::path& file) {
    if (file.empty()) return file;
    std::error_code ec;
    fs::path at = fs::absolute(file, ec);
    if (ec) return file;
    constexpr int kMostLinks = 40;  // as the kernel's own limit
    for (int hop = 0; hop < kMostLinks && fs::is_symlink(at, ec); ++hop) {
        const fs::path target = fs::read_symlink(at, ec);
        if (ec) break;
        // A relative target counts from the link's own folder: /a/s.db pointing to ../b/t.db
        // becomes /a/../b/t.db, and the ".." is taken out below.
        at = target.is_absolute() ? target : at.parent_path() / target;
    }
    if (at.filename().empty() || at.filename() == "." || at.filename() == "..") return at.lexically_normal();
    // Only the folder is resolved here, as the loop has already followed the last name.
    // weakly_canonical accepts folders that do not exist yet.
    const fs::path folder = fs::weakly_canonical(at.parent_path(), ec);
    return ec ? at.lexically_normal() : folder / at.filename();
}

std::vector<fs::path> missingFolders(const fs::path& folder) {
    std::vector<fs::path> missing;
    for (fs::path at = folder; !at.empty() && !present(at); at = at.parent_path()) {
        missing.push_back(at);
        // The root is its own parent, so without this the walk could go on for ever; a relative
        // path ends at the empty path instead.
        if (at == at.parent_path()) break;
    }
    return missing;
}

void removeFolders(const std::vector<fs::path>& deepestFirst) {
    std::error_code ignored;
    for (const fs::path& folder : deepestFirst) fs::remove(folder, ignored);
}

std::string notARegularFile(const fs::path& file) {
    struct stat info {};
    // stat follows links, so a link is judged by what it points to. When stat fails, as for a
    // missing file, there is no complaint.
    if (::stat(file.c_str(), &info) != 0) return {};
    switch (info.st_mode & S_IFMT) {
        case S_IFREG:
            return {};
        case S_IFDIR:
            return "it is a folder, not a file";
        case S_IFIFO:
            return "it is a named pipe, not a file";
        case S_IFSOCK:
            return "it is a socket, not a file";
        case S_IFCHR:
        case S_IFBLK:
            return "it is a device, not a file";
        default:
            return "it is not a regular file";
    }
}

std::string writeProblem(const fs::path& file) {
    const fs::path folder = folderOf(file);
    // errno is read only after access() has failed, so it belongs to that call. Read-only files
    // are named before the folder is tried, because the remedy differs.
    if (present(file) && ::access(file.c_str(), W_OK) != 0 && errno == EACCES) {
        return "the file " + file.string() + " is read-only; make it writable";
    }
    if (::access(folder.c_str(), W_OK) != 0) {
        if (errno == EROFS) return "the folder " + folder.string() + " is on a read-only file system";
        if (errno == EACCES) {
            return "the folder " + folder.string() +
                   " is read-only, and the save keeps its log and lock files beside it there; make the folder writable";
        }
    }
    // Reached when the folder is writable but the file is not, as when the file alone is mounted
    // read-only.
    if (present(file) && ::access(file.c_str(), W_OK) != 0 && errno == EROFS) {
        return "the file " + file.string() + " is on a read-only file system";
    }
    return {};
}

bool looksLikeDatabase(const fs::path& file) {
    constexpr std::string_view kMagic("SQLite format 3\0", 16);
    constexpr std::uintmax_t kSmallestPage = 512;
    std::error_code ec;
    const std::uintmax_t size = fs::file_size(file, ec);
    // A missing or empty file passes, so only a file with content can be turned down.
    if (ec || size == 0) return true;
    std::array<char, kMagic.size()> header{};
    std::ifstream in(file, std::ios::binary);
    in.read(header.data(), static_cast<std::streamsize>(header.size()));
    // A read cut short leaves the stream failed, so fewer than 16 bytes never match. A 100-byte
    // file with the right header is still refused, being under 512.
    return size >= kSmallestPage && in && std::string_view(header.data(), header.size()) == kMagic;
}

fs::path freeName(const fs::path& file, const std::string& tag, std::chrono::system_clock::time_point when) {
    const fs::path stamped = withSuffix(file, tag + utcStamp(when));
    fs::path name = stamped;
    for (int counter = 1; present(name) || present(withSuffix(name, "-wal")); ++counter) {
        // The counter is added to the stamped name, not the last attempt, giving "-1" then "-2"
        // and not "-1-2".
        name = withSuffix(stamped, "-" + std::to_string(counter));
    }
    return name;
}

bool moveWithCompanions(const fs::path& from, const fs::path& to, std::string& reason) {
    // The write-ahead log travels with its file: left behind, it would be replayed into a fresh one.
    for (const char* suffix : {"", "-wal", "-shm"}) {
        const fs::path source = withSuffix(from, suffix);
        // Companions may be absent, but the file itself is not skipped: if it is missing, the
        // rename fails and gives the reason.
        if (*suffix != '\0' && !present(source)) continue;
        std::error_code ec;
        fs::rename(source, withSuffix(to, suffix), ec);
        if (ec) {
            reason = ec.message();
            return false;
        }
    }
    return true;
}

bool copyFile(const fs::path& from, const fs::path& to, std::string& reason) {
    std::error_code ec;
    fs::copy_file(from, to, fs::copy_options::none, ec);
    if (ec) {
        reason = ec.message();
        std::error_code ignored;
        fs::remove(to, ignored);
        return false;
    }
    return true;
}

}  // namespace platform::save_files
