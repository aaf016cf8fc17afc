// Saves in older or slightly different shapes are read and brought up to date; what cannot be
// used is set aside under a name that says why.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "platform/store/StoreFormat.h"
#include "tests/platform/store/SqliteStoreFixture.h"

namespace platform {
namespace {

using SqliteStoreFormatTest = SqliteStoreTest;

constexpr const char* kStamp = "20240305-140709";
// sqlite_master keeps the CREATE statement as text, so the comparison is exact to the character,
// quotes around the table name included.
constexpr const char* kTodaysTable = "CREATE TABLE \"progress\"(key TEXT PRIMARY KEY, value INTEGER NOT NULL)";

// Each case plants a table that still has a key and a value column, then checks four things: the
// values read, the copy taken, the table left in the save, and the silence of a second open.
TEST_F(SqliteStoreFormatTest, ReadsEveryValueOfASlightlyDifferentTableAndBringsItUpToDateInPlace) {
    const struct {
        const char* shape;
        const char* create;
        bool holdsANull;
    } cases[] = {
        {"value INT", "CREATE TABLE progress(key TEXT PRIMARY KEY, value INT NOT NULL)", false},
        {"an extra column", "CREATE TABLE progress(key TEXT PRIMARY KEY, value INTEGER NOT NULL, note TEXT)", false},
        {"a value that may be NULL", "CREATE TABLE progress(key TEXT PRIMARY KEY, value INTEGER)", true},
        {"no primary key", "CREATE TABLE progress(key TEXT, value INTEGER NOT NULL)", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shape);
        // Starting from an empty folder keeps the copy's name free: the clock is fixed, so the
        // cases share one stamp.
        fs::remove_all(folder);
        fs::create_directories(folder);
        log.clear();
        {
            // The block closes this connection before the store opens the same file.
            RawDatabase raw(file);
            raw.exec(c.create);
            raw.exec("INSERT INTO progress(key, value) VALUES('Secore', 4600), ('Car1', 1), ('UnlockStatus1', 6)");
            // The NULL row fits the one shape whose value column allows it. Its key must then read
            // as the fallback, -1 below, and cost one log line.
            if (c.holdsANull) raw.exec("INSERT INTO progress(key, value) VALUES('Levels', NULL)");
            // A table of our own beside it is no business of the progress table's update.
            raw.exec("CREATE TABLE lap_notes(level INTEGER PRIMARY KEY, seconds REAL)");
            raw.exec("INSERT INTO lap_notes VALUES(3, 40.25)");
            raw.exec("PRAGMA user_version=1");
        }
        {
            auto store = open();
            ASSERT_NE(store, nullptr);
            EXPECT_EQ(store->getInt("Secore"), 4600);
            EXPECT_EQ(store->getInt("Car1"), 1);
            EXPECT_EQ(store->getInt("UnlockStatus1"), 6);
            EXPECT_EQ(store->getInt("Levels", -1), -1);
            // Written after the update, so finding 4630 in the file later shows that the rebuilt
            // table takes writes.
            store->setInt("Secore", 4630);
        }
        const fs::path copy = folder / (std::string("progress.db.before-update-") + kStamp);
        EXPECT_EQ(log.count("Saved value of 'Levels' is empty (NULL); skipping it"), c.holdsANull ? 1u : 0u);
        EXPECT_EQ(log.count("Save file " + file.string() + " is in an older or different shape; copied it to " +
                            copy.string() + " and brought it up to date"),
                  1u)
            << ::testing::PrintToString(log.lines());
        EXPECT_TRUE(fs::exists(copy));
        // The copy still has the old CREATE text, so it was taken before the table was changed.
        EXPECT_EQ(RawDatabase(copy).text("SELECT sql FROM sqlite_master WHERE name = 'progress'"), c.create);
        RawDatabase raw(file);
        EXPECT_EQ(raw.text("SELECT sql FROM sqlite_master WHERE name = 'progress'"), kTodaysTable);
        EXPECT_EQ(raw.text("SELECT seconds FROM lap_notes WHERE level = 3"), "40.25");
        EXPECT_EQ(raw.text("SELECT value FROM progress WHERE key = 'Secore'"), "4630");
        log.clear();
        // The log was just cleared, so a second update or copy would show up here as a line.
        EXPECT_EQ(open()->getInt("Car1"), 1);
        EXPECT_TRUE(log.lines().empty()) << "an updated file is read as it is";
    }
}

TEST_F(SqliteStoreFormatTest, ASaveFromANewerGameIsSetAsideUnderANameThatSaysSo) {
    fs::create_directories(folder);
    {
        RawDatabase raw(file);
        raw.exec("CREATE TABLE progress(key TEXT PRIMARY KEY, value INTEGER NOT NULL)");
        raw.exec("INSERT INTO progress VALUES('Secore', 9000)");
        // Counting from currentVersion() keeps this file one version ahead whenever the format
        // moves on.
        raw.exec("PRAGMA user_version=" + std::to_string(store_format::currentVersion() + 1));
    }
    // Read after the raw connection has closed, so these are the final bytes; the file set aside
    // must match them exactly.
    const std::string original = readBytes(file);
    auto store = open();
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->getInt("Secore"), 0);
    const fs::path aside = folder / (std::string("progress.db.newer-version-") + kStamp);
    EXPECT_EQ(readBytes(aside), original);
    // ASSERT stops the test here if there is no line, because the checks below index lines()[0].
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("written by a newer version of the game"), std::string::npos) << log.lines()[0];
    EXPECT_NE(log.lines()[0].find("moved it to " + aside.string()), std::string::npos) << log.lines()[0];
    EXPECT_NE(log.lines()[0].find("Update the game"), std::string::npos) << log.lines()[0];
    EXPECT_EQ(store->notesForPlayer(), log.lines()) << "the window shows the player the same words";
}

