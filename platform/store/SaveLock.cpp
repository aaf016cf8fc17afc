#include "platform/store/SaveLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace platform {
namespace {

// A copy that removes its lock file does so while holding it; one that opened the old file in
// that moment finds it unlinked here and tries the new one. Many rounds are never needed.
constexpr int kLockRounds = 64;

bool sameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

void closeHeld(SaveLock::Held& held) {
    if (held.fd >= 0) ::close(held.fd);
    held = SaveLock::Held{};
}

// Opens `path` (making it when missing), takes an exclusive flock without waiting and checks
// that the path still names the file locked. A file it made but could not lock is left alone:
// another copy holds it now. With `optional`, a file system that has no flock for it (some
// network mounts) gives kHeld with no descriptor: the lock file's lock then has to do.
SaveLock::Result lockFile(const std::filesystem::path& path, int flags, bool optional, SaveLock::Held& out,
                          std::string* reason) {
    for (int round = 0; round < kLockRounds; ++round) {
        int fd = ::open(path.c_str(), flags | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644);
        const bool created = fd >= 0;
        const bool existed = fd < 0 && errno == EEXIST;
        if (existed) fd = ::open(path.c_str(), flags | O_CLOEXEC | O_NOFOLLOW);
        if (fd < 0) {
            if (existed && errno == ENOENT) continue;  // removed between the two opens
            if (reason != nullptr) *reason = std::strerror(errno);
            return SaveLock::Result::kFailed;
        }
        int rc = 0;
        while ((rc = ::flock(fd, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
        }
        if (rc != 0) {
            const int error = errno;
            ::close(fd);
            if (error == EWOULDBLOCK) return SaveLock::Result::kInUse;
            if (optional) return SaveLock::Result::kHeld;
            if (reason != nullptr) *reason = std::strerror(error);
            return SaveLock::Result::kFailed;
        }
        struct stat locked {};
        struct stat named {};
        if (::fstat(fd, &locked) == 0 && ::lstat(path.c_str(), &named) == 0 && sameFile(locked, named)) {
            if (!S_ISREG(locked.st_mode)) {
                ::close(fd);
                if (reason != nullptr) *reason = "it is not a regular file";
                return SaveLock::Result::kFailed;
            }
            out = SaveLock::Held{fd, created, path};
            return SaveLock::Result::kHeld;
        }
        ::close(fd);  // the path names another file by now (or none): lock that one
    }
    if (reason != nullptr) *reason = "the file keeps being replaced";
    return SaveLock::Result::kFailed;
}

// Still the file the path names?
bool stillNamed(const SaveLock::Held& held) {
    struct stat locked {};
    struct stat named {};
    return held.fd >= 0 && ::fstat(held.fd, &locked) == 0 && ::lstat(held.path.c_str(), &named) == 0 &&
           sameFile(locked, named);
}

}  // namespace

std::filesystem::path SaveLock::lockFileOf(const std::filesystem::path& save) {
    std::filesystem::path lock = save;
    lock += ".lock";
    return lock;
}

SaveLock::~SaveLock() { release(); }

SaveLock::SaveLock(SaveLock&& other) noexcept
    : lockFile_(std::exchange(other.lockFile_, Held{})), saveFile_(std::exchange(other.saveFile_, Held{})) {}

SaveLock& SaveLock::operator=(SaveLock&& other) noexcept {
    if (this != &other) {
        release();
        lockFile_ = std::exchange(other.lockFile_, Held{});
        saveFile_ = std::exchange(other.saveFile_, Held{});
    }
    return *this;
}

SaveLock::Result SaveLock::acquire(const std::filesystem::path& save, std::string* reason) {
    release();
    const Result result = lockFile(lockFileOf(save), O_RDWR, false, lockFile_, reason);
    if (result != Result::kHeld) return result;
    saveFile_.path = save;
    struct stat info {};
    if (::lstat(save.c_str(), &info) != 0) return Result::kHeld;  // a new save: locked once it is made
    const Result own = holdSaveFile(reason);
    if (own == Result::kInUse) release(true);
    return own;
}

SaveLock::Result SaveLock::holdSaveFile(std::string* reason) {
    if (stillNamed(saveFile_)) return Result::kHeld;
    // The file was moved away or replaced; the old one is no save of ours any more. (Our own
    // connection to it is closed by now: closing a descriptor drops the process's SQLite locks
    // on that file.)
    std::filesystem::path path = saveFile_.path;
    closeHeld(saveFile_);
    saveFile_.path = path;
    const Result result = lockFile(path, O_RDONLY | O_NONBLOCK, true, saveFile_, reason);
    saveFile_.path = path;
    return result;
}

void SaveLock::release(bool removeFile) {
    // The save file's lock goes first: the lock file's still covers the save while it goes.
    closeHeld(saveFile_);
    if (lockFile_.fd < 0) return;
    // Unlinked while still held: a copy that opened it in between finds it gone and tries again.
    if (removeFile && lockFile_.created) ::unlink(lockFile_.path.c_str());
    closeHeld(lockFile_);
}

}  // namespace platform
