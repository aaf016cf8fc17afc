// A coin or a gate writes the save on a race frame: once the keys exist, that write must not
// touch the heap, neither through operator new nor inside SQLite.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "game/race/star.h"
#include "platform/services/Log.h"
#include "platform/store/SqliteMemory.h"
#include "platform/store/SqliteStore.h"
#include "tests/alloc/AllocationCounter.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

TEST(StoreWriteAllocTest, WritingKnownKeysOnARaceFrameAllocatesNothing) {
    // SQLite takes its allocator before its first use; nothing else in this binary opened it yet.
    sqlite3_shutdown();
    ASSERT_TRUE(sqlite_memory::install());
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

        constexpr int kCoin = game::star::kCoinValue;
        constexpr int kFrames = 40;
        const std::uint64_t sqliteBefore = sqlite_memory::heapAllocations();
        testing::AllocationCounter counter;
        for (int frame = 1; frame <= kFrames; ++frame) {
            store->setInt("Secore", 100 + frame * kCoin);  // a coin
            store->setInt("chk", 18 - frame % 18);         // a gate
        }
        EXPECT_EQ(counter.allocations(), 0u);
        EXPECT_EQ(sqlite_memory::heapAllocations() - sqliteBefore, 0u);
        EXPECT_EQ(store->getInt("Secore"), 100 + kFrames * kCoin);
    }
    fs::remove_all(folder);
}

}  // namespace
}  // namespace platform
