/*
 * Exercises the store through its public calls and checks the result from outside, by a raw SQLite
 * connection, the bytes on disk, the folder's names and the log. Many tests follow one path: plant
 * or damage a file, open the store, write, close it, then open again to see what lasted. A save
 * admits one store at a time, so a test must destroy its store before it opens another on the same
 * path. Tables of damaged files and write faults drive the longer loops.
 */
#include "platform/store/SqliteStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/Log.h"
#include "platform/store/StoreFormat.h"
#include "tests/platform/store/SqliteStoreFixture.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

TEST_F(SqliteStoreTest, KeepsValuesAcrossReopenAndReadsTheFallbackForAbsentKeys) {
    {
        auto store = open();
        ASSERT_NE(store, nullptr);
        EXPECT_EQ(store->getInt("Secore"), 0);
        EXPECT_EQ(store->getInt("Secore", 7), 7);
        store->setInt("Secore", 130);
        store->setInt("Secore", 330);
        store->setInt("chk", -1);
        // The two ends of int go through SQLite's 64-bit integers and must come back unchanged.
        store->setInt("low", INT_MIN);
        store->setInt("high", INT_MAX);
        EXPECT_EQ(store->getInt("Secore"), 330);
    }
    auto store = open();
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->getInt("Secore"), 330);
    EXPECT_EQ(store->getInt("chk"), -1);
    EXPECT_EQ(store->getInt("low"), INT_MIN);
    EXPECT_EQ(store->getInt("high"), INT_MAX);
    EXPECT_EQ(store->getInt("Levels", 5), 5);
    // The message is evaluated only when the check fails, and then the log has a line, so front()
    // is never called on an empty list.
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();
}

TEST_F(SqliteStoreTest, EverySetIntIsCommittedInTheRecordedFormatBeforeItReturns) {
    auto store = open();
    ASSERT_NE(store, nullptr);
    store->setInt("Unlock", 4);
    // Read by another connection while the store is still open: nothing waits in a cache.
    RawDatabase raw(file);
    EXPECT_EQ(raw.text("SELECT value FROM progress WHERE key = 'Unlock'"), "4");
    EXPECT_EQ(raw.text("PRAGMA user_version"), std::to_string(store_format::currentVersion()));
    // WAL mode is recorded in the database file, so this separate connection reports what the
    // store chose.
    EXPECT_EQ(raw.text("PRAGMA journal_mode"), "wal");
    store->setInt("Unlock", 5);
    EXPECT_EQ(raw.text("SELECT value FROM progress WHERE key = 'Unlock'"), "5");
}

TEST_F(SqliteStoreTest, KeysAreStoredAsPlainTextWhateverTheyContain) {
    // Beside quotes and an SQL fragment, the list has an empty key, wildcard characters, non-ASCII
    // text and a pair that differs in case alone. The row count at the end would drop if two of
    // them were folded into one.
    const std::vector<std::string> keys = {
        "x'); DROP TABLE progress;--", "\"quoted\"", "it's", "a b", "", "%_*?", "ключ", "Car3", "car3",
    };
    {
        auto store = open();
        ASSERT_NE(store, nullptr);
        for (std::size_t i = 0; i < keys.size(); ++i) {
            // Position plus 10 gives each key its own value, the first 10 and the ninth 18, so a
            // mix-up between keys shows.
            store->setInt(keys[i], static_cast<int>(i) + 10);
        }
    }
    auto store = open();
    ASSERT_NE(store, nullptr);
    for (std::size_t i = 0; i < keys.size(); ++i) {
        EXPECT_EQ(store->getInt(keys[i]), static_cast<int>(i) + 10) << keys[i];
    }
    store.reset();
    RawDatabase raw(file);
    EXPECT_EQ(raw.text("SELECT count(*) FROM progress"), std::to_string(keys.size()));
    // Inside an SQL literal the quote in the key is doubled; the first key must be stored with its
    // single quote and hold 10.
    EXPECT_EQ(raw.text("SELECT value FROM progress WHERE key = 'x''); DROP TABLE progress;--'"), "10");
}

// Each writer leaves a file at the save path that is not a save this build can use.
struct UnreadableFile {
    const char* name;
    std::function<void(const fs::path&)> write;
};

// Fills a valid save with enough rows to spread over many pages, so cutting the file short loses
// real content. The single transaction commits once instead of 2000 times.
void writeManyRows(const fs::path& file) {
    RawDatabase raw(file);
    raw.exec("CREATE TABLE progress(key TEXT PRIMARY KEY, value INTEGER NOT NULL)");
    raw.exec("BEGIN");
    for (int i = 0; i < 2000; ++i) {
        raw.exec("INSERT INTO progress VALUES('key number " + std::to_string(i) + " of the save', " +
                 std::to_string(i) + ")");
    }
    raw.exec("COMMIT");
    raw.exec("PRAGMA user_version=1");
}

