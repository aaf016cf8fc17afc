#pragma once
// A SQLite file-system layer for tests, over the real one: a disk of a given size that fills up,
// and a disk cache that holds writes until the file is synced, so a power cut can be played by
// copying what the platters hold (what was synced, and with a seed a random, partly torn part
// of the rest). Open a store on it with SqliteStore::Options::vfs = TestDisk::kName.
#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace platform::testing {

class TestDisk {
public:
    static constexpr const char* kName = "jetski-test-disk";

    // The one disk, registered with SQLite on first use.
    static TestDisk& instance();

    // Forgets every file, size and unsynced write, and lifts the limits.
    void reset();
    // Bytes that all files opened through the layer may hold together; none: no limit.
    void setCapacity(std::optional<std::uint64_t> bytes);
    // Writes wait in memory until their file is synced.
    void setCaching(bool on);
    // Bytes the files hold now (unsynced writes included).
    std::uint64_t used();
    // Syncs so far (xSync calls that reached the layer).
    int syncs();

    // What a power cut leaves of `file`: its synced contents and its log's are copied to `to`
    // and `to`-wal; with a seed, a random part of the unsynced writes is laid over them, the
    // last one chosen torn at a sector.
    void copyAfterPowerCut(const std::filesystem::path& file, const std::filesystem::path& to,
                           std::optional<unsigned> seed);

    // The layer's own bookkeeping, used by its file methods.
    struct Write {
        std::int64_t offset = 0;
        std::string bytes;
        std::optional<std::int64_t> truncateTo;  // a truncation instead of a write
    };
    struct FileState {
        std::int64_t syncedSize = 0;
        std::vector<Write> pending;
    };
    std::mutex mutex;
    std::map<std::string, FileState> files;
    std::optional<std::uint64_t> capacity;
    bool caching = false;
    int syncCount = 0;

    std::int64_t logicalSize(const FileState& state) const;
    std::uint64_t usedLocked() const;
};

}  // namespace platform::testing