TEST_F(SqliteStoreFormatTest, AHandEditedNegativeUnlockValueCountsAsZero) {
    // The list has to be set before the store is opened, since open() hands the options over.
    // UnlockStatus2 is listed but holds 4, so it must come through unchanged.
    options.nonNegativeKeys = {"UnlockStatus", "UnlockStatus2", "Unlock1"};
    // Opening and closing once makes the file and its progress table, which the raw INSERT needs.
    open().reset();
    {
        RawDatabase raw(file);
        raw.exec(
            "INSERT INTO progress VALUES('UnlockStatus', -3), ('UnlockStatus2', 4), ('Unlock1', -1),"
            " ('chk', -2)");
    }
    auto store = open();
    ASSERT_NE(store, nullptr);
    // The fallback of 99 tells a stored value read as 0 apart from a key treated as absent.
    EXPECT_EQ(store->getInt("UnlockStatus", 99), 0);
    EXPECT_EQ(store->getInt("UnlockStatus2"), 4);
    EXPECT_EQ(store->getInt("Unlock1", 99), 0);
    EXPECT_EQ(store->getInt("chk"), -2) << "keys that may go below 0 are read as they are";
    EXPECT_EQ(log.lines().size(), 2u) << ::testing::PrintToString(log.lines());
    EXPECT_EQ(log.count("Saved value of 'Unlock1' (-1) is below 0; reading it as 0"), 1u);
    EXPECT_EQ(log.count("Saved value of 'UnlockStatus' (-3) is below 0; reading it as 0"), 1u);
}

TEST_F(SqliteStoreFormatTest, ALogFoundWithoutItsSaveIsCopiedAsideFirst) {
    fs::create_directories(folder);
    const fs::path wal = folder / "progress.db-wal";
    // SQLite may delete or overwrite a log that lies beside a new, empty database, so these bytes
    // can be relied on only in a copy taken before it opens the file.
    writeBytes(wal, std::string(4000, '\x37'));
    auto store = open();
    ASSERT_NE(store, nullptr);
    const fs::path copy = folder / (std::string("progress.db-wal.without-database-") + kStamp);
    EXPECT_EQ(readBytes(copy), std::string(4000, '\x37'));
    EXPECT_EQ(log.count("Found the log " + wal.string() + " without its save file; copied it to " + copy.string()), 1u)
        << ::testing::PrintToString(log.lines());
}

TEST_F(SqliteStoreFormatTest, APipeOrADeviceIsRefusedBeforeSQLiteTouchesIt) {
    fs::create_directories(folder);
    ASSERT_EQ(mkfifo(file.c_str(), 0644), 0);
    const struct {
        fs::path save;
        // The second path lies outside the test folder, so the last check looks for a journal next
        // to the device itself.
        const char* what;
    } cases[] = {{file, "it is a named pipe, not a file"}, {"/dev/null", "it is a device, not a file"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.save.string());
        std::string error;
        EXPECT_EQ(SqliteStore::open(c.save, log, &error, options), nullptr);
        EXPECT_EQ(error, "Cannot open the save file " + c.save.string() + ": " + c.what);
    }
    // The pipe is still there and has no lock file or log beside it: the refusal came before
    // anything was created.
    EXPECT_EQ(namesIn(folder), std::vector<std::string>{"progress.db"});
    EXPECT_FALSE(fs::exists("/dev/null-journal"));
}

}  // namespace
}  // namespace platform
