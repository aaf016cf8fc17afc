// The save on a disk that fills up, on a disk cache that loses what was not synced, and the
// syncs a write costs.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <random>
#include <set>
#include <string>

#include "platform/services/Log.h"
#include "platform/store/SqliteStore.h"
#include "tests/TestFolder.h"
#include "tests/platform/store/TestDisk.h"
#include "tests/platform/store/Trials.h"

namespace platform {
namespace {

namespace fs = std::filesystem;
using testing::TestDisk;

// A missing file counts as empty instead of throwing, since the log beside a save may not exist.
std::uintmax_t sizeOr0(const fs::path& file) {
    std::error_code ec;
    const std::uintmax_t size = fs::file_size(file, ec);
    return ec ? 0 : size;
}

// The test disk is one instance for the whole process, so it is reset before and after each test;
// a limit or cache setting left behind would reach the next one.
class SqliteStoreDiskTest : public ::testing::Test {
protected:
    void SetUp() override {
        TestDisk::instance().reset();
        folder = testing_support::freshTestFolder("sqlite-store-disk");
        file = folder / "progress.db";
        options.vfs = TestDisk::kName;
        // With no busy wait, a lock conflict fails at once instead of stalling the test.
        options.busyWait = std::chrono::milliseconds(0);
    }
    void TearDown() override {
        TestDisk::instance().reset();
        fs::remove_all(folder);
    }
    std::unique_ptr<SqliteStore> open() {
        std::string error;
        auto store = SqliteStore::open(file, log, &error, options);
        EXPECT_NE(store, nullptr) << error;
        return store;
    }

    // Runs one start on a disk without free space, after a crash or after a normal close. It
    // expects an empty folder, a reset disk and a cleared log, which the calling test prepares for
    // each case.
    void startOnAFullDisk(bool crashed);

