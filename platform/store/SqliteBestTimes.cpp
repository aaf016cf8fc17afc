/*
 * Mirrors the in-memory best runs into a table through one prepared upsert statement. A new best
 * is put in the map first, then its level is marked unsaved and the store is asked to save;
 * writeUnsaved later reads the run back from the map. Levels stay marked until markSaved, so a
 * failed write can be repeated whole. Attaching either loads the rows or marks every held run for
 * writing.
 */
#include "platform/store/SqliteBestTimes.h"

#include <sqlite3.h>

#include <string>

#include "platform/store/SqliteStore.h"

namespace platform {
namespace {

constexpr int kHighestLevel = 30;
constexpr sqlite3_int64 kLongestRunMillis = 3'600'000;
constexpr sqlite3_int64 kMostCoins = 100'000;

// Needs a uniqueness rule on level for the conflict clause to apply. The numbered parameters match
// the bind calls in writeUnsaved.
constexpr const char* kUpsertSql =
    "INSERT INTO bests(level, millis, coins, ghost) VALUES(?1, ?2, ?3, ?4) "
    "ON CONFLICT(level) DO UPDATE SET millis = excluded.millis, coins = excluded.coins, ghost = excluded.ghost";

// Types are checked first because SQLite would turn text such as "abc" into 0 when asked for an
// integer. Ranges are checked in 64 bits, before load narrows the values to int.
bool readable(sqlite3_stmt* row) {
    for (int column = 0; column < 3; ++column) {
        if (sqlite3_column_type(row, column) != SQLITE_INTEGER) return false;
    }
    const sqlite3_int64 level = sqlite3_column_int64(row, 0);
    const sqlite3_int64 millis = sqlite3_column_int64(row, 1);
    const sqlite3_int64 coins = sqlite3_column_int64(row, 2);
    return level >= 1 && level <= kHighestLevel && millis > 0 && millis <= kLongestRunMillis && coins >= 0 &&
           coins <= kMostCoins;
}

}  // namespace

SqliteBestTimes::SqliteBestTimes(SqliteStore& store, Log& log) : store_(store), log_(log) { store_.addTable(*this); }

SqliteBestTimes::~SqliteBestTimes() {
    store_.removeTable(*this);
    detach();
}

int SqliteBestTimes::attach(sqlite3* db, bool loadRows) {
    // A statement belongs to the connection that prepared it, so the old one goes first. If
    // preparing fails, upsert_ stays null, which writeUnsaved checks for.
    detach();
    int rc = sqlite3_prepare_v3(db, kUpsertSql, -1, SQLITE_PREPARE_PERSISTENT, &upsert_, nullptr);
    if (rc != SQLITE_OK) return rc;
    if (loadRows) return load(db);
    // Perhaps a fresh file after the old one was lost: everything held is written again.
    for (const auto& [level, run] : runs_) unsaved_.insert(level);
    return SQLITE_OK;
}

void SqliteBestTimes::detach() {
    sqlite3_finalize(upsert_);
    upsert_ = nullptr;
}

int SqliteBestTimes::load(sqlite3* db) {
    sqlite3_stmt* select = nullptr;
    int rc = sqlite3_prepare_v2(db, "SELECT level, millis, coins, ghost FROM bests", -1, &select, nullptr);
    int skipped = 0;
    while (rc == SQLITE_OK && (rc = sqlite3_step(select)) == SQLITE_ROW) {
        // Back to OK before anything can continue, or the loop condition would stop after the
        // first row. A failed prepare skips the loop and its code is returned at the end.
        rc = SQLITE_OK;
        if (!readable(select)) {
            ++skipped;
            continue;
        }
        BestRun& run = runs_[static_cast<int>(sqlite3_column_int64(select, 0))];
        run.millis = static_cast<int>(sqlite3_column_int64(select, 1));
        run.coins = static_cast<int>(sqlite3_column_int64(select, 2));
        run.ghost.clear();
        // Any other type leaves the ghost empty but keeps the run's time and coins.
        if (sqlite3_column_type(select, 3) == SQLITE_BLOB) {
            const auto* bytes = static_cast<const std::uint8_t*>(sqlite3_column_blob(select, 3));
            // The bytes are copied because SQLite's pointer is good only until the next step or
            // the finalize.
            run.ghost.assign(bytes, bytes + sqlite3_column_bytes(select, 3));
        }
    }
    sqlite3_finalize(select);
    if (skipped > 0) {
        log_.line("Skipped " + std::to_string(skipped) + " unreadable best time(s) in " + store_.file().string());
    }
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

int SqliteBestTimes::writeUnsaved(sqlite3*) {
    // A table that could not be read (its shape edited by hand; logged when it was attached)
    // keeps its runs in memory: the coins and unlocks committed with them still save.
    if (upsert_ == nullptr) return SQLITE_OK;
    for (int level : unsaved_) {
        // at() finds a run for each marked level: keep stores it before calling persist, and
        // attach marks levels taken from the map itself.
        const BestRun& run = runs_.at(level);
        sqlite3_reset(upsert_);
        sqlite3_bind_int(upsert_, 1, level);
        sqlite3_bind_int(upsert_, 2, run.millis);
        sqlite3_bind_int(upsert_, 3, run.coins);
        if (run.ghost.empty()) {
            // A reset keeps old bindings, so without this the previous level's ghost would be
            // written here too.
            sqlite3_bind_null(upsert_, 4);
        } else {
            // SQLITE_STATIC makes no copy, so the ghost must stay unchanged until the step below
            // is done.
            sqlite3_bind_blob(upsert_, 4, run.ghost.data(), static_cast<int>(run.ghost.size()), SQLITE_STATIC);
        }
        const int rc = sqlite3_step(upsert_);
        sqlite3_reset(upsert_);
        if (rc != SQLITE_DONE) return rc;
    }
    return SQLITE_OK;
}

void SqliteBestTimes::persist(int level, const BestRun&) {
    // Marked before the save is asked for, so hasUnsaved is already true by then. Two bests for
    // one level before a write leave one entry, and the later run is written.
    unsaved_.insert(level);
    store_.save();
}

}  // namespace platform
