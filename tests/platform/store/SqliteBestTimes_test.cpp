// Best runs in the save file: the format step that adds their table keeps every old value, they
// survive a reopen, and rows edited into nonsense are skipped instead of trusted.
#include "platform/store/SqliteBestTimes.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/store/SqliteStore.h"
#include "tests/TestFolder.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// Runs SQL over a connection of its own and closes it before returning, so no lock is left for the
// store opened next. A failed ASSERT leaves only this helper; the calling test goes on.
void exec(const fs::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* message = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message), SQLITE_OK) << (message ? message : "");
    sqlite3_free(message);
    sqlite3_close(db);
}

// Joins the first column of every row with ";", so two rows read "3:9000:1;4:12000:2". SQL that
// cannot be prepared gives "", which then fails the caller's comparison. The open is checked with
// EXPECT because ASSERT needs a function returning void.
std::string query(const fs::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* statement = nullptr;
    std::string result;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK) {
        while (sqlite3_step(statement) == SQLITE_ROW) {
            if (!result.empty()) result += ";";
            const unsigned char* text = sqlite3_column_text(statement, 0);
            result += text ? reinterpret_cast<const char*>(text) : "NULL";
        }
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return result;
}

// Each test starts from an empty folder. The log is shared by all the stores a test opens, so a
// check on its line count covers every launch in that test.
class SqliteBestTimesTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = testing_support::freshTestFolder("best-times");
        file = folder / "progress.db";
    }
    void TearDown() override { fs::remove_all(folder); }

    // A failed open is reported here but still returns null, so tests that go on to use the store
    // check it first where a failure is likely.
    std::unique_ptr<SqliteStore> open() {
        std::string error;
        auto store = SqliteStore::open(file, log, &error);
        EXPECT_NE(store, nullptr) << error;
        return store;
    }

    fs::path folder;
    fs::path file;
    Log log;
};

TEST_F(SqliteBestTimesTest, AVersionOneSaveGainsTheTableAndKeepsEveryValue) {
    // A version 1 save made by hand: only the progress table, with user_version set so that the
    // store takes it for an old file.
    exec(file,
         "CREATE TABLE progress(key TEXT PRIMARY KEY, value INTEGER NOT NULL);"
         "INSERT INTO progress VALUES('Secore', 1234), ('Levels', 7), ('Unlock', 4), ('Car1', 1);"
         "PRAGMA user_version=1;");
    {
        // At the end of this block the best times are destroyed before the store they refer to,
        // and the queries below then read a file nobody has open.
        auto store = open();
        ASSERT_NE(store, nullptr);
        EXPECT_EQ(store->getInt("Secore"), 1234);
        SqliteBestTimes bests(*store, log);
        EXPECT_EQ(bests.best(7), nullptr);
        bests.keep(7, {18800, 5, {1, 2, 3}});
    }
    EXPECT_EQ(query(file, "PRAGMA user_version"), "2");
    EXPECT_EQ(query(file, "SELECT key || '=' || value FROM progress ORDER BY key"),
              "Car1=1;Levels=7;Secore=1234;Unlock=4");
    // hex() makes the blob comparable as text: the bytes 1, 2, 3 come out as 010203.
    EXPECT_EQ(query(file, "SELECT level || ':' || millis || ':' || coins || ':' || hex(ghost) FROM bests"),
              "7:18800:5:010203");

    // A second launch: the run must now come from the file, as nothing of the first store is left
    // in memory.
    auto store = open();
    SqliteBestTimes reopened(*store, log);
    const BestRun* best = reopened.best(7);
    ASSERT_NE(best, nullptr);
    EXPECT_EQ(best->millis, 18800);
    EXPECT_EQ(best->coins, 5);
    EXPECT_EQ(best->ghost, (std::vector<std::uint8_t>{1, 2, 3}));
    // The only line is the store's own about bringing the old file up to date.
    ASSERT_EQ(log.lines().size(), 1u);
    // rfind with position 0 finds the text only at the very start, so this compares the beginning
    // of the line and leaves its ending open.
    EXPECT_EQ(log.lines()[0].rfind("Save file " + file.string() + " is in an older or different shape", 0), 0u)
        << log.lines()[0];
}

// A level's best is beaten again and again over several launches: each new best replaces the
// saved one whole (time, coins and path), and the other levels' bests stay as they were.
TEST_F(SqliteBestTimesTest, ANewBestReplacesTheSavedOneWholeAcrossLaunches) {
    // The paths differ in length, the last is empty, and the coins drop from 6 to 3 while the time
    // improves. A replacement that kept any old column, or the larger coin count, would show.
    const BestRun runs[] = {{30000, 4, {1, 1}}, {25000, 6, {2, 2, 2}}, {24000, 3, {}}};
    {
        auto store = open();
        SqliteBestTimes bests(*store, log);
        // Level 9 is the bystander: saved once here and checked after every later launch.
        bests.keep(9, {40000, 1, {9}});
    }
    for (const BestRun& run : runs) {
        SCOPED_TRACE(run.millis);
        {
            auto store = open();
            SqliteBestTimes bests(*store, log);
            bests.keep(2, run);
        }
        auto store = open();
        SqliteBestTimes reopened(*store, log);
        const BestRun* best = reopened.best(2);
        ASSERT_NE(best, nullptr);
        EXPECT_EQ(best->millis, run.millis);
        EXPECT_EQ(best->coins, run.coins);
        EXPECT_EQ(best->ghost, run.ghost);
        ASSERT_NE(reopened.best(9), nullptr);
        EXPECT_EQ(reopened.best(9)->millis, 40000);
    }
    // One row each for levels 2 and 9: the three later bests replaced a row instead of adding one.
    EXPECT_EQ(query(file, "SELECT count(*) FROM bests"), "2");
    EXPECT_TRUE(log.lines().empty());
}

