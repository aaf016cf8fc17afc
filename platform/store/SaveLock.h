#pragma once
// One running copy of the game per save: an exclusive OS lock on a small file beside it, held
// for as long as the lock object lives. The OS drops the lock when the process dies, so a crash
// never leaves a stale one behind.
#include <filesystem>
#include <string>

namespace platform {

class SaveLock {
public:
    enum class Result { kHeld, kInUse, kFailed };

    SaveLock() = default;
    ~SaveLock();
    SaveLock(SaveLock&& other) noexcept;
    SaveLock& operator=(SaveLock&& other) noexcept;
    SaveLock(const SaveLock&) = delete;
    SaveLock& operator=(const SaveLock&) = delete;

    // "<save>.lock", the file the lock is taken on; it stays beside the save.
    static std::filesystem::path lockFileOf(const std::filesystem::path& save);

    // Takes the lock for `save` without waiting. kInUse: another running copy holds it.
    // kFailed: the lock file cannot be made or opened, with the system's reason in *reason.
    Result acquire(const std::filesystem::path& save, std::string* reason);
    // Lets the lock go; removes the lock file too when this object created it and `removeFile`.
    void release(bool removeFile = false);
    bool held() const { return fd_ >= 0; }

private:
    int fd_ = -1;
    bool createdFile_ = false;
    std::filesystem::path file_;
};

}  // namespace platform
