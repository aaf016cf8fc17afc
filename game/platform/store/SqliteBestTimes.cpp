/*
 * Moves best runs between memory and the save file's bests table: the constructor reads the usable
 * rows into runs_, and persist() writes one run back as its level's row. Both ask the store for
 * the connection each time, since it can change when the file is reopened. A failed write is
 * logged rather than thrown.
 */
#include "game/platform/store/SqliteBestTimes.h"

#include <sqlite3.h>

#include <string>

#include "game/platform/store/SqliteStore.h"

namespace platform {
namespace {

constexpr int kHighestLevel = 30;

struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

Statement prepare(sqlite3* db, const char* sql) {
    sqlite3_stmt* raw = nullptr;
    // A failed prepare leaves raw null, so there is nothing to finalize; callers test for the null
    // result.
    if (sqlite3_prepare_v2(db, sql, -1, &raw, nullptr) != SQLITE_OK) return nullptr;
    return Statement(raw);
}

}  // namespace

SqliteBestTimes::SqliteBestTimes(SqliteStore& store, Log& log) : store_(store), log_(log) { load(); }

void SqliteBestTimes::load() {
    sqlite3* db = store_.database();
    if (!db) return;
    Statement select = prepare(db, "SELECT level, millis, coins, ghost FROM bests ORDER BY level");
    if (!select) {
        log_.line("Best times in " + store_.file().string() + " cannot be read (" + sqlite3_errmsg(db) + ")");
        return;
    }
    int skipped = 0;
    while (sqlite3_step(select.get()) == SQLITE_ROW) {
        sqlite3_stmt* row = select.get();
        // A SQLite column may hold another type than it declares, and column_int64 would quietly
        // turn the text "12abc" into 12, so the stored types are checked as well.
        const bool integers = sqlite3_column_type(row, 0) == SQLITE_INTEGER &&
                              sqlite3_column_type(row, 1) == SQLITE_INTEGER &&
                              sqlite3_column_type(row, 2) == SQLITE_INTEGER;
        const sqlite3_int64 level = sqlite3_column_int64(row, 0);
        const sqlite3_int64 millis = sqlite3_column_int64(row, 1);
        const sqlite3_int64 coins = sqlite3_column_int64(row, 2);
        // Compared while still 64 bits wide: level 4294967301 would narrow to 5 and pass for that
        // level. Times run from 1 ms to one hour, coins from 0 to 100,000.
        if (!integers || level < 1 || level > kHighestLevel || millis <= 0 || millis > 3'600'000 || coins < 0 ||
            coins > 100'000) {
            ++skipped;
            continue;
        }
        BestRun& run = runs_[static_cast<int>(level)];
        run.millis = static_cast<int>(millis);
        run.coins = static_cast<int>(coins);
        // A row without a blob still counts, with an empty ghost. SQLite's bytes stay valid only
        // until the next step, hence the copy.
        if (sqlite3_column_type(row, 3) == SQLITE_BLOB) {
            const auto* bytes = static_cast<const std::uint8_t*>(sqlite3_column_blob(row, 3));
            run.ghost.assign(bytes, bytes + sqlite3_column_bytes(row, 3));
        }
    }
    if (skipped > 0) {
        log_.line("Skipped " + std::to_string(skipped) + " unreadable best time(s) in " + store_.file().string());
    }
}

void SqliteBestTimes::persist(int level, const BestRun& run) {
    sqlite3* db = store_.database();
    // With no open file the statement stays null and control falls through to the log line.
    Statement upsert = db ? prepare(db,
                                    "INSERT INTO bests(level, millis, coins, ghost) VALUES(?1, ?2, ?3, ?4) "
                                    "ON CONFLICT(level) DO UPDATE SET millis = excluded.millis, "
                                    "coins = excluded.coins, ghost = excluded.ghost")
                          : nullptr;
    if (upsert) {
        sqlite3_bind_int(upsert.get(), 1, level);
        sqlite3_bind_int(upsert.get(), 2, run.millis);
        sqlite3_bind_int(upsert.get(), 3, run.coins);
        if (run.ghost.empty()) {
            sqlite3_bind_null(upsert.get(), 4);
        } else {
            // SQLITE_STATIC makes SQLite read the ghost bytes in place, so run must stay unchanged
            // until the statement is done.
            sqlite3_bind_blob(upsert.get(), 4, run.ghost.data(), static_cast<int>(run.ghost.size()), SQLITE_STATIC);
        }
        if (sqlite3_step(upsert.get()) == SQLITE_DONE) return;
    }
    log_.line("Could not save the best time of level " + std::to_string(level) + " to " + store_.file().string() +
              " (" + (db ? sqlite3_errmsg(db) : "no open file") + "); keeping it for this run");
}

}  // namespace platform