const UnreadableFile kUnreadableFiles[] = {
    {"truncated to half",
     [](const fs::path& file) {
         writeManyRows(file);
         // The first half still begins with a whole, valid header, so the file looks like a
         // database until its size or later pages are examined.
         fs::resize_file(file, fs::file_size(file) / 2);
     }},
    {"truncated inside the header",
     [](const fs::path& file) {
         writeManyRows(file);
         // An SQLite header takes 100 bytes, so at 60 not even that is complete.
         fs::resize_file(file, 60);
     }},
    {"garbage bytes", [](const fs::path& file) { writeBytes(file, std::string(5000, '\x5a') + "not a save"); }},
    {"progress table with other columns",
     [](const fs::path& file) {
         // There is no value column here, unlike the shapes that are updated in place, so no
         // progress can be taken from the table.
         RawDatabase raw(file);
         raw.exec("CREATE TABLE progress(key TEXT, score REAL)");
         raw.exec("INSERT INTO progress VALUES('Secore', 1.5)");
     }},
    {"another program's database",
     [](const fs::path& file) {
         // A sound database without a progress table counts as unreadable too; it is moved aside,
         // not written into.
         RawDatabase raw(file);
         raw.exec("CREATE TABLE contacts(name TEXT)");
     }},
};

TEST_F(SqliteStoreTest, MovesAnUnreadableFileAsideAndStartsAFreshSave) {
    for (const UnreadableFile& unreadable : kUnreadableFiles) {
        SCOPED_TRACE(unreadable.name);
        fs::remove_all(folder);
        fs::create_directories(folder);
        log.clear();
        unreadable.write(file);
        // Taken before the store runs, as the reference for the file that is moved aside.
        const std::string original = readBytes(file);
        {
            auto store = open();
            ASSERT_NE(store, nullptr);
            EXPECT_EQ(store->getInt("Secore", -1), -1);
            store->setInt("Secore", 42);
        }
        const fs::path aside = folder / kAsideName;
        // Going through EXPECT_TRUE, a mismatch prints this message instead of both files' binary
        // content.
        EXPECT_TRUE(readBytes(aside) == original) << "the file moved aside differs from the one found";
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_NE(log.lines()[0].find("moved it to " + aside.string()), std::string::npos) << log.lines()[0];

        auto store = open();
        ASSERT_NE(store, nullptr);
        EXPECT_EQ(store->getInt("Secore"), 42);
        // Still the one line from the first open: the fresh save is accepted without complaint.
        EXPECT_EQ(log.lines().size(), 1u);
    }
}

TEST_F(SqliteStoreTest, NumbersTheAsideNameWhenItIsTaken) {
    fs::create_directories(folder);
    for (int damage = 0; damage < 3; ++damage) {
        // Each round overwrites the good save left by the round before. With a fixed clock all
        // three damaged files ask for the same name, so the second gets -1 and the third -2.
        writeBytes(file, "damage " + std::to_string(damage) + std::string(200, '#'));
        // The store is a temporary that dies with this statement, which releases the save for the
        // next round.
        ASSERT_NE(open(), nullptr);
    }
    // No -wal or -shm file is listed because SQLite removes both when the last connection closes
    // cleanly.
    EXPECT_EQ(namesIn(folder), (std::vector<std::string>{"progress.db", kAsideName, std::string(kAsideName) + "-1",
                                                         std::string(kAsideName) + "-2", "progress.db.lock"}));
    // Later files take the higher numbers and earlier ones keep their names, so -2 must hold the
    // third damage.
    EXPECT_EQ(readBytes(folder / (std::string(kAsideName) + "-2")).substr(0, 8), "damage 2");
}

// A log belongs to one database. Left in place it would sit beside the fresh save, so it has to
// move with the damaged file.
TEST_F(SqliteStoreTest, MovesTheWriteAheadLogAsideWithItsFile) {
    fs::create_directories(folder);
    writeBytes(file, std::string(3000, '\x01'));
    writeBytes(folder / "progress.db-wal", "log of the damaged file");
    auto store = open();
    ASSERT_NE(store, nullptr);
    store->setInt("Levels", 3);
    // The suffix goes after the whole new name, the pairing SQLite itself uses, so the moved file
    // and its log still match.
    EXPECT_EQ(readBytes(folder / (std::string(kAsideName) + "-wal")), "log of the damaged file");
    store.reset();
    EXPECT_EQ(open()->getInt("Levels"), 3);
}

