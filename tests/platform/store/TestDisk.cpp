/*
 * Puts a layer between SQLite and its default file system that can run out of space, hold writes
 * back until a sync, and show what a power cut would leave. SQLite calls the layer functions,
 * which consult a per-path state and then pass the call to the real file. That state lives in the
 * single TestDisk and is guarded by its mutex, so connections to one path share it. instance()
 * registers the layer and has to run before a database is opened under its name.
 */
#include "tests/platform/store/TestDisk.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <random>

namespace platform::testing {
namespace {

namespace fs = std::filesystem;

// Finds the default VFS. It remains the real one because instance() registers the layer without
// making it the default; otherwise these calls would lead back into the layer.
sqlite3_vfs* realVfs() { return sqlite3_vfs_find(nullptr); }

// SQLite knows this object as a sqlite3_file, so base has to stay the first member for the casts
// to hold. The real file's own object follows directly behind this struct in the same allocation.
struct LayerFile {
    sqlite3_file base;
    sqlite3_file* real;
    const char* path;  // owned by SQLite for as long as the file is open; null for temporary files
};

LayerFile& layer(sqlite3_file* file) { return *reinterpret_cast<LayerFile*>(file); }
sqlite3_file* real(sqlite3_file* file) { return layer(file).real; }

TestDisk& disk() { return TestDisk::instance(); }

// Call with the mutex held. A path not seen before gets an empty state; a temporary file has no
// path, gets null, and so escapes both the cache and the capacity limit.
TestDisk::FileState* stateOf(sqlite3_file* file) {
    const char* path = layer(file).path;
    if (path == nullptr) return nullptr;
    return &disk().files[path];
}

// Lays one held-back write over the part of the file that a read has just fetched. For a read of
// 20 bytes at 120 and a write of 50 bytes at 100, it copies 20 bytes from position 20 of the write
// to the start of the buffer.
void overlay(const TestDisk::Write& write, char* buffer, std::int64_t offset, std::int64_t amount) {
    const std::int64_t end = offset + amount;
    if (write.truncateTo) {
        const std::int64_t from = std::max(offset, *write.truncateTo);
        // Bytes past a truncation read as zero, even if a later write makes the file longer again.
        if (from < end) std::memset(buffer + (from - offset), 0, static_cast<std::size_t>(end - from));
        return;
    }
    const std::int64_t writeEnd = write.offset + static_cast<std::int64_t>(write.bytes.size());
    const std::int64_t from = std::max(offset, write.offset);
    const std::int64_t to = std::min(end, writeEnd);
    if (from < to) {
        std::memcpy(buffer + (from - offset), write.bytes.data() + (from - write.offset),
                    static_cast<std::size_t>(to - from));
    }
}

int applyToRealFile(sqlite3_file* file, const TestDisk::Write& write) {
    if (write.truncateTo) return real(file)->pMethods->xTruncate(real(file), *write.truncateTo);
    return real(file)->pMethods->xWrite(real(file), write.bytes.data(), static_cast<int>(write.bytes.size()),
                                        write.offset);
}

// Applies the writes in the order they were made, since later ones may cover or cut earlier ones.
// On an error the whole list stays, and the next flush replays it from the start.
int flushPending(sqlite3_file* file, TestDisk::FileState& state) {
    for (const TestDisk::Write& write : state.pending) {
        if (const int rc = applyToRealFile(file, write); rc != SQLITE_OK) return rc;
    }
    state.pending.clear();
    sqlite3_int64 size = 0;
    real(file)->pMethods->xFileSize(real(file), &size);
    // logicalSize() counts on from this size, so it has to follow what the real file now holds.
    state.syncedSize = size;
    return SQLITE_OK;
}

// Only growth costs space. With 6000 bytes used of 10000, extending a file from 4096 to 8192 would
// need 10096 and is refused, while rewriting bytes inside the file passes even on a full disk.
bool wouldOverfill(TestDisk::FileState* state, std::int64_t newEnd) {
    TestDisk& d = disk();
    if (!d.capacity || state == nullptr) return false;
    const std::int64_t growth = newEnd - d.logicalSize(*state);
    return growth > 0 && d.usedLocked() + static_cast<std::uint64_t>(growth) > *d.capacity;
}

int layerClose(sqlite3_file* file) {
    {
        std::lock_guard guard(disk().mutex);
        // The OS would write its cache out in time: what a closed file leaves behind counts as written.
        if (TestDisk::FileState* state = stateOf(file); state != nullptr && !state->pending.empty()) {
            // This has to precede xClose, because the writes go out through the real file's
            // handle.
            flushPending(file, *state);
        }
    }
    return real(file)->pMethods->xClose(real(file));
}

int layerRead(sqlite3_file* file, void* buffer, int amount, sqlite3_int64 offset) {
    std::lock_guard guard(disk().mutex);
    TestDisk::FileState* state = stateOf(file);
    int rc = real(file)->pMethods->xRead(real(file), buffer, amount, offset);
    if (state == nullptr || state->pending.empty()) return rc;
    // A short read is no error here: the missing bytes may still be among the held-back writes.
    if (rc != SQLITE_OK && rc != SQLITE_IOERR_SHORT_READ) return rc;
    auto* bytes = static_cast<char*>(buffer);
    for (const TestDisk::Write& write : state->pending) overlay(write, bytes, offset, amount);
    const std::int64_t size = disk().logicalSize(*state);
    if (offset + amount <= size) return SQLITE_OK;
    // SQLite expects the rest of a short read to be zeroed. If the file is 5000 bytes long, a read
    // of 4096 at 4096 has 904 real bytes, and the other 3192 are cleared.
    const std::int64_t from = std::max<std::int64_t>(size - offset, 0);
    std::memset(bytes + from, 0, static_cast<std::size_t>(amount - from));
    return SQLITE_IOERR_SHORT_READ;
}

int layerWrite(sqlite3_file* file, const void* buffer, int amount, sqlite3_int64 offset) {
    std::lock_guard guard(disk().mutex);
    TestDisk::FileState* state = stateOf(file);
    // Checked before the cache is used, so a full disk is reported by the write itself and not by
    // a later sync.
    if (wouldOverfill(state, offset + amount)) return SQLITE_FULL;
    if (state != nullptr && disk().caching) {
        // The bytes are copied because SQLite may reuse its buffer as soon as the call returns.
        state->pending.push_back(
            {offset, std::string(static_cast<const char*>(buffer), static_cast<std::size_t>(amount)), {}});
        return SQLITE_OK;
    }
    const int rc = real(file)->pMethods->xWrite(real(file), buffer, amount, offset);
    if (state != nullptr && rc == SQLITE_OK)
        state->syncedSize = std::max<std::int64_t>(state->syncedSize, offset + amount);
    return rc;
}

int layerTruncate(sqlite3_file* file, sqlite3_int64 size) {
    std::lock_guard guard(disk().mutex);
    TestDisk::FileState* state = stateOf(file);
    if (wouldOverfill(state, size)) return SQLITE_FULL;
    if (state != nullptr && disk().caching) {
        // A set truncateTo marks the entry as a truncation; its offset and bytes are then ignored.
        state->pending.push_back({0, {}, size});
        return SQLITE_OK;
    }
    const int rc = real(file)->pMethods->xTruncate(real(file), size);
    if (state != nullptr && rc == SQLITE_OK) state->syncedSize = size;
    return rc;
}

int layerSync(sqlite3_file* file, int flags) {
    std::lock_guard guard(disk().mutex);
    // Counted before anything can fail, so unsuccessful syncs and those of temporary files are
    // included.
    ++disk().syncCount;
    if (TestDisk::FileState* state = stateOf(file); state != nullptr && !state->pending.empty()) {
        if (const int rc = flushPending(file, *state); rc != SQLITE_OK) return rc;
    }
    return real(file)->pMethods->xSync(real(file), flags);
}

// While writes are held back the real file may be shorter or longer than SQLite believes, so the
// size comes from the logical state.
int layerFileSize(sqlite3_file* file, sqlite3_int64* size) {
    std::lock_guard guard(disk().mutex);
    TestDisk::FileState* state = stateOf(file);
    if (state == nullptr || state->pending.empty()) return real(file)->pMethods->xFileSize(real(file), size);
    *size = disk().logicalSize(*state);
    return SQLITE_OK;
}

int layerShmMap(sqlite3_file* file, int region, int regionSize, int extend, void volatile** memory) {
    {
        std::lock_guard guard(disk().mutex);
        const char* path = layer(file).path;
        if (disk().capacity && extend != 0 && path != nullptr) {
            struct stat info {};
            // The real file system creates the shared-memory file itself, not through layerOpen,
            // so its present size is asked of the system.
            const std::string shm = std::string(path) + "-shm";
            const std::int64_t have = ::stat(shm.c_str(), &info) == 0 ? info.st_size : 0;
            // Regions are numbered from 0: region 1 at 32768 bytes needs a file of 65536, and if
            // 32768 are there already, the other 32768 must fit.
            const std::int64_t need = static_cast<std::int64_t>(region + 1) * regionSize;
            if (need > have && disk().usedLocked() + static_cast<std::uint64_t>(need - have) > *disk().capacity) {
                return SQLITE_IOERR_SHMSIZE;
            }
        }
    }
    return real(file)->pMethods->xShmMap(real(file), region, regionSize, extend, memory);
}

// Everything else goes straight to the real file.
int layerLock(sqlite3_file* f, int lock) { return real(f)->pMethods->xLock(real(f), lock); }
int layerUnlock(sqlite3_file* f, int lock) { return real(f)->pMethods->xUnlock(real(f), lock); }
int layerCheckReserved(sqlite3_file* f, int* out) { return real(f)->pMethods->xCheckReservedLock(real(f), out); }
int layerFileControl(sqlite3_file* f, int op, void* arg) { return real(f)->pMethods->xFileControl(real(f), op, arg); }
int layerSectorSize(sqlite3_file* f) { return real(f)->pMethods->xSectorSize(real(f)); }
int layerDevice(sqlite3_file* f) { return real(f)->pMethods->xDeviceCharacteristics(real(f)); }
int layerShmLock(sqlite3_file* f, int offset, int n, int flags) {
    return real(f)->pMethods->xShmLock(real(f), offset, n, flags);
}
void layerShmBarrier(sqlite3_file* f) { real(f)->pMethods->xShmBarrier(real(f)); }
int layerShmUnmap(sqlite3_file* f, int deleteFlag) { return real(f)->pMethods->xShmUnmap(real(f), deleteFlag); }
int layerFetch(sqlite3_file*, sqlite3_int64, int, void** out) {
    *out = nullptr;  // no memory-mapped reads: they would see past the cache
    return SQLITE_OK;
}
int layerUnfetch(sqlite3_file*, sqlite3_int64, void*) { return SQLITE_OK; }

// SQLite reads this table by position, so the order is fixed. The leading 3 is the interface
// version, which tells it that the shared-memory and fetch entries are present.
const sqlite3_io_methods kLayerMethods = {
    3,
    layerClose,
    layerRead,
    layerWrite,
    layerTruncate,
    layerSync,
    layerFileSize,
    layerLock,
    layerUnlock,
    layerCheckReserved,
    layerFileControl,
    layerSectorSize,
    layerDevice,
    layerShmMap,
    layerShmLock,
    layerShmBarrier,
    layerShmUnmap,
    layerFetch,
    layerUnfetch,
};

int layerOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    LayerFile& shim = layer(file);
    // SQLite calls xClose on a failed open if the methods are set, so they stay null until the
    // real open has succeeded.
    shim.base.pMethods = nullptr;
    shim.real = reinterpret_cast<sqlite3_file*>(&shim + 1);
    shim.path = name;
    const int rc = realVfs()->xOpen(realVfs(), name, shim.real, flags, outFlags);
    if (rc != SQLITE_OK) return rc;
    shim.base.pMethods = &kLayerMethods;
    if (name != nullptr) {
        std::lock_guard guard(disk().mutex);
        sqlite3_int64 size = 0;
        shim.real->pMethods->xFileSize(shim.real, &size);
        TestDisk::FileState& state = disk().files[name];
        // When another connection opens a file with writes still held back, the size those writes
        // are counted from is kept.
        if (state.pending.empty()) state.syncedSize = size;
    }
    return SQLITE_OK;
}

int layerDelete(sqlite3_vfs*, const char* name, int syncDirectory) {
    {
        std::lock_guard guard(disk().mutex);
        // Forgetting the state frees the space the file took and keeps its held-back writes from
        // reaching a new file of the same name.
        disk().files.erase(name);
    }
    return realVfs()->xDelete(realVfs(), name, syncDirectory);
}

int layerAccess(sqlite3_vfs*, const char* name, int flags, int* out) {
    return realVfs()->xAccess(realVfs(), name, flags, out);
}

int layerFullPathname(sqlite3_vfs*, const char* name, int size, char* out) {
    return realVfs()->xFullPathname(realVfs(), name, size, out);
}

void applyToCopy(const fs::path& copy, const TestDisk::Write& write, std::size_t keepBytes) {
    if (write.truncateTo) {
        std::error_code ignored;
        fs::resize_file(copy, static_cast<std::uintmax_t>(*write.truncateTo), ignored);
        return;
    }
    // Opening an fstream for both reading and writing does not create a missing file, so an empty
    // one is made first. Opening for writing alone would wipe the content already there.
    if (!fs::exists(copy)) std::ofstream(copy, std::ios::binary);
    std::fstream out(copy, std::ios::binary | std::ios::in | std::ios::out);
    out.seekp(write.offset);
    out.write(write.bytes.data(), static_cast<std::streamsize>(std::min(keepBytes, write.bytes.size())));
}

}  // namespace

