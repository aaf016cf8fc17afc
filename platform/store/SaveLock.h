#pragma once
// One running copy of the game per save file, whatever path names it. Two exclusive OS locks,
// held for as long as the lock object lives:
// - on "<save>.lock" beside the file's real path (links and ".." resolved by the caller), which
//   also covers the moments the save file itself is missing or being replaced;
// - on the save file itself, so a hard link, a bind mount or any other path to the same file
//   finds it taken.
// The OS drops both when the process dies, so a crash never leaves a stale lock behind. A lock
// file is only ever removed by the copy that holds it, and a lock counts only once the path
// still names the file that was locked, so a copy that opened a file just removed tries again.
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

    // "<save>.lock", the file the first lock is taken on; it stays beside the save.
    static std::filesystem::path lockFileOf(const std::filesystem::path& save);

    // Takes the lock file's lock for `save`, and the save file's own when it exists, without
    // waiting. kInUse: another running copy holds either, and nothing is held or left behind.
    // kFailed: a file cannot be made or opened, with the system's reason in *reason.
    Result acquire(const std::filesystem::path& save, std::string* reason);
    // Locks the save file itself, making it (empty, which SQLite reads as a new database) when it
    // is missing; after the file at the path was replaced, the new one. Needs acquire first.
    Result holdSaveFile(std::string* reason);
    // True when holdSaveFile made the save file that is held now.
    bool madeSaveFile() const { return saveFile_.created; }
    // Lets both locks go; removes the lock file too when this object created it and `removeFile`.
    void release(bool removeFile = false);
    bool held() const { return lockFile_.fd >= 0; }

    // One locked file: the descriptor the OS lock lives on.
    struct Held {
        int fd = -1;
        bool created = false;
        std::filesystem::path path;
    };

private:
    Held lockFile_;
    Held saveFile_;
};

}  // namespace platform