// The version says the table is there; the file says it is not. The file wins, after a copy.
TEST_F(SqliteBestTimesTest, ASaveOfTodaysFormatWithoutTheTableGetsItBack) {
    { open(); }
    // The block above created a save of today's format and closed it. Dropping the table leaves
    // user_version as it was, so the file now claims a table it lacks.
    exec(file, "DROP TABLE bests; INSERT INTO progress VALUES('Secore', 640);");
    {
        auto store = open();
        ASSERT_NE(store, nullptr);
        SqliteBestTimes bests(*store, log);
        bests.keep(5, {21000, 4, {9}});
        EXPECT_FALSE(store->savingFails()) << store->problem();
    }
    EXPECT_EQ(query(file, "SELECT level || ':' || millis || ':' || coins FROM bests"), "5:21000:4");
    EXPECT_EQ(query(file, "SELECT value FROM progress WHERE key = 'Secore'"), "640");
    int copies = 0;
    for (const auto& entry : fs::directory_iterator(folder)) {
        // The folder also holds the save itself, so only names starting with the copy's prefix are
        // counted.
        if (entry.path().filename().string().rfind("progress.db.before-update-", 0) != 0) continue;
        ++copies;
        // The copy must show the file as it was before the repair: still without the table, but
        // with the coins.
        EXPECT_EQ(query(entry.path(), "SELECT count(*) FROM sqlite_master WHERE name = 'bests'"), "0");
        EXPECT_EQ(query(entry.path(), "SELECT value FROM progress WHERE key = 'Secore'"), "640");
    }
    EXPECT_EQ(copies, 1);
    ASSERT_EQ(log.lines().size(), 1u) << ::testing::PrintToString(log.lines());
    EXPECT_EQ(log.lines()[0].rfind("Save file " + file.string() + " is in an older or different shape", 0), 0u);
}

// A table edited into another shape costs the best times, never the coins saved beside them.
TEST_F(SqliteBestTimesTest, ATableOfAnotherShapeKeepsItsRunsInMemoryAndProgressStillSaves) {
    { open(); }
    // The replacement has the level column but no millis, so creating the table only if it is
    // missing would not mend it.
    exec(file, "DROP TABLE bests; CREATE TABLE bests(level INTEGER PRIMARY KEY, note TEXT);");
    {
        auto store = open();
        ASSERT_NE(store, nullptr);
        SqliteBestTimes bests(*store, log);
        bests.keep(5, {21000, 4, {}});
        store->setInt("Secore", 320);
        EXPECT_FALSE(store->savingFails()) << store->problem();
        // The run was never written, yet it can still be asked for while this object lives.
        ASSERT_NE(bests.best(5), nullptr);
    }
    EXPECT_EQ(query(file, "SELECT value FROM progress WHERE key = 'Secore'"), "320");
    ASSERT_EQ(log.lines().size(), 1u) << ::testing::PrintToString(log.lines());
    EXPECT_EQ(log.lines()[0], "Could not read a table of the save file " + file.string() +
                                  " (table bests has no column named millis); what it holds is kept for this run only");
}

TEST_F(SqliteBestTimesTest, RowsEditedIntoNonsenseAreSkippedWithOneLine) {
    { open(); }
    // Level 3 is the good row, and its NULL path must read as an empty one. The other four each
    // break one thing: level 31 with otherwise good values, a negative time, a time that is text,
    // and a coin count of 1e9. SQLite lets such values in because a column's type does not by
    // itself refuse them.
    exec(file,
         "INSERT INTO bests VALUES(3, 9000, 2, NULL), (31, 9000, 2, NULL), (4, -5, 0, NULL), "
         "(5, 'fast', 0, NULL), (6, 8000, 1e9, NULL);");
    auto store = open();
    SqliteBestTimes bests(*store, log);
    ASSERT_NE(bests.best(3), nullptr);
    EXPECT_TRUE(bests.best(3)->ghost.empty());
    for (int level : {4, 5, 6, 31}) EXPECT_EQ(bests.best(level), nullptr) << level;
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0], "Skipped 4 unreadable best time(s) in " + file.string());
}

TEST_F(SqliteBestTimesTest, ASaveRemovedWhileTheGameRunsGetsEveryBestAgain) {
    auto store = open();
    ASSERT_NE(store, nullptr);
    SqliteBestTimes bests(*store, log);
    bests.keep(3, {9000, 1, {7}});
    // Deleting the names leaves the store's open connection on files that no longer have a path.
    // The two suffixes are SQLite's log and shared memory files beside the database. The suffix is
    // added to a temporary copy, so the fixture's path stays unchanged.
    for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(fs::path(file) += suffix);
    bests.keep(4, {12000, 2, {}});
    // Level 3 was already saved before the files went, so writing only the new best for level 4
    // would lose it.
    EXPECT_EQ(query(file, "SELECT level || ':' || millis || ':' || coins FROM bests ORDER BY level"),
              "3:9000:1;4:12000:2");
}

}  // namespace
}  // namespace platform