TestDisk& TestDisk::instance() {
    static TestDisk* disk = [] {
        // Starting from a copy of the real VFS keeps its other entries, such as sleep and
        // randomness, working unchanged.
        static sqlite3_vfs vfs = *realVfs();
        vfs.pNext = nullptr;
        vfs.zName = kName;
        // SQLite allocates this many bytes per open file, which must hold the LayerFile and the
        // real file object behind it.
        vfs.szOsFile = static_cast<int>(sizeof(LayerFile)) + realVfs()->szOsFile;
        vfs.xOpen = layerOpen;
        vfs.xDelete = layerDelete;
        vfs.xAccess = layerAccess;
        vfs.xFullPathname = layerFullPathname;
        sqlite3_vfs_register(&vfs, 0);
        // The object is not deleted, so files that close late during program exit still find their
        // state and mutex.
        return new TestDisk();
    }();
    return *disk;
}

// Writes still held back are dropped here, not flushed to the real files.
void TestDisk::reset() {
    std::lock_guard guard(mutex);
    files.clear();
    capacity.reset();
    caching = false;
    syncCount = 0;
}

void TestDisk::setCapacity(std::optional<std::uint64_t> bytes) {
    std::lock_guard guard(mutex);
    capacity = bytes;
}

void TestDisk::setCaching(bool on) {
    std::lock_guard guard(mutex);
    caching = on;
}

