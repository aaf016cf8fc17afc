/*
 * Keeps named integers in the entries_ map and mirrors them to the progress table of a SQLite
 * file. Opening runs read-only checks, then switches the journal mode, migrates, loads the rows
 * and prepares the write statements; a damaged file is moved aside and opening is tried once more.
 * setInt changes the map first and then writes all flagged entries in one transaction, so a
 * failure leaves the flags set for the next attempt. When the connection is lost, the next write
 * reconnects without loading, because the map is then newer than the file.
 */
#include "game/platform/engine/SqliteStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <limits>
#include <system_error>
#include <utility>
#include <vector>

namespace platform {
namespace fs = std::filesystem;

namespace {

// One step per format version: kMigrations[v] turns a file of version v into version v + 1.
// Version 0 is a file without our table (new, or older than the version pragma). A later format
// appends its step here, so saves made by older builds are carried forward, never discarded.
constexpr std::array<const char*, 2> kMigrations = {
    "CREATE TABLE IF NOT EXISTS progress(key TEXT PRIMARY KEY, value INTEGER NOT NULL)",
    // Version 2: each level's best completed run (SqliteBestTimes).
    "CREATE TABLE IF NOT EXISTS bests(level INTEGER PRIMARY KEY, millis INTEGER NOT NULL, "
    "coins INTEGER NOT NULL, ghost BLOB)",
};
// migrate() indexes kMigrations up to kFormatVersion - 1, so raising the version without adding a
// step must not compile.
static_assert(kMigrations.size() == SqliteStore::kFormatVersion);

// One statement serves new and changed keys alike, so writeUnsaved() need not know whether the row
// exists.
constexpr const char* kUpsertSql =
    "INSERT INTO progress(key, value) VALUES(?1, ?2) "
    "ON CONFLICT(key) DO UPDATE SET value = excluded.value";

bool isDamage(int rc) {
    // Extended result codes carry the primary code in their low byte: 267 (SQLITE_CORRUPT_VTAB) &
    // 0xff is 11, SQLITE_CORRUPT.
    const int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// A lock held by another process or a full disk pass; anything else may mean the file under the
// open connection is gone, so the next attempt opens it afresh.
bool keepsConnection(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED || primary == SQLITE_FULL;
}

// SQLite's message, plus the system's for "unable to open" and I/O errors, where it names the real cause.
std::string errorText(sqlite3* db) {
    // sqlite3_open_v2 leaves the handle null only when it could not allocate one.
    if (db == nullptr) {
        return "out of memory";
    }
    std::string text = sqlite3_errmsg(db);
    const int primary = sqlite3_errcode(db) & 0xff;
    if (const int systemError = sqlite3_system_errno(db);
        systemError != 0 && (primary == SQLITE_CANTOPEN || primary == SQLITE_IOERR)) {
        text += std::string(" (") + std::strerror(systemError) + ")";
    }
    return text;
}

int execute(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

// Runs a one-row pragma and hands back its first column as text.
int queryText(sqlite3* db, const char* sql, std::string& out) {
    sqlite3_stmt* raw = nullptr;
    // The text is copied into out before the statement is finalized, because SQLite's pointer dies
    // with the statement. No row at all counts as success with an empty answer.
    int rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    if (rc != SQLITE_OK) {
        return rc;
    }
    rc = sqlite3_step(raw);
    if (rc == SQLITE_ROW) {
        const auto* text = sqlite3_column_text(raw, 0);
        out = text != nullptr ? reinterpret_cast<const char*>(text) : "";
        rc = SQLITE_OK;
    } else if (rc == SQLITE_DONE) {
        out.clear();
        rc = SQLITE_OK;
    }
    sqlite3_finalize(raw);
    return rc;
}

// The reset makes the statement ready to be bound and run again and ends its hold on the database.
// The code from the step is the one returned, with a row or a normal end both folded into
// SQLITE_OK.
int stepAndReset(sqlite3_stmt* statement) {
    const int rc = sqlite3_step(statement);
    sqlite3_reset(statement);
    return rc == SQLITE_DONE || rc == SQLITE_ROW ? SQLITE_OK : rc;
}

std::string utcStamp(std::chrono::system_clock::time_point when) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(when);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    std::array<char, 32> text{};
    const std::size_t length = std::strftime(text.data(), text.size(), "%Y%m%d-%H%M%S", &utc);
    return std::string(text.data(), length);
}

// Appends to the whole name instead of replacing the extension: "save.db" with "-wal" gives
// "save.db-wal", the name SQLite itself uses for the side file.
fs::path withSuffix(const fs::path& file, const std::string& suffix) {
    fs::path result = file;
    result += suffix;
    return result;
}

bool pathExists(const fs::path& path) {
    std::error_code ignored;
    // Looks at a link itself, not at its target, so a dangling link still counts as something that
    // is there.
    return fs::symlink_status(path, ignored).type() != fs::file_type::not_found && !ignored;
}

// The folders on the way to `folder` that do not exist yet, deepest first.
std::vector<fs::path> missingFolders(const fs::path& folder) {
    std::vector<fs::path> missing;
    // With only /a present, /a/b/c yields /a/b/c and then /a/b. A bare file name has an empty
    // parent folder, which yields an empty list.
    for (fs::path at = folder; !at.empty() && !pathExists(at); at = at.parent_path()) {
        missing.push_back(at);
        // A root is its own parent, so without this stop a missing root would loop forever.
        if (at == at.parent_path()) {
            break;
        }
    }
    return missing;
}

void removeFiles(const fs::path& file) {
    std::error_code ignored;
    // SQLite keeps side files next to the database; one left behind could be applied to a later
    // file of the same name. Those that do not exist are passed over.
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
        fs::remove(withSuffix(file, suffix), ignored);
    }
}

void removeFolders(const std::vector<fs::path>& deepestFirst) {
    std::error_code ignored;
    // The order matters: a folder is empty only once the folders inside it are gone.
    for (const fs::path& folder : deepestFirst) {
        fs::remove(folder, ignored);  // only ever removes an empty folder
    }
}

// SQLite takes a file shorter than a page for an empty database and would write over it, so a
// remnant like that is caught here. An empty file is a database that was never written.
bool looksLikeDatabase(const fs::path& file) {
    // The explicit length keeps the zero byte that ends the header; built from the literal alone,
    // the view would stop at 15 characters.
    constexpr std::string_view kMagic("SQLite format 3\0", 16);
    constexpr std::uintmax_t kSmallestPage = 512;
    std::error_code ec;
    const std::uintmax_t size = fs::file_size(file, ec);
    // A size that cannot be read is no verdict on the contents, so SQLite's own checks decide
    // later.
    if (ec || size == 0) {
        return true;
    }
    std::array<char, kMagic.size()> header{};
    std::ifstream in(file, std::ios::binary);
    in.read(header.data(), static_cast<std::streamsize>(header.size()));
    // The stream fails if fewer than 16 bytes could be read. A 300-byte remnant with a correct
    // header is still refused, being shorter than the smallest page.
    return size >= kSmallestPage && in && std::string_view(header.data(), header.size()) == kMagic;
}

// With a 32-bit int, 3000000000 becomes 2147483647.
int clampToInt(std::int64_t value) {
    return static_cast<int>(
        std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

bool parseInteger(std::string_view text, std::int64_t& out) {
    while (!text.empty() && text.front() == ' ') {
        text.remove_prefix(1);
    }
    while (!text.empty() && text.back() == ' ') {
        text.remove_suffix(1);
    }
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    // The whole text must be one number: " 42 " gives 42, while "42x", "4.5", an empty text and a
    // value beyond 64 bits are all refused.
    return error == std::errc() && end == text.data() + text.size() && !text.empty();
}

// Doubles as a signal: checkContents() compares the answer of schemaProblem() with this text to
// tell a missing table from a wrong one.
constexpr const char* kNoProgressTable = "it has no progress table";

// notNull is a minimum: true demands the constraint in the file, false accepts a column with or
// without it.
struct ColumnShape {
    const char* name;
    const char* type;
    bool primaryKey;
    bool notNull;
};
// Listed in table order, because schemaProblem() compares by position. Must agree with the
// progress table that kMigrations creates.
constexpr std::array<ColumnShape, 2> kProgressColumns = {{
    {"key", "TEXT", true, false},
    {"value", "INTEGER", false, true},
}};

// SQL names and types ignore case, so "integer" matches "INTEGER". The cast to unsigned char is
// needed because tolower is undefined for negative values.
bool sameWord(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

// Compares the progress table with the one this build writes; empty when it matches.
std::string schemaProblem(sqlite3* db, int& rc) {
    sqlite3_stmt* raw = nullptr;
    rc = sqlite3_prepare_v2(db, "PRAGMA table_info(progress)", -1, &raw, nullptr);
    if (rc != SQLITE_OK) {
        return errorText(db);
    }
    std::size_t row = 0;
    bool matches = true;
    // In a table_info row, column 1 is the name, 2 the declared type, 3 the not-null flag and 5
    // the position in the primary key, 0 if it has none.
    while ((rc = sqlite3_step(raw)) == SQLITE_ROW) {
        const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(raw, 1));
        const auto* type = reinterpret_cast<const char*>(sqlite3_column_text(raw, 2));
        // Surplus columns are caught before the index could run past kProgressColumns.
        if (row >= kProgressColumns.size() || name == nullptr || type == nullptr) {
            matches = false;
        } else {
            const ColumnShape& want = kProgressColumns[row];
            matches = matches && sameWord(name, want.name) && sameWord(type, want.type) &&
                      (sqlite3_column_int(raw, 5) != 0) == want.primaryKey &&
                      (!want.notNull || sqlite3_column_int(raw, 3) != 0);
        }
        ++row;
    }
    sqlite3_finalize(raw);
    if (rc != SQLITE_DONE) {
        return errorText(db);
    }
    rc = SQLITE_OK;
    // SQLite reports a missing table as no rows, not as an error.
    if (row == 0) {
        return kNoProgressTable;
    }
    // The count is needed too: a table with only a fitting key column would leave matches true.
    if (!matches || row != kProgressColumns.size()) {
        return "its progress table has other columns";
    }
    return {};
}

}  // namespace

// sqlite3_close_v2 puts off the real close until the last statement is finalized, so one prepared
// elsewhere through database() does not make closing fail.
void SqliteStore::DatabaseCloser::operator()(sqlite3* db) const { sqlite3_close_v2(db); }
void SqliteStore::StatementFinalizer::operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }

SqliteStore::SqliteStore(fs::path file, Log& log, Options options)
    : file_(std::move(file)), log_(log), options_(std::move(options)) {}

std::unique_ptr<SqliteStore> SqliteStore::open(const fs::path& file, Log& log, std::string* error) {
    return open(file, log, error, Options{});
}

std::unique_ptr<SqliteStore> SqliteStore::open(const fs::path& file, Log& log, std::string* error,
                                               const Options& options) {
    std::unique_ptr<SqliteStore> store(new SqliteStore(file, log, options));
    std::string reason;
    // Only this first connect loads the file. On failure the store is destroyed with unsaved_ at
    // 0, so its destructor writes nothing.
    if (!store->connect(true, reason)) {
        if (error != nullptr) {
            *error = "Cannot open the save file " + file.string() + ": " + reason;
        }
        return nullptr;
    }
    return store;
}

SqliteStore::~SqliteStore() {
    // The last chance to write what earlier attempts could not; whatever still remains is lost
    // with the map, so it is logged.
    if (unsaved_ > 0) {
        saveUnsaved();
    }
    if (unsaved_ > 0) {
        log_.line(std::to_string(unsaved_) + " progress values could not be saved to " + file_.string());
    }
    disconnect();
}

int SqliteStore::getInt(std::string_view key, int fallback) {
    // The map's transparent comparison finds a string_view without building a std::string.
    const auto it = entries_.find(key);
    return it == entries_.end() ? fallback : it->second.value;
}

// unsaved_ counts flagged entries, not calls: while the disk refuses, setting one key to 1 and
// then to 2 leaves it at 1. Setting an unchanged value flags nothing but still retries whatever is
// waiting.
void SqliteStore::setInt(std::string_view key, int value) {
    auto it = entries_.find(key);
    if (it == entries_.end()) {
        entries_.emplace(std::string(key), Entry{value, true});
        ++unsaved_;
    } else if (it->second.value != value) {
        it->second.value = value;
        if (!it->second.unsaved) {
            it->second.unsaved = true;
            ++unsaved_;
        }
    }
    if (unsaved_ > 0) {
        saveUnsaved();
    }
}

bool SqliteStore::connect(bool loadValues, std::string& reason) {
    if (file_.empty()) {
        reason = "no path given";
        return false;
    }
    const fs::path folder = file_.parent_path();
    // Noted before anything is created, so that a failure removes just the folders made here.
    const std::vector<fs::path> madeFolders = missingFolders(folder);
    if (!madeFolders.empty()) {
        std::error_code ec;
        fs::create_directories(folder, ec);
        if (ec) {
            // create_directories may have made some of the folders before it failed.
            removeFolders(madeFolders);
            reason = "cannot create the folder " + folder.string() + ": " + ec.message();
            return false;
        }
    }
    // Decides whether cleanup may delete the file: only if nothing stood at the path before, or
    // once the old file has been moved aside.
    bool fileIsOurs = !pathExists(file_);
    for (int attempt = 0;; ++attempt) {
        std::string problem;
        const OpenResult result = openFile(loadValues, problem);
        if (result == OpenResult::kOpen) {
            return true;
        }
        // The connection must be closed before its files are renamed or deleted.
        disconnect();
        // Only the first attempt may move a file aside, so the loop runs at most twice. A file
        // that merely failed to open, for example because it is locked, stays where it is.
        if (result == OpenResult::kDamaged && attempt == 0 && !fileIsOurs) {
            if (!moveAside(problem, reason)) {
                return false;
            }
            fileIsOurs = true;
            continue;
        }
        if (fileIsOurs) {
            removeFiles(file_);
            removeFolders(madeFolders);
        }
        reason = problem;
        return false;
    }
}

SqliteStore::OpenResult SqliteStore::openFile(bool loadValues, std::string& problem) {
    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(file_.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // Taken over before rc is checked: a failed open normally still returns a handle, which holds
    // the error message and has to be closed.
    db_.reset(raw);
    auto fail = [&](int code) {
        problem = errorText(db_.get());
        return isDamage(code) ? OpenResult::kDamaged : OpenResult::kFailed;
    };
    if (rc != SQLITE_OK) {
        return fail(rc);
    }
    // From here on result codes carry extra detail in their upper bits, which is why the helpers
    // mask them.
    sqlite3_extended_result_codes(db_.get(), 1);
    sqlite3_busy_timeout(db_.get(), static_cast<int>(options_.busyWait.count()));
    // SQLite quietly falls back to reading when the file is write-protected. Without this check
    // loading would succeed and each later save would fail.
    if (sqlite3_db_readonly(db_.get(), "main") == 1) {
        problem = "the file is read-only";
        return OpenResult::kFailed;
    }

    if (!looksLikeDatabase(file_)) {
        problem = "it is not a SQLite database";
        return OpenResult::kDamaged;
    }
    std::string answer;
    // Answers "ok" in a single row, or else lists problems, of which queryText() keeps the first.
    // It skips comparing indexes with their tables, which makes it quicker than a full integrity
    // check.
    if ((rc = queryText(db_.get(), "PRAGMA quick_check", answer)) != SQLITE_OK) {
        return fail(rc);
    }
    if (answer != "ok") {
        problem = "it fails the integrity check: " + answer;
        return OpenResult::kDamaged;
    }
    if ((rc = queryText(db_.get(), "PRAGMA user_version", answer)) != SQLITE_OK) {
        return fail(rc);
    }
    const int version = std::atoi(answer.c_str());
    // Treated like damage so that the file is kept under another name; with kFormatVersion 2, a
    // file of format 3 goes aside instead of being written in the older format.
    if (version > kFormatVersion) {
        problem = "it was written by a newer version of the game (format " + answer + ")";
        return OpenResult::kDamaged;
    }
    // Everything up to here only reads: a file moved aside leaves exactly as it was found.
    if (const OpenResult checked = checkContents(version, problem); checked != OpenResult::kOpen) {
        return checked;
    }
    if ((rc = queryText(db_.get(), "PRAGMA journal_mode=WAL", answer)) != SQLITE_OK) {
        return fail(rc);
    }
    if (answer != "wal") {
        log_.line("Save file " + file_.string() + " cannot use a write-ahead log; using journal mode " + answer);
    }
    // In write-ahead mode this syncs the log at each commit, so a committed value survives a power
    // cut; NORMAL could lose the latest commits.
    if ((rc = execute(db_.get(), "PRAGMA synchronous=FULL")) != SQLITE_OK) {
        return fail(rc);
    }
    if (const OpenResult migrated = migrate(version, problem); migrated != OpenResult::kOpen) {
        return migrated;
    }
    // On a reconnect the map holds newer values, which loading would overwrite.
    if (loadValues) {
        if (const OpenResult loaded = loadFromFile(problem); loaded != OpenResult::kOpen) {
            return loaded;
        }
    }
    // Prepared after migrate(), since the upsert needs the progress table to exist. BEGIN
    // IMMEDIATE takes the write lock at once, so a busy file shows up before any row is written.
    const std::array<std::pair<Statement*, const char*>, 4> statements = {{
        {&begin_, "BEGIN IMMEDIATE"},
        {&upsert_, kUpsertSql},
        {&commit_, "COMMIT"},
        {&rollback_, "ROLLBACK"},
    }};
    for (const auto& [statement, sql] : statements) {
        sqlite3_stmt* prepared = nullptr;
        if ((rc = sqlite3_prepare_v3(db_.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &prepared, nullptr)) != SQLITE_OK) {
            return fail(rc);
        }
        // Each member owns its statement right away, so if a later one fails, disconnect()
        // finalizes those already prepared.
        statement->reset(prepared);
    }
    return OpenResult::kOpen;
}

SqliteStore::OpenResult SqliteStore::checkContents(int version, std::string& problem) {
    sqlite3* db = db_.get();
    std::string otherTables;
    int rc =
        queryText(db, "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name <> 'progress'", otherTables);
    if (rc != SQLITE_OK) {
        problem = errorText(db);
        return isDamage(rc) ? OpenResult::kDamaged : OpenResult::kFailed;
    }
    // Without a version, a file holding tables of its own is another program's database.
    if (version <= 0 && otherTables != "0") {
        problem = "it holds tables of another program";
        return OpenResult::kDamaged;
    }
    const std::string mismatch = schemaProblem(db, rc);
    if (rc != SQLITE_OK) {
        problem = errorText(db);
        return isDamage(rc) ? OpenResult::kDamaged : OpenResult::kFailed;
    }
    // Version 0 without a progress table is a new file, and with a matching one an older save;
    // migrate() brings both up to date. A file of version 1 or 2 must already have the table.
    if (mismatch.empty() || (version <= 0 && mismatch == kNoProgressTable)) {
        return OpenResult::kOpen;
    }
    problem = mismatch;
    return OpenResult::kDamaged;
}

SqliteStore::OpenResult SqliteStore::migrate(int fromVersion, std::string& problem) {
    if (fromVersion >= kFormatVersion) {
        return OpenResult::kOpen;
    }
    sqlite3* db = db_.get();
    // All steps and the new version number share one transaction, so an interrupted migration
    // leaves the file at its old version, ready to start over.
    int rc = execute(db, "BEGIN IMMEDIATE");
    // A file of version 1 runs only kMigrations[1]; a negative version is handled as 0.
    for (int step = std::max(fromVersion, 0); rc == SQLITE_OK && step < kFormatVersion; ++step) {
        rc = execute(db, kMigrations[static_cast<std::size_t>(step)]);
    }
    const std::string setVersion = "PRAGMA user_version=" + std::to_string(kFormatVersion);
    if (rc == SQLITE_OK && (rc = execute(db, setVersion.c_str())) == SQLITE_OK &&
        (rc = execute(db, "COMMIT")) == SQLITE_OK) {
        return OpenResult::kOpen;
    }
    // Read before the rollback, which would replace the message. If BEGIN itself failed, the
    // rollback has nothing to undo and its result is ignored.
    problem = errorText(db);
    execute(db, "ROLLBACK");
    return isDamage(rc) ? OpenResult::kDamaged : OpenResult::kFailed;
}

SqliteStore::OpenResult SqliteStore::loadFromFile(std::string& problem) {
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db_.get(), "SELECT key, value FROM progress", -1, &raw, nullptr);
    // Finalizes the statement on each way out; after a failed prepare it simply holds null.
    const Statement select(raw);
    if (rc == SQLITE_OK) {
        while ((rc = sqlite3_step(raw)) == SQLITE_ROW) {
            loadRow(raw);
        }
    }
    // A failed prepare lands here as well, because only a complete read ends in SQLITE_DONE.
    if (rc != SQLITE_DONE) {
        entries_.clear();  // half a file is no save: a damaged one starts fresh
        problem = errorText(db_.get());
        return isDamage(rc) ? OpenResult::kDamaged : OpenResult::kFailed;
    }
    return OpenResult::kOpen;
}

// A value edited by hand reads as the nearest int, or as unset when it is no number at all.
void SqliteStore::loadRow(sqlite3_stmt* row) {
    const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(row, 0));
    // The byte count is asked for after the text, so it measures that same text, and a key with a
    // zero byte inside stays whole.
    const std::string key(keyText != nullptr ? keyText : "", static_cast<std::size_t>(sqlite3_column_bytes(row, 0)));
    std::int64_t value = 0;
    bool readable = true;
    bool whole = true;
    // SQLite lets a column declared INTEGER hold other types, so the type is checked for each row.
    switch (sqlite3_column_type(row, 1)) {
        case SQLITE_INTEGER:
            value = sqlite3_column_int64(row, 1);
            break;
        case SQLITE_FLOAT: {
            const double real = sqlite3_column_double(row, 1);
            readable = std::isfinite(real);
            // Converting a double outside the 64-bit range is undefined, hence the bounds just
            // inside it. 2.5 becomes 2, and 1e30 becomes 9e18 and later the largest int; both
            // leave whole false.
            value = readable ? static_cast<std::int64_t>(std::clamp(real, -9.0e18, 9.0e18)) : 0;
            whole = static_cast<double>(value) == real;
            break;
        }
        case SQLITE_TEXT:
            readable = parseInteger(std::string_view(reinterpret_cast<const char*>(sqlite3_column_text(row, 1)),
                                                     static_cast<std::size_t>(sqlite3_column_bytes(row, 1))),
                                    value);
            break;
        default:
            readable = false;
            break;
    }
    const std::string where = "Saved value of '" + key + "'";
    if (!readable) {
        log_.line(where + " is not a number; the key reads as unset");
        // The key stays out of entries_, so getInt() returns the caller's fallback; the row
        // remains in the file until setInt() stores that key.
        return;
    }
    const int clamped = clampToInt(value);
    if (clamped != value || !whole) {
        // Asked for last, because reading a number as text can convert the column in place.
        const auto* original = reinterpret_cast<const char*>(sqlite3_column_text(row, 1));
        log_.line(where + " (" + (original != nullptr ? original : "") +
                  ") is not a whole number in the integer range; reading it as " + std::to_string(clamped));
    }
    // Marked as saved even when adjusted: the file keeps its original value until setInt() brings
    // a different one.
    entries_.insert_or_assign(key, Entry{clamped, false});
}

// Expects the connection to be closed already, as connect() does. On success nothing is left at
// file_ and the next open creates a new file.
bool SqliteStore::moveAside(const std::string& problem, std::string& reason) {
    const fs::path stamped = withSuffix(file_, ".corrupt-" + utcStamp(options_.clock()));
    fs::path aside = stamped;
    // A second file in the same second gets "-1", the next "-2". The log name is checked too,
    // because a rename may silently replace an existing file.
    for (int counter = 1; pathExists(aside) || pathExists(withSuffix(aside, "-wal")); ++counter) {
        aside = withSuffix(stamped, "-" + std::to_string(counter));
    }
    // The write-ahead log travels with its file: left behind, it would be replayed into the fresh one.
    for (const char* suffix : {"", "-wal", "-shm"}) {
        const fs::path from = withSuffix(file_, suffix);
        // Side files are optional, but the database itself must be moved or the whole attempt
        // fails.
        if (*suffix != '\0' && !pathExists(from)) {
            continue;
        }
        std::error_code ec;
        fs::rename(from, withSuffix(aside, suffix), ec);
        if (ec) {
            reason =
                "it cannot be read (" + problem + ") and moving it to " + aside.string() + " failed: " + ec.message();
            return false;
        }
    }
    log_.line("Save file " + file_.string() + " cannot be read (" + problem + "); moved it to " + aside.string() +
              " and started a fresh save");
    return true;
}

// Statements go before their database. The values in entries_ stay, and a second call does
// nothing.
void SqliteStore::disconnect() {
    rollback_.reset();
    commit_.reset();
    upsert_.reset();
    begin_.reset();
    db_.reset();
}

// An open connection keeps writing to a file that was renamed or deleted, so saves would seem to
// succeed yet be missing at the path. Needs an open db_; a file system layer that cannot answer
// counts as not moved.
bool SqliteStore::fileWasMovedAway() const {
    int moved = 0;
    return sqlite3_file_control(db_.get(), "main", SQLITE_FCNTL_HAS_MOVED, &moved) == SQLITE_OK && moved != 0;
}

void SqliteStore::markAllUnsaved() {
    for (auto& [key, entry] : entries_) {
        entry.unsaved = true;
    }
    unsaved_ = entries_.size();
}

void SqliteStore::saveUnsaved() {
    std::string reason;
    bool connectionBroken = false;
    if (writeUnsaved(reason, connectionBroken)) {
        // failing_ limits the log to one line when trouble starts and one when it ends, however
        // many calls of setInt() fail between.
        if (failing_) {
            failing_ = false;
            log_.line("Saving progress to " + file_.string() + " works again");
        }
        return;
    }
    // Leaves db_ null, which makes the next writeUnsaved() connect again.
    if (connectionBroken) {
        disconnect();
    }
    if (!failing_) {
        failing_ = true;
        log_.line("Could not save progress to " + file_.string() + " (" + reason +
                  "); keeping it in memory and trying again with the next save");
    }
}

bool SqliteStore::writeUnsaved(std::string& reason, bool& connectionBroken) {
    if (db_ != nullptr && fileWasMovedAway()) {
        log_.line("Save file " + file_.string() + " was moved or removed while the game ran; writing it again");
        disconnect();
    }
    if (db_ == nullptr) {
        // The file may be new or another one: it gets every value the game holds.
        if (!connect(false, reason)) {
            return false;
        }
        markAllUnsaved();
    }
    sqlite3* db = db_.get();
    int rc = stepAndReset(begin_.get());
    for (auto it = entries_.begin(); rc == SQLITE_OK && it != entries_.end(); ++it) {
        if (!it->second.unsaved) {
            continue;
        }
        // SQLITE_STATIC makes SQLite use the key's own memory without a copy. That memory belongs
        // to the map node and outlives the step; the bindings are cleared afterwards so no pointer
        // lingers.
        sqlite3_bind_text(upsert_.get(), 1, it->first.data(), static_cast<int>(it->first.size()), SQLITE_STATIC);
        sqlite3_bind_int(upsert_.get(), 2, it->second.value);
        rc = stepAndReset(upsert_.get());
        sqlite3_clear_bindings(upsert_.get());
    }
    if (rc == SQLITE_OK) {
        rc = stepAndReset(commit_.get());
    }
    if (rc != SQLITE_OK) {
        reason = errorText(db);
        // Some errors, such as a full disk, can make SQLite roll back by itself, and a failed
        // BEGIN opens nothing. A rollback is sent only while a transaction is still open.
        if (sqlite3_get_autocommit(db) == 0) {
            stepAndReset(rollback_.get());
        }
        connectionBroken = !keepsConnection(rc);
        return false;
    }
    // Flags are cleared only after the commit succeeded; until then each entry stays due for the
    // next attempt.
    for (auto& [key, entry] : entries_) {
        entry.unsaved = false;
    }
    unsaved_ = 0;
    return true;
}

}  // namespace platform