    fs::path folder;
    fs::path file;
    Log log;
    SqliteStore::Options options;
};

TEST_F(SqliteStoreDiskTest, AWriteNeverWaitsForTheDiskAndTheMomentsThatMatterDo) {
    TestDisk& disk = TestDisk::instance();
    auto store = open();
    ASSERT_NE(store, nullptr);
    // The first writes and their flush happen before counting starts, so the syncs of setting up
    // the file are not charged to the loop.
    store->setInt("Secore", 0);
    store->setInt("chk", 12);
    store->flush();
    const int before = disk.syncs();
    // Sixty coins with two writes each, 120 in all, without one sync. "chk" runs 11, 10, down to 1
    // and then 12 again, so its value changes every time.
    for (int coin = 1; coin <= 60; ++coin) {
        store->setInt("Secore", coin * 30);
        store->setInt("chk", 12 - coin % 12);
    }
    EXPECT_EQ(disk.syncs(), before) << "a write on a game frame waited for the disk";
    store->flush();
    EXPECT_GT(disk.syncs(), before);
    const int afterFlush = disk.syncs();
    {
        StoreBatch purchase(*store);
        store->setInt("Secore", 0);
        store->setInt("Car1", 1);
        EXPECT_EQ(disk.syncs(), afterFlush);
    }
    EXPECT_GT(disk.syncs(), afterFlush) << "a purchase must reach the disk when it ends";
    // A flush truncates the log and starts the next one with a single page.
    EXPECT_LE(sizeOr0(fs::path(file) += "-wal"), 32u + 24u + 4096u);
}

TEST_F(SqliteStoreDiskTest, AFullDiskKeepsTheLogBoundedAndSavingResumesWhenSpaceComesBack) {
    TestDisk& disk = TestDisk::instance();
    const fs::path wal = fs::path(file) += "-wal";
    auto store = open();
    ASSERT_NE(store, nullptr);
    store->setInt("Secore", 0);
    store->flush();
    // Room for a few log pages beyond the file: far less than one race writes.
    const std::uint64_t capacity = disk.used() + 24 * 1024;
    disk.setCapacity(capacity);
    // Measured after every single write, because a flush may shrink the log again and hide its
    // peak.
    std::uintmax_t largestLog = 0;
    int coins = 0;
    // 400 races of 20 coins make 8000 coin writes, all within 24 KiB of spare room, so the log's
    // space has to be used again and again.
    for (int race = 0; race < 400; ++race) {
        for (int coin = 0; coin < 20; ++coin) {
            store->setInt("Secore", ++coins * 30);
            largestLog = std::max(largestLog, sizeOr0(wal));
        }
        store->setInt("Unlock", race % 10 + 1);
        store->flush();  // the scene load after the race
    }
    EXPECT_LE(largestLog, capacity);
    EXPECT_EQ(store->unsavedCount(), 0u);
    EXPECT_FALSE(store->savingFails()) << ::testing::PrintToString(log.lines());

    // No room at all, not even once the log is folded in: writes fail, once in the log, and stay readable.
    disk.setCapacity(sizeOr0(file));
    // Two different keys are written while the limit equals the size of the main file, which
    // leaves nothing for a log; hence the count of 2 below.
    store->setInt("Secore", 1);
    store->setInt("Levels", 7);
    EXPECT_TRUE(store->savingFails());
    EXPECT_EQ(store->getInt("Secore"), 1);
    EXPECT_EQ(store->unsavedCount(), 2u);
    disk.setCapacity(std::nullopt);
    // One write of a third key, once there is space, must also carry out the two that were
    // waiting.
    store->setInt("Unlock1", 2);
    EXPECT_FALSE(store->savingFails());
    EXPECT_EQ(log.count("Saving progress to " + file.string() + " works again"), 1u);
    // The old store is closed first. Assigning directly would open the new one while the old one
    // still held the file.
    store.reset();
    store = open();
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->getInt("Secore"), 1);
    EXPECT_EQ(store->getInt("Levels"), 7);
    EXPECT_EQ(store->getInt("Unlock1"), 2);
}

TEST_F(SqliteStoreDiskTest, StartsOnAFullDiskWithTheSavedValuesAndSaysSoOnce) {
    // Both cases run in one test, so SetUp does not run between them and the disk, the folder and
    // the log are cleared by hand.
    for (const bool crashed : {false, true}) {
        SCOPED_TRACE(crashed ? "the last run crashed and left its log" : "the last run closed the save");
        TestDisk::instance().reset();
        fs::remove_all(folder);
        fs::create_directories(folder);
        log.clear();
        startOnAFullDisk(crashed);
    }
}

void SqliteStoreDiskTest::startOnAFullDisk(bool crashed) {
    TestDisk& disk = TestDisk::instance();
    if (crashed) {
        // The crash happens in a child process, so that it can end without running destructors
        // while the test itself goes on.
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            Log childLog;
            auto store = SqliteStore::open(file, childLog, nullptr, options);
            store->setInt("Secore", 4600);
            store->setInt("UnlockStatus", 5);
            _exit(0);  // no destructor: the log is left as a crash leaves it
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        // Without a log left behind, this case would be no different from a normal close.
        ASSERT_GT(sizeOr0(fs::path(file) += "-wal"), 0u);
        TestDisk::instance().reset();
        // The limit is exactly what the child left on disk, file plus log, so recovery finds no
        // free byte.
        disk.setCapacity(sizeOr0(file) + sizeOr0(fs::path(file) += "-wal"));
    } else {
        {
            // The block closes the store before the used space is measured, so the limit fits the
            // save as a finished run leaves it.
            auto store = open();
            ASSERT_NE(store, nullptr);
            store->setInt("Secore", 4600);
            store->setInt("UnlockStatus", 5);
        }
        disk.setCapacity(disk.used());
    }
    auto store = open();
    // A full disk must not stop the store from opening: the old values can be read and only saving
    // is reported as failing.
    ASSERT_NE(store, nullptr);
    EXPECT_TRUE(store->savingFails());
    EXPECT_EQ(store->getInt("Secore"), 4600);
    EXPECT_EQ(store->getInt("UnlockStatus"), 5);
    const std::string cannot = "Could not save progress to " + file.string();
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].rfind(cannot, 0), 0u) << log.lines()[0];
    EXPECT_NE(log.lines()[0].find("progress cannot be saved right now"), std::string::npos);
    // Both writes fail and stay in memory under one key, so 4660 is the value that must reach the
    // file later, not 4630.
    store->setInt("Secore", 4630);
    store->setInt("Secore", 4660);
    EXPECT_EQ(log.lines().size(), 1u) << "the failure is said once";

    disk.setCapacity(std::nullopt);
    store->setInt("Levels", 3);
    EXPECT_FALSE(store->savingFails());
    store.reset();
    store = open();
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->getInt("Secore"), 4660);
    EXPECT_EQ(store->getInt("Levels"), 3);
}

TEST_F(SqliteStoreDiskTest, AtExitSaysHowManyValuesAreStillUnsaved) {
    TestDisk& disk = TestDisk::instance();
    auto store = open();
    ASSERT_NE(store, nullptr);
    store->setInt("Secore", 30);
    store->flush();
    disk.setCapacity(sizeOr0(file));
    store->setInt("Secore", 60);
    store->setInt("Buyed2", 1);
    // Closing is what logs the count. The two values are "Secore", whose 30 is saved but whose 60
    // is not, and "Buyed2".
    store.reset();
    EXPECT_EQ(log.lines().back().rfind("2 progress values could not be saved to " + file.string(), 0), 0u)
        << log.lines().back();
}

