// Values that belong together reach the file together, tables of our own included.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <map>
#include <string>

#include "tests/platform/store/SqliteStoreFixture.h"

namespace platform {
namespace {

using SqliteStoreBatchTest = SqliteStoreTest;

// Makes every write of `key` fail from inside the file, as a full disk would in the middle of a batch.
void refuseWritesOf(RawDatabase& raw, const std::string& key) {
    // Both triggers are needed: a key's first write can arrive as an INSERT and a later one as an
    // UPDATE. ABORT undoes only the failing statement and leaves the transaction open, so values
    // written earlier in the batch disappear only if the store rolls back. The key is pasted into
    // the SQL as it is and must not contain a quote.
    for (const char* when : {"INSERT", "UPDATE"}) {
        raw.exec(std::string("CREATE TRIGGER refuse_") + when + " BEFORE " + when + " ON progress WHEN NEW.key = '" +
                 key + "' BEGIN SELECT RAISE(ABORT, 'refused'); END");
    }
}

// Drops the triggers by the names refuseWritesOf gave them, so it has to follow that call;
// dropping a missing trigger is an error.
void allowAllWrites(RawDatabase& raw) {
    raw.exec("DROP TRIGGER refuse_INSERT");
    raw.exec("DROP TRIGGER refuse_UPDATE");
}

TEST_F(SqliteStoreBatchTest, ABatchReachesTheFileOnlyWhenItEnds) {
    auto store = open();
    ASSERT_NE(store, nullptr);
    store->setInt("Secore", 5000);
    // A second connection sees only what has been committed, which is how the test tells the file
    // from the store's memory.
    RawDatabase raw(file);
    {
        StoreBatch purchase(*store);
        store->setInt("Secore", 2000);
        {
            // The end of a nested batch must not commit: the checks below run after it has closed
            // and still find the old values in the file.
            StoreBatch inner(*store);
            store->setInt("Buyed2", 1);
        }
        EXPECT_EQ(store->getInt("Secore"), 2000);
        EXPECT_EQ(raw.text("SELECT value FROM progress WHERE key = 'Secore'"), "5000");
        EXPECT_EQ(raw.text("SELECT count(*) FROM progress WHERE key = 'Buyed2'"), "0");
    }
    EXPECT_EQ(raw.text("SELECT value FROM progress WHERE key = 'Secore'"), "2000");
    EXPECT_EQ(raw.text("SELECT value FROM progress WHERE key = 'Buyed2'"), "1");
}

TEST_F(SqliteStoreBatchTest, ABatchThatFailsAfterItsFirstValueLeavesNoneOfItInTheFile) {
    auto store = open();
    ASSERT_NE(store, nullptr);
    store->setInt("Secore", 5000);
    RawDatabase raw(file);
    // "Buyed2" is written before "Secore": the second value of the batch is the one refused.
    refuseWritesOf(raw, "Secore");
    {
        StoreBatch purchase(*store);
        store->setInt("Secore", 2000);
        store->setInt("Buyed2", 1);
    }
    EXPECT_EQ(raw.text("SELECT value FROM progress WHERE key = 'Secore'"), "5000");
    EXPECT_EQ(raw.text("SELECT count(*) FROM progress WHERE key = 'Buyed2'"), "0");
    EXPECT_TRUE(store->savingFails());
    // Both values count as unsaved, including "Buyed2", whose own write was accepted before the
    // batch was undone.
    EXPECT_EQ(store->unsavedCount(), 2u);
    EXPECT_EQ(store->getInt("Buyed2"), 1);

    allowAllWrites(raw);
    // Writing an unrelated key is enough to bring the two waiting values into the file.
    store->setInt("Levels", 4);
    EXPECT_EQ(raw.text("SELECT value FROM progress WHERE key = 'Secore'"), "2000");
    EXPECT_EQ(raw.text("SELECT value FROM progress WHERE key = 'Buyed2'"), "1");
}

// Lap notes as a table of our own would keep them: level -> seconds.
class LapNotes final : public StoreTable {
public:
    // Creates the table if needed, prepares the upsert and, when asked, reads the saved rows into
    // memory. It returns a SQLite result code.
    int attach(sqlite3* db, bool loadRows) override {
        int rc =
            sqlite3_exec(db, "CREATE TABLE IF NOT EXISTS lap_notes(level INTEGER PRIMARY KEY, seconds REAL NOT NULL)",
                         nullptr, nullptr, nullptr);
        if (rc == SQLITE_OK)
            rc = sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO lap_notes VALUES(?1, ?2)", -1, &upsert_, nullptr);
        if (rc != SQLITE_OK || !loadRows) {
            // Without loading, nothing shows that the file holds these rows, so all of them are
            // marked to be written again.
            for (auto& [level, best] : rows) best.unsaved = true;
            return rc;
        }
        sqlite3_stmt* select = nullptr;
        rc = sqlite3_prepare_v2(db, "SELECT level, seconds FROM lap_notes", -1, &select, nullptr);
        while (rc == SQLITE_OK && sqlite3_step(select) == SQLITE_ROW) {
            rows[sqlite3_column_int(select, 0)] = {sqlite3_column_double(select, 1), false};
        }
        sqlite3_finalize(select);
        return rc;
    }
    // Finalizing a null statement does nothing, so clearing the pointer makes a second detach
    // harmless.
    void detach() override {
        sqlite3_finalize(upsert_);
        upsert_ = nullptr;
    }
    bool hasUnsaved() const override {
        for (const auto& [level, best] : rows) {
            if (best.unsaved) return true;
        }
        return false;
    }
    // Writes the marked rows and stops at the first failure. The marks stay set even on success,
    // because the surrounding transaction can still be rolled back; markSaved clears them.
    int writeUnsaved(sqlite3*) override {
        for (const auto& [level, best] : rows) {
            if (!best.unsaved) continue;
            sqlite3_bind_int(upsert_, 1, level);
            sqlite3_bind_double(upsert_, 2, best.seconds);
            const int rc = sqlite3_step(upsert_);
            // The reset makes the statement ready for the next row, and happens before the early
            // return too.
            sqlite3_reset(upsert_);
            if (rc != SQLITE_DONE) return rc;
        }
        return SQLITE_OK;
    }
    void markSaved() override {
        for (auto& [level, best] : rows) best.unsaved = false;
    }