TEST_F(SqliteStoreTest, AFolderThatCannotBeWrittenFailsWithOneMessageAndLeavesNothingBehind) {
    writeBytes(root / "file.txt", "a regular file");
    // This folder takes the save's own name directly under root; it is not the fixture's save
    // path, which lies in saves.
    fs::create_directories(root / "progress.db");
    struct Case {
        const char* name;
        fs::path file;
    };
    // The last name is 303 characters long, over the usual limit of 255 for one name. Its parent
    // folders could be made before that failure shows, and the check on root's contents requires
    // that they are gone again.
    const Case cases[] = {
        {"folder below a regular file", root / "file.txt" / "sub" / "progress.db"},
        {"the save path is a folder", root / "progress.db"},
        {"file name too long for the folders made for it", root / "new" / "deeper" / (std::string(300, 'n') + ".db")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        EXPECT_EQ(SqliteStore::open(c.file, log, &error, options), nullptr);
        EXPECT_NE(error.find(c.file.string()), std::string::npos) << error;
        EXPECT_EQ(namesIn(root), (std::vector<std::string>{"file.txt", "progress.db"}));
        EXPECT_TRUE(fs::is_empty(root / "progress.db"));
    }
    EXPECT_EQ(readBytes(root / "file.txt"), "a regular file");
}

// A fault that makes writes fail until it is cleared, set up under a store whose file is open.
struct WriteFault {
    const char* name;
    // The holder keeps a raw connection alive from start to clear for faults that need one; the
    // others leave it null.
    std::function<void(const fs::path& folder, std::unique_ptr<RawDatabase>& holder)> start;
    std::function<void(const fs::path& folder, std::unique_ptr<RawDatabase>& holder)> clear;
};

const WriteFault kWriteFaults[] = {
    {"another process holds the write lock",
     [](const fs::path& folder, std::unique_ptr<RawDatabase>& holder) {
         holder = std::make_unique<RawDatabase>(folder / "progress.db");
         // BEGIN IMMEDIATE takes the write lock without writing anything. The store's next write
         // then finds the database busy until the ROLLBACK.
         holder->exec("BEGIN IMMEDIATE");
     },
     [](const fs::path&, std::unique_ptr<RawDatabase>& holder) {
         holder->exec("ROLLBACK");
         holder.reset();
     }},
    {"save folder replaced by a regular file",
     [](const fs::path& folder, std::unique_ptr<RawDatabase>&) {
         // Removing the folder is not enough, since the store would make it again; the regular
         // file at its path prevents that.
         fs::remove_all(folder);
         writeBytes(folder, "in the way");
     },
     [](const fs::path& folder, std::unique_ptr<RawDatabase>&) { fs::remove(folder); }},
};

TEST_F(SqliteStoreTest, AFailedWriteIsLoggedOnceStaysReadableAndIsSavedWithTheNextWrite) {
    constexpr std::string_view kFailed = "Could not save progress to ";
    for (const WriteFault& fault : kWriteFaults) {
        SCOPED_TRACE(fault.name);
        fs::remove_all(folder);
        log.clear();
        std::unique_ptr<RawDatabase> holder;
        {
            auto store = open();
            ASSERT_NE(store, nullptr);
            // One write succeeds before the fault, so the failure hits a store that was working,
            // not one that never opened properly.
            store->setInt("Secore", 100);
            fault.start(folder, holder);
            store->setInt("Secore", 130);
            store->setInt("Unlock", 2);
            store->setInt("Secore", 160);
            EXPECT_EQ(store->getInt("Secore"), 160);
            EXPECT_EQ(store->getInt("Unlock"), 2);
            // Three writes failed but touched two keys. Secore is counted once, with its latest
            // value of 160, and Unlock is the other.
            EXPECT_EQ(store->unsavedCount(), 2u);
            // Repeated failures add no lines: three failed writes, one message.
            EXPECT_EQ(linesStartingWith(log, kFailed), 1u);

            fault.clear(folder, holder);
            // A write to a third key must carry the two waiting values with it, which brings the
            // unsaved count down to 0.
            store->setInt("Levels", 7);
            EXPECT_EQ(store->unsavedCount(), 0u);
            EXPECT_EQ(linesStartingWith(log, kFailed), 1u);
            EXPECT_EQ(log.count("Saving progress to " + file.string() + " works again"), 1u);
        }
        auto store = open();
        ASSERT_NE(store, nullptr);
        EXPECT_EQ(store->getInt("Secore"), 160);
        EXPECT_EQ(store->getInt("Unlock"), 2);
        EXPECT_EQ(store->getInt("Levels"), 7);
    }
}

// Removing an open file on a POSIX system does not make writes to it fail; they go to a file no
// path leads to. The store therefore has to notice that the path is gone, and a successful write
// alone proves nothing.
TEST_F(SqliteStoreTest, WritesTheWholeSaveAgainWhenItsFolderIsRemovedUnderTheGame) {
    auto store = open();
    ASSERT_NE(store, nullptr);
    store->setInt("Secore", 100);
    store->setInt("Unlock1", 3);
    fs::remove_all(folder);
    // This sets Secore alone. Reading Unlock1 as 3 after the reopen shows that earlier values were
    // written again as well.
    store->setInt("Secore", 130);
    EXPECT_EQ(store->unsavedCount(), 0u);
    EXPECT_EQ(log.count("Save file " + file.string() + " was moved or removed while the game ran; writing it again"),
              1u);
    // Without the reset, the assignment would run open() while the old store still held the save,
    // and the open would be refused.
    store.reset();
    store = open();
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->getInt("Secore"), 130);
    EXPECT_EQ(store->getInt("Unlock1"), 3);
}