// Power cuts at random moments of a writer that flushes from time to time: the copy a cut leaves
// must be readable, hold every value as of the last flush or later, and nothing never written.
TEST_F(SqliteStoreDiskTest, APowerCutLosesAtMostTheWritesSinceTheLastSyncAndNeverCorruptsTheSave) {
    TestDisk& disk = TestDisk::instance();
    disk.setCaching(true);
    const int trials = testing::trialCount(150);
    constexpr int kSlots = 8;
    // The fixed seed gives the same writes and cuts on every run, so a failing trial can be
    // repeated.
    std::mt19937 random(20261224);
    const fs::path cutFolder = folder / "after-cut";
    int lost = 0;
    int corrupt = 0;
    long finished = 0;
    // One store lives through all trials. Each cut is taken as a copy, so the writer goes on
    // undisturbed and the two maps below carry over from trial to trial.
    auto store = open();
    ASSERT_NE(store, nullptr);
    std::map<int, int> flushed;               // slot -> value as of the last flush
    std::map<int, std::set<int>> sinceFlush;  // slot -> values written since
    int value = 0;
    for (int trial = 0; trial < trials; ++trial) {
        const int writes = static_cast<int>(random() % 40);
        for (int i = 0; i < writes; ++i) {
            const int slot = static_cast<int>(random() % kSlots);
            // The value grows with every write and is never used twice, so a value read back names
            // exactly one write; 0 stands for a slot never written.
            store->setInt("slot" + std::to_string(slot), ++value);
            sinceFlush[slot].insert(value);
            // About one write in ten is followed by a sync point: either a flush or a batch, whose
            // end must protect the earlier writes just as well.
            if (random() % 10 == 0) {
                const bool batch = random() % 2 == 0;
                if (batch) {
                    StoreBatch together(*store);
                    store->setInt("slot" + std::to_string(slot), ++value);
                    sinceFlush[slot].insert(value);
                } else {
                    store->flush();
                }
                // Moves the expectation on. If a slot was given 5 and then 9, its flushed value
                // becomes 9, and reading 5 after a later cut counts as a loss.
                for (auto& [s, values] : sinceFlush) {
                    if (!values.empty()) flushed[s] = store->getInt("slot" + std::to_string(s));
                    finished += static_cast<long>(values.size());
                    values.clear();
                }
            }
        }
        fs::remove_all(cutFolder);
        fs::create_directories(cutFolder);
        const fs::path cut = cutFolder / "progress.db";
        // Odd trials pass a random seed for a torn copy, even trials pass none.
        const bool torn = trial % 2 == 1;
        disk.copyAfterPowerCut(file, cut, torn ? std::optional<unsigned>(random()) : std::nullopt);

        Log cutLog;
        std::string error;
        {
            // Opened without the fixture's options, so the copy is not read through the test disk.
            auto after = SqliteStore::open(cut, cutLog, &error);
            ASSERT_NE(after, nullptr) << error;
            bool movedAside = false;
            // A store that set the file aside would open empty and look merely lossy, so its log
            // line is searched and counted as corruption.
            for (const std::string& line : cutLog.lines())
                movedAside |= line.find("cannot be read") != std::string::npos;
            if (movedAside) ++corrupt;
            for (int slot = 0; slot < kSlots; ++slot) {
                const int read = after->getInt("slot" + std::to_string(slot), 0);
                const auto was = flushed.find(slot);
                const bool asFlushed = read == (was == flushed.end() ? 0 : was->second);
                // Writes since the last sync may or may not survive. With 9 flushed and 12 and 15
                // written since, 9, 12 and 15 are all accepted, while 0 or 5 is a loss.
                const bool later = sinceFlush[slot].count(read) > 0;
                if (!asFlushed && !later) {
                    ++lost;
                    ADD_FAILURE() << "trial " << trial << (torn ? " (torn)" : "") << ": slot" << slot << " reads "
                                  << read << ", flushed " << (was == flushed.end() ? 0 : was->second);
                }
            }
        }
        // Runs after the block has closed the store, so the check has the file to itself.
        if (testing::integrityCheck(cut) != "ok") ++corrupt;
    }
    std::printf("power cut: trials %d, writes finished %ld, lost %d, corrupt %d\n", trials, finished, lost, corrupt);
    EXPECT_EQ(lost, 0);
    EXPECT_EQ(corrupt, 0);
}

}  // namespace
}  // namespace platform
