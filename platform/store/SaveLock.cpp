#include "platform/store/SaveLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace platform {

std::filesystem::path SaveLock::lockFileOf(const std::filesystem::path& save) {
    std::filesystem::path lock = save;
    lock += ".lock";
    return lock;
}

SaveLock::~SaveLock() { release(); }

SaveLock::SaveLock(SaveLock&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), createdFile_(other.createdFile_), file_(std::move(other.file_)) {}

SaveLock& SaveLock::operator=(SaveLock&& other) noexcept {
    if (this != &other) {
        release();
        fd_ = std::exchange(other.fd_, -1);
        createdFile_ = other.createdFile_;
        file_ = std::move(other.file_);
    }
    return *this;
}

SaveLock::Result SaveLock::acquire(const std::filesystem::path& save, std::string* reason) {
    release();
    file_ = lockFileOf(save);
    // O_EXCL first, so we know whether the file is ours to remove if the open fails later.
    int fd = ::open(file_.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644);
    createdFile_ = fd >= 0;
    if (fd < 0 && errno == EEXIST) {
        fd = ::open(file_.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
    }
    if (fd < 0) {
        if (reason != nullptr) *reason = std::strerror(errno);
        return Result::kFailed;
    }
    // flock belongs to this open file: a second open, in this process or another, is refused.
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) continue;
        const int error = errno;
        ::close(fd);
        if (createdFile_) ::unlink(file_.c_str());
        createdFile_ = false;
        if (error == EWOULDBLOCK) return Result::kInUse;
        if (reason != nullptr) *reason = std::strerror(error);
        return Result::kFailed;
    }
    fd_ = fd;
    return Result::kHeld;
}

void SaveLock::release(bool removeFile) {
    if (fd_ < 0) return;
    // Unlinked while still held, so no other copy can lock the old file in between.
    if (removeFile && createdFile_) ::unlink(file_.c_str());
    ::close(fd_);
    fd_ = -1;
    createdFile_ = false;
}

}  // namespace platform