    struct Note {
        double seconds = 0;
        bool unsaved = false;
    };
    std::map<int, Note> rows;

private:
    sqlite3_stmt* upsert_ = nullptr;
};

TEST_F(SqliteStoreBatchTest, ATableOfOurOwnCommitsWithTheBatchAndIsRetriedWithIt) {
    // Declared before the store, so the table outlives it even if an ASSERT ends the test early.
    LapNotes notes;
    {
        auto store = open();
        ASSERT_NE(store, nullptr);
        store->addTable(notes);
        store->setInt("Secore", 100);
        RawDatabase raw(file);
        refuseWritesOf(raw, "Secore");
        {
            StoreBatch finish(*store);
            store->setInt("Secore", 300);
            // The row is changed directly, so its unsaved mark is what tells hasUnsaved and
            // writeUnsaved about it.
            notes.rows[7] = {41.5, true};
            store->save();  // inside the batch: waits for its end
        }
        EXPECT_EQ(raw.text("SELECT count(*) FROM lap_notes"), "0") << "the note went without its payout";
        allowAllWrites(raw);
        store->flush();
        EXPECT_EQ(raw.text("SELECT seconds FROM lap_notes WHERE level = 7"), "41.5");
        EXPECT_EQ(raw.text("SELECT value FROM progress WHERE key = 'Secore'"), "300");
        store->removeTable(notes);
    }
    LapNotes reread;
    auto store = open();
    ASSERT_NE(store, nullptr);
    store->addTable(reread);
    // 41.5 has an exact binary form, so nothing is lost on its way through the REAL column.
    EXPECT_DOUBLE_EQ(reread.rows[7].seconds, 41.5);
    store->removeTable(reread);
}

}  // namespace
}  // namespace platform