TEST_F(SqliteStoreTest, HandEditedValuesAreClampedOrReadAsUnsetAndNeverCrash) {
    struct Case {
        const char* sqlValue;
        std::optional<int> reads;
    };
    // Whole numbers beyond int are clamped to its nearer end, and 2.75 loses its fraction. Text
    // and blobs that give no usable number read as unset. The column's INTEGER affinity turns '12'
    // into the integer 12 on insert, so it is the one case read exactly as stored: nine cases,
    // eight log lines.
    const Case cases[] = {
        {"1099511627776", INT_MAX},
        {"-1099511627776", INT_MIN},
        {"9223372036854775807", INT_MAX},
        {"2.75", 2},
        {"-1e300", INT_MIN},
        {"'12'", 12},
        {"'lots of coins'", std::nullopt},
        {"x'00ff'", std::nullopt},
        {"'9e999'", std::nullopt},
    };
    open().reset();
    {
        RawDatabase raw(file);
        for (std::size_t i = 0; i < std::size(cases); ++i) {
            // The value is pasted in as an SQL literal, so numbers, text and blobs arrive with
            // their own types.
            raw.exec("INSERT INTO progress VALUES('k" + std::to_string(i) + "', " + cases[i].sqlValue + ")");
        }
        raw.exec("INSERT INTO progress VALUES('plain', 5)");
    }
    auto store = open();
    ASSERT_NE(store, nullptr);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].sqlValue);
        // An unset case expects -1, the same fallback that is passed to getInt.
        EXPECT_EQ(store->getInt("k" + std::to_string(i), -1), cases[i].reads.value_or(-1));
    }
    EXPECT_EQ(store->getInt("plain"), 5);
    // One line for every value that is not read exactly as stored.
    EXPECT_EQ(log.lines().size(), std::size(cases) - 1) << ::testing::PrintToString(log.lines());

    // k6 held 'lots of coins'; a normal write must replace the unusable value for good.
    store->setInt("k6", 9);
    store.reset();
    EXPECT_EQ(open()->getInt("k6"), 9);
}

TEST_F(SqliteStoreTest, CarriesAnUnversionedSaveForwardInsteadOfDiscardingIt) {
    // Version 0 is a file from before the version pragma; a negative one was edited by hand.
    for (const int version : {0, -1}) {
        SCOPED_TRACE(version);
        fs::remove_all(folder);
        fs::create_directories(folder);
        log.clear();
        {
            RawDatabase raw(file);
            raw.exec("CREATE TABLE progress(key TEXT PRIMARY KEY, value INTEGER NOT NULL)");
            raw.exec("INSERT INTO progress VALUES('Secore', 777)");
            raw.exec("PRAGMA user_version=" + std::to_string(version));
        }
        auto store = open();
        ASSERT_NE(store, nullptr);
        EXPECT_EQ(store->getInt("Secore"), 777);
        // Closing the store folds its log into the save and frees it, so the folder listing and
        // the raw reads below see the finished state.
        store.reset();
        // Brought up to date, so a copy as it was is kept beside it first.
        const std::string copy = "progress.db.before-update-20240305-140709";
        EXPECT_EQ(namesIn(folder), (std::vector<std::string>{"progress.db", copy, "progress.db.lock"}));
        EXPECT_EQ(RawDatabase(folder / copy).text("SELECT value FROM progress WHERE key = 'Secore'"), "777");
        // The copy keeps the old version number, 0 or -1, while the save itself now carries the
        // current one.
        EXPECT_EQ(RawDatabase(folder / copy).text("PRAGMA user_version"), std::to_string(version));
        EXPECT_EQ(RawDatabase(file).text("PRAGMA user_version"), std::to_string(store_format::currentVersion()));
        EXPECT_EQ(log.lines().size(), 1u) << ::testing::PrintToString(log.lines());
    }
}

