/*
 * Describes the save's tables and judges how far a given file is from them. A step's index in the
 * array is the version it starts from, so steps are only appended, never reordered. hasTable and
 * progressShape just read and report through rc, which must be checked before their answer counts;
 * rebuildProgress changes the file and leaves commit or rollback to its caller.
 */
#include "platform/store/StoreFormat.h"

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>

namespace platform::store_format {
namespace {

// One step per format version. A later format appends its step here (a table of our own is
// created by its step), so saves made by older builds are carried forward, never discarded.
constexpr std::array<MigrationStep, 2> kMigrationSteps = {{
    {"progress", "CREATE TABLE IF NOT EXISTS progress(key TEXT PRIMARY KEY, value INTEGER NOT NULL)"},
    // Version 2: each level's best completed run (SqliteBestTimes).
    {"bests",
     "CREATE TABLE IF NOT EXISTS bests(level INTEGER PRIMARY KEY, millis INTEGER NOT NULL, "
     "coins INTEGER NOT NULL, ghost BLOB)"},
}};

// The copy comes before the DROP because the old table is the only source of the rows. If an old
// table without a unique key holds the same key twice, OR REPLACE keeps the row read last instead
// of failing on the primary key.
constexpr const char* kRebuildSql =
    "CREATE TABLE progress_rebuilt(key TEXT PRIMARY KEY, value INTEGER NOT NULL);"
    "INSERT OR REPLACE INTO progress_rebuilt(key, value)"
    "  SELECT key, value FROM progress WHERE key IS NOT NULL AND value IS NOT NULL;"
    "DROP TABLE progress;"
    "ALTER TABLE progress_rebuilt RENAME TO progress;";

struct ColumnShape {
    const char* name;
    const char* type;
    bool primaryKey;
    bool notNull;
};
// SQLite reports NOT NULL only where it is declared, so key expects false although it is the
// primary key.
constexpr std::array<ColumnShape, 2> kProgressColumns = {{
    {"key", "TEXT", true, false},
    {"value", "INTEGER", false, true},
}};

bool sameWord(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

// The view points into SQLite's memory and is valid only until the next step or the finalize; a
// NULL column gives an empty view.
std::string_view columnText(sqlite3_stmt* row, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, column));
    return text != nullptr ? std::string_view(text) : std::string_view();
}

}  // namespace

int currentVersion() { return static_cast<int>(kMigrationSteps.size()); }

std::span<const MigrationStep> migrationSteps() { return kMigrationSteps; }

bool hasTable(sqlite3* db, const char* name, int& rc) {
    sqlite3_stmt* query = nullptr;
    rc = sqlite3_prepare_v2(db, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?1", -1, &query, nullptr);
    if (rc != SQLITE_OK) return false;
    sqlite3_bind_text(query, 1, name, -1, SQLITE_STATIC);
    rc = sqlite3_step(query);
    const bool found = rc == SQLITE_ROW;
    // No row is a valid answer too, so false with any other rc means the lookup failed, not that
    // the table is absent.
    rc = rc == SQLITE_ROW || rc == SQLITE_DONE ? SQLITE_OK : rc;
    sqlite3_finalize(query);
    return found;
}

ProgressShape progressShape(sqlite3* db, int& rc) {
    sqlite3_stmt* info = nullptr;
    rc = sqlite3_prepare_v2(db, "PRAGMA table_info(progress)", -1, &info, nullptr);
    if (rc != SQLITE_OK) return ProgressShape::kUnreadable;
    std::size_t columns = 0;
    bool exact = true;
    std::array<bool, kProgressColumns.size()> found{};
    while ((rc = sqlite3_step(info)) == SQLITE_ROW) {
        const std::string_view name = columnText(info, 1);
        const std::string_view type = columnText(info, 2);
        const bool notNull = sqlite3_column_int(info, 3) != 0;
        const bool primaryKey = sqlite3_column_int(info, 5) != 0;
        for (std::size_t i = 0; i < kProgressColumns.size(); ++i) {
            if (sameWord(name, kProgressColumns[i].name)) found[i] = true;
        }
        // Order matters here but not for found, and extra columns are left to the count: key,
        // value, note keeps exact true but counts 3, so it ends as kReadable.
        if (columns < kProgressColumns.size()) {
            const ColumnShape& want = kProgressColumns[columns];
            exact = exact && sameWord(name, want.name) && sameWord(type, want.type) && primaryKey == want.primaryKey &&
                    notNull == want.notNull;
        }
        ++columns;
    }
    sqlite3_finalize(info);
    if (rc != SQLITE_DONE) return ProgressShape::kUnreadable;
    rc = SQLITE_OK;
    if (columns == 0) return ProgressShape::kMissing;
    if (exact && columns == kProgressColumns.size()) return ProgressShape::kCurrent;
    const bool readable = std::all_of(found.begin(), found.end(), [](bool f) { return f; });
    return readable ? ProgressShape::kReadable : ProgressShape::kUnreadable;
}

int rebuildProgress(sqlite3* db) { return sqlite3_exec(db, kRebuildSql, nullptr, nullptr, nullptr); }

}  // namespace platform::store_format
