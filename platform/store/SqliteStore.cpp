#include "platform/store/SqliteStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <system_error>
#include <utility>

#include "platform/services/ShownText.h"
#include "platform/store/SaveFiles.h"
#include "platform/store/SqliteMemory.h"
#include "platform/store/StoreFormat.h"

namespace platform {
namespace fs = std::filesystem;
using save_files::present;
using save_files::withSuffix;

namespace {

constexpr const char* kUpsertSql =
    "INSERT INTO progress(key, value) VALUES(?1, ?2) "
    "ON CONFLICT(key) DO UPDATE SET value = excluded.value";

int primaryCode(int rc) { return rc & 0xff; }

bool isDamage(int rc) { return primaryCode(rc) == SQLITE_NOTADB || primaryCode(rc) == SQLITE_CORRUPT; }

// A lock held by another connection or a full disk pass; anything else may mean the file under
// the open connection is gone, so the next attempt opens it afresh.
bool keepsConnection(int rc) {
    const int primary = primaryCode(rc);
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED || primary == SQLITE_FULL;
}

// The file can be read but the disk takes no more: a full disk, or writes failing under it.
bool isWriteFailure(int rc) { return primaryCode(rc) == SQLITE_FULL || primaryCode(rc) == SQLITE_IOERR; }

// SQLite's message, plus the system's for "unable to open" and I/O errors, where it names the real
// cause. A failure the connection did not record itself (a statement that could not be made, a
// table's own code) is told by its code: the connection would say "not an error".
std::string errorText(sqlite3* db, int rc) {
    if (db == nullptr) return "out of memory";
    if (rc != SQLITE_OK && primaryCode(sqlite3_errcode(db)) != primaryCode(rc)) return sqlite3_errstr(rc);
    std::string text = sqlite3_errmsg(db);
    const int primary = primaryCode(sqlite3_errcode(db));
    if (const int systemError = sqlite3_system_errno(db);
        systemError != 0 && (primary == SQLITE_CANTOPEN || primary == SQLITE_IOERR)) {
        text += std::string(" (") + std::strerror(systemError) + ")";
    }
    return text;
}

int execute(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

// Runs a one-row statement and hands back its first column as text.
int queryText(sqlite3* db, const char* sql, std::string& out) {
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    if (rc != SQLITE_OK) return rc;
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

int stepAndReset(sqlite3_stmt* statement) {
    const int rc = sqlite3_step(statement);
    sqlite3_reset(statement);
    return rc == SQLITE_DONE || rc == SQLITE_ROW ? SQLITE_OK : rc;
}

// A copy of the database as it stands, its log included, written before the file is changed.
int copyDatabase(sqlite3* db, const fs::path& to) {
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db, "VACUUM INTO ?1", -1, &raw, nullptr);
    if (rc != SQLITE_OK) return rc;
    sqlite3_bind_text(raw, 1, to.c_str(), -1, SQLITE_TRANSIENT);
    rc = sqlite3_step(raw);
    sqlite3_finalize(raw);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

void removeCreated(const fs::path& file, const std::array<bool, 4>& existedBefore) {
    constexpr std::array<const char*, 4> kSuffixes = {"", "-wal", "-shm", "-journal"};
    std::error_code ignored;
    for (std::size_t i = 0; i < kSuffixes.size(); ++i) {
        if (!existedBefore[i]) fs::remove(withSuffix(file, kSuffixes[i]), ignored);
    }
}

std::array<bool, 4> companionsPresent(const fs::path& file) {
    return {present(file), present(withSuffix(file, "-wal")), present(withSuffix(file, "-shm")),
            present(withSuffix(file, "-journal"))};
}

// "file:" and the path with every byte a URI gives a meaning to escaped.
std::string fileUri(const fs::path& file) {
    const std::string path = fs::absolute(file).string();
    std::string uri = "file:";
    constexpr const char* kHex = "0123456789ABCDEF";
    for (const unsigned char c : path) {
        if (std::isalnum(c) != 0 || c == '/' || c == '.' || c == '-' || c == '_') {
            uri += static_cast<char>(c);
        } else {
            uri += '%';
            uri += kHex[c >> 4];
            uri += kHex[c & 15];
        }
    }
    return uri;
}

int clampToInt(std::int64_t value) {
    return static_cast<int>(
        std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

bool parseInteger(std::string_view text, std::int64_t& out) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return error == std::errc() && end == text.data() + text.size() && !text.empty();
}

}  // namespace

void SqliteStore::DatabaseCloser::operator()(sqlite3* db) const { sqlite3_close_v2(db); }
void SqliteStore::StatementFinalizer::operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }

SqliteStore::SqliteStore(fs::path file, Log& log, Options options)
    : file_(std::move(file)), log_(log), options_(std::move(options)) {}

std::unique_ptr<SqliteStore> SqliteStore::open(const fs::path& file, Log& log, std::string* error) {
    return open(file, log, error, Options{});
}

std::unique_ptr<SqliteStore> SqliteStore::open(const fs::path& given, Log& log, std::string* error,
                                               const Options& options, OpenFailure* failure) {
    if (failure != nullptr) *failure = OpenFailure::kNone;
    // Every path to one file is one save: its log, its lock and any copy go beside the real file.
    const fs::path file = save_files::realPath(given);
    sqlite_memory::install();  // before SQLite's first use; later calls change nothing
    std::unique_ptr<SqliteStore> store(new SqliteStore(file, log, options));
    const std::array<bool, 4> existedBefore = companionsPresent(file);
    const std::vector<fs::path> madeFolders = save_files::missingFolders(file.parent_path());
    std::string reason;
    int code = SQLITE_OK;
    if (store->connect(true, reason, code)) return store;

    const bool inUse = store->inUse_;
    if (!inUse && existedBefore[0] && isWriteFailure(code)) {
        // A full disk: play on with what the file holds, and keep trying to write it.
        std::string readProblem;
        store->disconnect();
        removeCreated(file, existedBefore);  // the log and index files the failed attempt began
        if (store->readWithoutWriting(readProblem)) {
            store->failing_ = true;
            store->problem_ = reason;
            log.line("Could not save progress to " + file.string() + " (" + reason +
                     "); progress cannot be saved right now, the game keeps it in memory and tries again with "
                     "the next save");
            return store;
        }
    }
    if (inUse) {
        store->lock_.release(true);  // what it made: a file another copy holds is left to that copy
    } else if (!file.empty()) {
        store->disconnect();
        removeCreated(file, existedBefore);
        store->lock_.release(true);
        save_files::removeFolders(madeFolders);
    }
    if (error != nullptr) {
        *error = inUse ? "The save file " + shownPath(given) +
                             " is in use by another running copy of the game; close "
                             "that copy first"
                       : "Cannot open the save file " + shownPath(given) + ": " + reason;
    }
    if (failure != nullptr) *failure = inUse ? OpenFailure::kInUse : OpenFailure::kCannotOpen;
    return nullptr;
}

SqliteStore::~SqliteStore() {
    if (hasUnsaved()) saveUnsaved();
    if (db_ != nullptr && walPages_ > 0) checkpoint();
    if (unsaved_ > 0) {
        log_.warning(std::to_string(unsaved_) + " progress values could not be saved to " + file_.string() + " (" +
                     problem_ + ") and are lost with this run");
    }
    disconnect();
    lock_.release();
}

int SqliteStore::getInt(std::string_view key, int fallback) {
    const auto it = entries_.find(key);
    return it == entries_.end() ? fallback : it->second.value;
}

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
    if (batchDepth_ == 0 && unsaved_ > 0) saveUnsaved();
}

void SqliteStore::save() {
    if (batchDepth_ == 0 && hasUnsaved()) saveUnsaved();
}

void SqliteStore::flush() {
    if (batchDepth_ > 0) return;  // the batch flushes when it ends
    if (hasUnsaved()) saveUnsaved();
    if (db_ != nullptr && walPages_ > 1 && checkpoint()) startLog();
}

void SqliteStore::beginBatch() { ++batchDepth_; }

void SqliteStore::endBatch() {
    if (batchDepth_ > 0 && --batchDepth_ == 0) flush();
}

void SqliteStore::addTable(StoreTable& table) {
    tables_.push_back(&table);
    if (db_ != nullptr) {
        if (const int rc = table.attach(db_.get(), true); rc != SQLITE_OK) {
            log_.warning("Could not read a table of the save file " + file_.string() + " (" + errorText(db_.get(), rc) +
                         "); what it holds is kept for this run only");
        }
    }
}

void SqliteStore::removeTable(StoreTable& table) {
    const auto it = std::find(tables_.begin(), tables_.end(), &table);
    if (it == tables_.end()) return;
    if (db_ != nullptr) table.detach();
    tables_.erase(it);
}

bool SqliteStore::connect(bool loadValues, std::string& reason, int& failedCode) {
    failedCode = SQLITE_CANTOPEN;
    inUse_ = false;
    if (file_.empty()) {
        reason = "no path given";
        return false;
    }
    // SQLite's file layer takes paths shorter than 512 bytes; a longer one fails as "unable to open".
    constexpr std::size_t kLongestSqlitePath = 511;
    if (file_.native().size() > kLongestSqlitePath) {
        reason = "its full path is " + std::to_string(file_.native().size()) + " bytes long, and SQLite opens up to " +
                 std::to_string(kLongestSqlitePath);
        return false;
    }
    if (const std::string notAFile = save_files::notARegularFile(file_); !notAFile.empty()) {
        reason = notAFile;  // SQLite is not let near a pipe or a device: it would block or leave files
        return false;
    }
    const fs::path folder = file_.parent_path();
    const std::vector<fs::path> madeFolders = save_files::missingFolders(folder);
    if (!madeFolders.empty()) {
        std::error_code ec;
        fs::create_directories(folder, ec);
        if (ec) {
            save_files::removeFolders(madeFolders);
            reason = "cannot create the folder " + shownPath(folder) + ": " + ec.message();
            return false;
        }
    }
    // True with the reason when a lock was not had: another copy holds it, or it could not be
    // made (the folder's own write problem named first, when it has one).
    const auto lockRefused = [&](SaveLock::Result result, const std::string& failure) {
        if (result == SaveLock::Result::kHeld) return false;
        if (result == SaveLock::Result::kInUse) {
            inUse_ = true;
            reason = "it is in use by another running copy of the game";
            return true;
        }
        const std::string problem = save_files::writeProblem(file_);
        reason = !problem.empty() ? problem : failure;
        return true;
    };
    // A lock file removed under the running game is taken again, so a later copy still finds it.
    if (!lock_.held() || !present(SaveLock::lockFileOf(file_))) {
        std::string why;
        const SaveLock::Result result = lock_.acquire(file_, &why);
        if (lockRefused(result,
                        "cannot create the lock file " + SaveLock::lockFileOf(file_).string() + " beside it: " + why))
            return false;
    }
    const fs::path wal = withSuffix(file_, "-wal");
    if (!present(file_) && present(wal)) {
        // SQLite would remove a log without its database; it may be all that is left of a save.
        const fs::path aside = save_files::freeName(wal, ".without-database-", options_.clock());
        std::string why;
        if (save_files::copyFile(wal, aside, why)) {
            const std::string said =
                "Found the log " + wal.string() + " without its save file; copied it to " + aside.string();
            log_.warning(said);
            notes_.push_back(said);
        } else {
            reason = "found the log " + wal.string() + " without its save file and could not copy it to " +
                     aside.string() + " (" + why + "); move it away or start with another save file";
            return false;
        }
    }
    bool fileIsOurs = !present(file_);
    for (int attempt = 0;; ++attempt) {
        // The file itself is locked before SQLite opens it (made empty first when new), so no
        // other path to it gets in, and again after it was moved aside.
        std::string why;
        const SaveLock::Result held = lock_.holdSaveFile(&why);
        if (lockRefused(held, "cannot open or make the file: " + why)) return false;
        std::string problem;
        const OpenResult result = openFile(loadValues, problem, failedCode);
        if (result == OpenResult::kOpen) return true;
        disconnect();
        if (result != OpenResult::kFailed && attempt == 0 && !fileIsOurs) {
            if (!moveAside(result, problem, reason)) return false;
            entries_.clear();
            fileIsOurs = true;
            continue;
        }
        if (fileIsOurs) removeCreated(file_, {false, false, false, false});
        if (const std::string writeProblem = save_files::writeProblem(file_); !writeProblem.empty()) {
            problem = writeProblem;
        }
        reason = problem;
        return false;
    }
}

SqliteStore::OpenResult SqliteStore::openFile(bool loadValues, std::string& problem, int& failedCode) {
    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(file_.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, options_.vfs);
    db_.reset(raw);
    auto fail = [&](int code) {
        problem = errorText(db_.get(), code);
        failedCode = code;
        return isDamage(code) ? OpenResult::kDamaged : OpenResult::kFailed;
    };
    if (rc != SQLITE_OK) return fail(rc);
    sqlite3_extended_result_codes(db_.get(), 1);
    sqlite3_busy_timeout(db_.get(), static_cast<int>(options_.busyWait.count()));
    if (sqlite3_db_readonly(db_.get(), "main") == 1) {
        failedCode = SQLITE_READONLY;
        problem = "the file is read-only";
        return OpenResult::kFailed;
    }
    int version = 0;
    bool rebuild = false;
    if (const OpenResult checked = checkFile(version, rebuild, problem, failedCode); checked != OpenResult::kOpen) {
        return checked;
    }
    // Everything up to here only reads: a file moved aside leaves exactly as it was found.
    if (loadValues) {
        if (const OpenResult loaded = loadFromFile(problem, failedCode); loaded != OpenResult::kOpen) return loaded;
    }
    if (const OpenResult updated = bringUpToDate(version, rebuild, problem, failedCode); updated != OpenResult::kOpen) {
        return updated;
    }
    const std::string setVersion = "PRAGMA user_version=" + std::to_string(store_format::currentVersion());
    const std::array<std::pair<Statement*, const char*>, 5> statements = {{
        {&begin_, "BEGIN IMMEDIATE"},
        {&upsert_, kUpsertSql},
        {&commit_, "COMMIT"},
        {&rollback_, "ROLLBACK"},
        {&startLog_, setVersion.c_str()},
    }};
    for (const auto& [statement, sql] : statements) {
        sqlite3_stmt* prepared = nullptr;
        if ((rc = sqlite3_prepare_v3(db_.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &prepared, nullptr)) != SQLITE_OK) {
            return fail(rc);
        }
        statement->reset(prepared);
    }
    if (!attachTables(loadValues, problem, failedCode)) return OpenResult::kFailed;
    return OpenResult::kOpen;
}

SqliteStore::OpenResult SqliteStore::checkFile(int& version, bool& rebuild, std::string& problem, int& failedCode) {
    sqlite3* db = db_.get();
    auto fail = [&](int code) {
        problem = errorText(db, code);
        failedCode = code;
        return isDamage(code) ? OpenResult::kDamaged : OpenResult::kFailed;
    };
    if (!save_files::looksLikeDatabase(file_)) {
        problem = "it is not a SQLite database";
        return OpenResult::kDamaged;
    }
    std::string answer;
    int rc = SQLITE_OK;
    if ((rc = queryText(db, "PRAGMA quick_check", answer)) != SQLITE_OK) return fail(rc);
    if (answer != "ok") {
        problem = "it fails the integrity check: " + answer;
        return OpenResult::kDamaged;
    }
    if ((rc = queryText(db, "PRAGMA user_version", answer)) != SQLITE_OK) return fail(rc);
    version = std::atoi(answer.c_str());
    if (version > store_format::currentVersion()) {
        problem = "written by a newer version of the game (format " + answer + ", this one reads up to " +
                  std::to_string(store_format::currentVersion()) + ")";
        return OpenResult::kNewer;
    }
    std::string otherTables;
    if ((rc = queryText(db, "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name <> 'progress'",
                        otherTables)) != SQLITE_OK) {
        return fail(rc);
    }
    // Without a version, a file holding tables of its own is another program's database.
    if (version <= 0 && otherTables != "0") {
        problem = "it holds tables of another program";
        return OpenResult::kDamaged;
    }
    const store_format::ProgressShape shape = store_format::progressShape(db, rc);
    if (rc != SQLITE_OK) return fail(rc);
    switch (shape) {
        case store_format::ProgressShape::kCurrent:
            return OpenResult::kOpen;
        case store_format::ProgressShape::kReadable:
            rebuild = true;
            return OpenResult::kOpen;
        case store_format::ProgressShape::kMissing:
            if (version <= 0) return OpenResult::kOpen;
            problem = "it has no progress table";
            return OpenResult::kDamaged;
        case store_format::ProgressShape::kUnreadable:
            break;
    }
    problem = "its progress table has no key and value columns";
    return OpenResult::kDamaged;
}

SqliteStore::OpenResult SqliteStore::bringUpToDate(int fromVersion, bool rebuild, std::string& problem,
                                                   int& failedCode) {
    sqlite3* db = db_.get();
    auto fail = [&](int code) {
        problem = errorText(db, code);
        failedCode = code;
        return isDamage(code) ? OpenResult::kDamaged : OpenResult::kFailed;
    };
    const int current = store_format::currentVersion();
    // The steps still to run, and any earlier one whose table the file lacks whatever its
    // version says (a table dropped by hand, a file put together by another tool).
    const auto steps = store_format::migrationSteps();
    std::vector<std::size_t> toRun;
    int rc = SQLITE_OK;
    for (std::size_t step = 0; step < steps.size(); ++step) {
        const bool due = static_cast<int>(step) >= fromVersion;
        const char* table = steps[step].createsTable;
        if (due || (table != nullptr && !store_format::hasTable(db, table, rc))) toRun.push_back(step);
        if (rc != SQLITE_OK) return fail(rc);
    }
    const bool changes = rebuild || !toRun.empty() || fromVersion != current;
    std::string tables;
    if ((rc = queryText(db, "SELECT count(*) FROM sqlite_master WHERE type = 'table'", tables)) != SQLITE_OK) {
        return fail(rc);
    }
    // A save with anything in it is copied before anything in it changes; a new file has no tables.
    if (changes && tables != "0") {
        const fs::path copy = save_files::freeName(file_, ".before-update-", options_.clock());
        if ((rc = copyDatabase(db, copy)) != SQLITE_OK) {
            std::error_code ignored;
            fs::remove(copy, ignored);
            return fail(rc);
        }
        log_.line("Save file " + file_.string() + " is in an older or different shape; copied it to " + copy.string() +
                  " and brought it up to date");
    }
    std::string answer;
    rc = queryText(db, "PRAGMA journal_mode=WAL", answer);
    if (rc != SQLITE_OK) return fail(rc);
    if (answer != "wal") {
        log_.line("Save file " + file_.string() + " cannot use a write-ahead log; using journal mode " + answer);
    }
    // Commits go to the log without waiting for the disk; the store checkpoints the log itself
    // (flush), so no commit on a game frame ever runs a checkpoint and its syncs.
    if ((rc = execute(db, "PRAGMA synchronous=NORMAL")) != SQLITE_OK) return fail(rc);
    sqlite3_wal_hook(db, &SqliteStore::onWalCommit, this);
    walPages_ = 2;  // more than the one page startLog leaves: a log left by a crash is checkpointed at the first flush
    if (!changes) return OpenResult::kOpen;

    // Every step, the rebuild and the new version commit together or not at all.
    rc = execute(db, "BEGIN IMMEDIATE");
    for (auto step = toRun.begin(); rc == SQLITE_OK && step != toRun.end(); ++step) {
        rc = execute(db, steps[*step].sql);
    }
    if (rc == SQLITE_OK && rebuild) rc = store_format::rebuildProgress(db);
    const std::string setVersion = "PRAGMA user_version=" + std::to_string(current);
    if (rc == SQLITE_OK && (rc = execute(db, setVersion.c_str())) == SQLITE_OK &&
        (rc = execute(db, "COMMIT")) == SQLITE_OK) {
        return OpenResult::kOpen;
    }
    const OpenResult result = fail(rc);
    execute(db, "ROLLBACK");
    return result;
}

SqliteStore::OpenResult SqliteStore::loadFromFile(std::string& problem, int& failedCode) {
    int rc = SQLITE_OK;
    if (store_format::progressShape(db_.get(), rc) == store_format::ProgressShape::kMissing) return OpenResult::kOpen;
    sqlite3_stmt* raw = nullptr;
    rc = sqlite3_prepare_v2(db_.get(), "SELECT key, value FROM progress", -1, &raw, nullptr);
    const Statement select(raw);
    if (rc == SQLITE_OK) {
        while ((rc = sqlite3_step(raw)) == SQLITE_ROW) loadRow(raw);
    }
    if (rc != SQLITE_DONE) {
        entries_.clear();  // half a file is no save: a damaged one starts fresh
        problem = errorText(db_.get(), rc);
        failedCode = rc;
        return isDamage(rc) ? OpenResult::kDamaged : OpenResult::kFailed;
    }
    return OpenResult::kOpen;
}

// Reads the values of a file that cannot be written (a full disk): exclusive locking keeps the
// log's index in memory, so not even the index file has to be made.
bool SqliteStore::readWithoutWriting(std::string& problem) {
    disconnect();
    entries_.clear();
    // Without a log the file alone holds the save, and nothing needs to be made to read it. A log
    // left by a crash is read into memory (exclusive locking needs no index file).
    const bool withLog = present(withSuffix(file_, "-wal"));
    const std::string name = withLog ? file_.string() : fileUri(file_) + "?immutable=1";
    const int flags = (withLog ? SQLITE_OPEN_READWRITE : SQLITE_OPEN_READONLY) | SQLITE_OPEN_URI;
    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(name.c_str(), &raw, flags, options_.vfs);
    db_.reset(raw);
    int version = 0;
    bool rebuild = false;
    int code = SQLITE_OK;
    const bool read = rc == SQLITE_OK && execute(db_.get(), "PRAGMA locking_mode=EXCLUSIVE") == SQLITE_OK &&
                      checkFile(version, rebuild, problem, code) == OpenResult::kOpen &&
                      loadFromFile(problem, code) == OpenResult::kOpen;
    if (!read) entries_.clear();
    disconnect();
    return read;
}

// A value edited by hand reads as the nearest int, or as unset when it is no number at all.
void SqliteStore::loadRow(sqlite3_stmt* row) {
    const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(row, 0));
    const std::string key(keyText != nullptr ? keyText : "", static_cast<std::size_t>(sqlite3_column_bytes(row, 0)));
    const std::string where = "Saved value of '" + key + "'";
    std::int64_t value = 0;
    bool readable = true;
    bool whole = true;
    switch (sqlite3_column_type(row, 1)) {
        case SQLITE_INTEGER:
            value = sqlite3_column_int64(row, 1);
            break;
        case SQLITE_FLOAT: {
            const double real = sqlite3_column_double(row, 1);
            readable = std::isfinite(real);
            value = readable ? static_cast<std::int64_t>(std::clamp(real, -9.0e18, 9.0e18)) : 0;
            whole = static_cast<double>(value) == real;
            break;
        }
        case SQLITE_TEXT:
            readable = parseInteger(std::string_view(reinterpret_cast<const char*>(sqlite3_column_text(row, 1)),
                                                     static_cast<std::size_t>(sqlite3_column_bytes(row, 1))),
                                    value);
            break;
        case SQLITE_NULL:
            log_.line(where + " is empty (NULL); skipping it");
            return;
        default:
            readable = false;
            break;
    }
    if (!readable) {
        log_.line(where + " is not a number; the key reads as unset");
        return;
    }
    int clamped = clampToInt(value);
    if (clamped != value || !whole) {
        const auto* original = reinterpret_cast<const char*>(sqlite3_column_text(row, 1));
        log_.line(where + " (" + (original != nullptr ? original : "") +
                  ") is not a whole number in the integer range; reading it as " + std::to_string(clamped));
    }
    const auto& floors = options_.nonNegativeKeys;
    if (clamped < 0 && std::find(floors.begin(), floors.end(), key) != floors.end()) {
        log_.line(where + " (" + std::to_string(clamped) + ") is below 0; reading it as 0");
        clamped = 0;
    }
    entries_.insert_or_assign(key, Entry{clamped, false});
}

bool SqliteStore::moveAside(OpenResult why, const std::string& problem, std::string& reason) {
    const bool newer = why == OpenResult::kNewer;
    const fs::path aside = save_files::freeName(file_, newer ? ".newer-version-" : ".corrupt-", options_.clock());
    std::string error;
    if (!save_files::moveWithCompanions(file_, aside, error)) {
        reason = "it cannot be read (" + problem + ") and moving it to " + aside.string() + " failed: " + error;
        return false;
    }
    const std::string said = newer ? "Save file " + file_.string() + " was " + problem + "; moved it to " +
                                         aside.string() +
                                         " and started a fresh save. Update the game to play on with that save"
                                   : "Save file " + file_.string() + " cannot be read (" + problem + "); moved it to " +
                                         aside.string() + " and started a fresh save";
    log_.warning(said);
    notes_.push_back(said);
    return true;
}

bool SqliteStore::attachTables(bool loadRows, std::string& problem, int& failedCode) {
    for (StoreTable* table : tables_) {
        if (const int rc = table->attach(db_.get(), loadRows); rc != SQLITE_OK) {
            problem = errorText(db_.get(), rc);
            failedCode = rc;
            return false;
        }
    }
    return true;
}

void SqliteStore::disconnect() {
    if (db_ != nullptr) {
        for (StoreTable* table : tables_) table->detach();
    }
    startLog_.reset();
    rollback_.reset();
    commit_.reset();
    upsert_.reset();
    begin_.reset();
    db_.reset();
}

bool SqliteStore::fileWasMovedAway() const {
    int moved = 0;
    return sqlite3_file_control(db_.get(), "main", SQLITE_FCNTL_HAS_MOVED, &moved) == SQLITE_OK && moved != 0;
}

void SqliteStore::markAllUnsaved() {
    for (auto& [key, entry] : entries_) entry.unsaved = true;
    unsaved_ = entries_.size();
}

bool SqliteStore::hasUnsaved() const {
    return unsaved_ > 0 ||
           std::any_of(tables_.begin(), tables_.end(), [](const StoreTable* t) { return t->hasUnsaved(); });
}

void SqliteStore::saveUnsaved() {
    std::string reason;
    int code = SQLITE_OK;
    bool saved = writeUnsaved(reason, code);
    if (!saved && primaryCode(code) == SQLITE_FULL && db_ != nullptr) {
        // The log may be what fills the disk: fold it into the file, truncate it, try once more.
        checkpoint();
        saved = writeUnsaved(reason, code);
    }
    if (saved) {
        if (failing_) {
            failing_ = false;
            problem_.clear();
            log_.warning("Saving progress to " + file_.string() + " works again");
        }
        if (walPages_ > options_.walCheckpointPages && checkpoint()) startLog();
        return;
    }
    if (!failing_) {
        failing_ = true;
        problem_ = reason;
        log_.warning("Could not save progress to " + file_.string() + " (" + reason +
                     "); progress cannot be saved right now, the game keeps it in memory and tries again with the "
                     "next save");
    }
}

bool SqliteStore::writeUnsaved(std::string& reason, int& code) {
    if (db_ != nullptr && fileWasMovedAway()) {
        log_.warning("Save file " + file_.string() + " was moved or removed while the game ran; writing it again");
        disconnect();
    }
    if (db_ == nullptr) {
        // The file may be new or another one: it gets every value the game holds.
        if (!connect(false, reason, code)) return false;
        markAllUnsaved();
    }
    sqlite3* db = db_.get();
    int rc = stepAndReset(begin_.get());
    for (auto it = entries_.begin(); rc == SQLITE_OK && it != entries_.end(); ++it) {
        if (!it->second.unsaved) continue;
        sqlite3_bind_text(upsert_.get(), 1, it->first.data(), static_cast<int>(it->first.size()), SQLITE_STATIC);
        sqlite3_bind_int(upsert_.get(), 2, it->second.value);
        rc = stepAndReset(upsert_.get());
        sqlite3_clear_bindings(upsert_.get());
    }
    for (auto it = tables_.begin(); rc == SQLITE_OK && it != tables_.end(); ++it) {
        if ((*it)->hasUnsaved()) rc = (*it)->writeUnsaved(db);
    }
    if (rc == SQLITE_OK) rc = stepAndReset(commit_.get());
    if (rc != SQLITE_OK) {
        reason = errorText(db, rc);
        code = rc;
        if (sqlite3_get_autocommit(db) == 0) stepAndReset(rollback_.get());
        if (!keepsConnection(rc)) disconnect();
        return false;
    }
    for (auto& [key, entry] : entries_) entry.unsaved = false;
    unsaved_ = 0;
    for (StoreTable* table : tables_) table->markSaved();
    return true;
}

// Syncs the log, copies it into the file, syncs the file and truncates the log to nothing.
bool SqliteStore::checkpoint() {
    if (sqlite3_wal_checkpoint_v2(db_.get(), "main", SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr) != SQLITE_OK) {
        return false;
    }
    walPages_ = 0;
    return true;
}

// The first commit into an empty log syncs the log's new header. Setting the format version
// again (a write of the file's first page, even with the same number) right after a checkpoint
// pays that sync here, at a moment that may wait, not on the next coin.
void SqliteStore::startLog() {
    if (db_ == nullptr) return;
    int rc = stepAndReset(begin_.get());
    if (rc == SQLITE_OK) rc = stepAndReset(startLog_.get());
    if (rc == SQLITE_OK) rc = stepAndReset(commit_.get());
    if (rc != SQLITE_OK && sqlite3_get_autocommit(db_.get()) == 0) stepAndReset(rollback_.get());
}

int SqliteStore::onWalCommit(void* self, sqlite3*, const char*, int pages) {
    static_cast<SqliteStore*>(self)->walPages_ = pages;
    return SQLITE_OK;
}

}  // namespace platform