TEST_F(SqliteStoreTest, ASecondStoreOnTheSameSaveIsRefusedAndTouchesNothing) {
    auto first = open();
    ASSERT_NE(first, nullptr);
    first->setInt("Secore", 230);
    first->flush();
    const std::vector<std::string> names = namesIn(folder);
    const std::string bytes = readBytes(file);
    std::string error;
    // Starting from kNone shows that open() itself set the reason.
    SqliteStore::OpenFailure failure = SqliteStore::OpenFailure::kNone;
    EXPECT_EQ(SqliteStore::open(file, log, &error, options, &failure), nullptr);
    EXPECT_EQ(failure, SqliteStore::OpenFailure::kInUse);
    EXPECT_EQ(error, "The save file " + file.string() +
                         " is in use by another running copy of the game; close that copy first");
    // The folder's names and the save's bytes are compared with those taken before the attempt, so
    // a refused open may not leave even a temporary file.
    EXPECT_EQ(namesIn(folder), names);
    EXPECT_EQ(readBytes(file), bytes);
    // The refusal must not disturb the first store, which still has to write and close normally.
    first->setInt("Secore", 460);
    first.reset();
    // The lock file stays behind; nobody holds it, so it stands in nobody's way.
    EXPECT_TRUE(fs::exists(folder / "progress.db.lock"));
    EXPECT_EQ(open()->getInt("Secore"), 460);
}

// Opens the save as an ordinary user (root may write anywhere) and hands back the message.
std::string openAsOrdinaryUser(const fs::path& save) {
    int fds[2];
    if (pipe(fds) != 0) return "no pipe";
    const pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        // The group goes first: once the user is no longer root, setgid would be refused.
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(3);
        Log log;
        std::string error = "opened";
        const bool opened = SqliteStore::open(save, log, &error) != nullptr;
        const std::string said = opened ? "opened" : error;
        // _exit skips the exit handlers and buffered output inherited from the test process, which
        // would otherwise run or appear twice.
        _exit(write(fds[1], said.data(), said.size()) == static_cast<ssize_t>(said.size()) ? 0 : 4);
    }
    // While the parent holds its own copy of the write end open, read() never reports the end of
    // the data and the loop below would hang.
    close(fds[1]);
    std::string said;
    char buffer[512];
    // A message may arrive in several pieces, so reading goes on until the pipe is closed.
    for (ssize_t got; (got = read(fds[0], buffer, sizeof buffer)) > 0;)
        said.append(buffer, static_cast<std::size_t>(got));
    close(fds[0]);
    int status = 0;
    // Collects the finished child so that it does not stay behind as a zombie.
    waitpid(child, &status, 0);
    return said;
}

TEST_F(SqliteStoreTest, AReadOnlyFileOrFolderIsNamedWithWhatToDo) {
    open().reset();
    // Without the old lock file, an open that creates one before it fails is caught by the folder
    // listing at the end.
    fs::remove(folder / "progress.db.lock");
    const fs::path readOnlyFolder = root / "read-only";
    fs::create_directories(readOnlyFolder);
    // The ordinary user must be able to pass through root, and folder stays writable so that the
    // file's own mode is the sole obstacle in the first case.
    fs::permissions(root, fs::perms::all);
    fs::permissions(folder, fs::perms::all);
    fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    // Read and search permission stay, so the folder can be entered but no file can be made in it.
    fs::permissions(readOnlyFolder,
                    fs::perms::all & ~(fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write));
    const struct {
        fs::path save;
        std::string message;
    } cases[] = {
        {file, "the file " + file.string() + " is read-only; make it writable"},
        {readOnlyFolder / "progress.db", "the folder " + readOnlyFolder.string() + " is read-only"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.save.string());
        const std::string said = openAsOrdinaryUser(c.save);
        EXPECT_EQ(said.rfind("Cannot open the save file " + c.save.string() + ": ", 0), 0u) << said;
        EXPECT_NE(said.find(c.message), std::string::npos) << said;
    }
    EXPECT_EQ(namesIn(folder), std::vector<std::string>{"progress.db"});
    EXPECT_TRUE(fs::is_empty(readOnlyFolder));
}

}  // namespace
}  // namespace platform