std::uint64_t TestDisk::used() {
    std::lock_guard guard(mutex);
    // Callers that already hold the mutex, such as wouldOverfill(), use usedLocked() directly.
    return usedLocked();
}

int TestDisk::syncs() {
    std::lock_guard guard(mutex);
    return syncCount;
}

// Replays sizes in order: from 4096 synced bytes, a write of 4096 at 8192 gives 12288, and a
// truncation to 8192 after it gives 8192.
std::int64_t TestDisk::logicalSize(const FileState& state) const {
    std::int64_t size = state.syncedSize;
    for (const Write& write : state.pending) {
        size = write.truncateTo
                   ? *write.truncateTo
                   : std::max<std::int64_t>(size, write.offset + static_cast<std::int64_t>(write.bytes.size()));
    }
    return size;
}

std::uint64_t TestDisk::usedLocked() const {
    std::uint64_t total = 0;
    for (const auto& [path, state] : files) {
        // Shared-memory files are left out of the total. The length test comes first because
        // size() - 4 would wrap around for a shorter path.
        if (path.size() < 4 || path.compare(path.size() - 4, 4, "-shm") != 0) {
            total += static_cast<std::uint64_t>(logicalSize(state));
        }
    }
    return total;
}

// Without a seed the copy holds just what reached the real files, as if every held-back write were
// lost. With a seed about half of those writes are applied too, and the same seed picks the same
// ones again for the same writes.
void TestDisk::copyAfterPowerCut(const fs::path& file, const fs::path& to, std::optional<unsigned> seed) {
    std::lock_guard guard(mutex);
    std::mt19937 random(seed.value_or(0));
    for (const char* suffix : {"", "-wal"}) {
        fs::path source = file;
        source += suffix;
        fs::path copy = to;
        copy += suffix;
        // An old copy is removed even if there is no source, so a stale log cannot end up beside
        // the new database copy.
        fs::remove(copy);
        if (!fs::exists(source)) continue;
        fs::copy_file(source, copy);
        const auto found = files.find(fs::absolute(source).string());
        if (!seed || found == files.end()) continue;
        // Some unsynced writes reached the disk, in any order of arrival; the last one only in part.
        std::vector<const Write*> landed;
        for (const Write& write : found->second.pending) {
            if (random() % 2 == 0) landed.push_back(&write);
        }
        for (std::size_t i = 0; i < landed.size(); ++i) {
            std::size_t keep = landed[i]->bytes.size();
            // The last write is torn at a 512-byte boundary. One of 4096 bytes keeps between 0 and
            // 7 such blocks, so at most 3584 bytes; a write of 512 or less stays whole.
            if (i + 1 == landed.size() && keep > 512) keep = 512 * (random() % (keep / 512));
            applyToCopy(copy, *landed[i], keep);
        }
    }
}

}  // namespace platform::testing
