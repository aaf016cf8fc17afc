// A coin or a gate writes the save on a race frame: once the keys exist, the store itself makes
// no allocation for that write. SQLite's own allocator is counted too and its count printed:
// a commit still takes a few small allocations inside SQLite (savepoint and page bookkeeping).
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <string>

#include "game/platform/services/Log.h"
#include "game/platform/store/SqliteStore.h"
#include "tests/alloc/AllocationCounter.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// SQLite's own allocations, counted by wrapping its allocator.
sqlite3_mem_methods realMethods;
std::atomic<std::uint64_t> sqliteAllocations{0};

void* countingMalloc(int size) {
    sqliteAllocations.fetch_add(1, std::memory_order_relaxed);
    return realMethods.xMalloc(size);
}
void* countingRealloc(void* memory, int size) {
    sqliteAllocations.fetch_add(1, std::memory_order_relaxed);
    return realMethods.xRealloc(memory, size);
}

bool countSqliteAllocations() {
    static const bool installed = [] {
        if (sqlite3_shutdown() != SQLITE_OK || sqlite3_config(SQLITE_CONFIG_GETMALLOC, &realMethods) != SQLITE_OK) {
            return false;
        }
        static sqlite3_mem_methods counting = realMethods;
        counting.xMalloc = countingMalloc;
        counting.xRealloc = countingRealloc;
        return sqlite3_config(SQLITE_CONFIG_MALLOC, &counting) == SQLITE_OK && sqlite3_initialize() == SQLITE_OK;
    }();
    return installed;
}

TEST(StoreWriteAllocTest, WritingKnownKeysOnARaceFrameAllocatesNothing) {
    ASSERT_TRUE(countSqliteAllocations());
    const fs::path folder = fs::path(::testing::TempDir()) / ("store-alloc-" + std::to_string(getpid()));
    fs::remove_all(folder);
    {
        Log log;
        std::string error;
        auto store = SqliteStore::open(folder / "progress.db", log, &error);
        ASSERT_NE(store, nullptr) << error;
        // The race start: the keys of the race exist and the log has begun after the scene load.
        for (int warm = 0; warm < 3; ++warm) {
            store->setInt("Secore", warm);
            store->setInt("chk", warm);
        }
        store->flush();
        store->setInt("chk", 18);
        store->setInt("Secore", 100);

        const std::uint64_t sqliteBefore = sqliteAllocations.load();
        testing::AllocationCounter counter;
        for (int frame = 1; frame <= 40; ++frame) {
            store->setInt("Secore", 100 + frame * 30);  // a coin
            store->setInt("chk", 18 - frame % 18);        // a gate
        }
        EXPECT_EQ(counter.allocations(), 0u);
        std::printf("SQLite allocations for 80 writes: %llu\n",
                    static_cast<unsigned long long>(sqliteAllocations.load() - sqliteBefore));
        EXPECT_EQ(store->getInt("Secore"), 100 + 40 * 30);
    }
    fs::remove_all(folder);
}

}  // namespace
}  // namespace platform
