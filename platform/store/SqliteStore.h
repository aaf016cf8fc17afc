#pragma once
// The save file: the game's progress in a SQLite database that survives the process. Every value
// is also held in memory, so reads cost a map lookup and a failed write loses nothing for the
// run; unsaved values are written again with the next write until the disk takes them.
//
// What a finished write means (docs/store.md): setInt has committed to the write-ahead log when
// it returns, without waiting for the disk, so it survives the game crashing; flush() and the
// end of a StoreBatch also sync the disk, so what came before survives a power cut too.
#include <chrono>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/services/Log.h"
#include "platform/store/SaveLock.h"
#include "platform/store/Store.h"
#include "platform/store/StoreTable.h"

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

class SqliteStore final : public Store {
public:
    struct Options {
        // How long a write waits for another connection holding the file's lock before it counts
        // as failed (and is retried with the next write).
        std::chrono::milliseconds busyWait{200};
        // Stamps the names of files set aside or copied before an update.
        std::function<std::chrono::system_clock::time_point()> clock = [] { return std::chrono::system_clock::now(); };
        // Keys that never hold a value below 0: a hand-edited negative one reads as 0.
        std::vector<std::string> nonNegativeKeys;
        // The SQLite file-system layer by name (tests use layers that fail or lose writes); null
        // for the default.
        const char* vfs = nullptr;
        // The log is checkpointed into the file when it holds more pages than this after a write.
        int walCheckpointPages = 256;
    };

    // Why open gave no store.
    enum class OpenFailure { kNone, kInUse, kCannotOpen };

    // Opens or creates the save file, creating its folder as needed, and holds the save's lock
    // until the store is destroyed. A file that cannot be read is moved aside to
    // "<name>.corrupt-<UTC YYYYMMDD-HHMMSS>" (a newer format's to "<name>.newer-version-...") and a
    // fresh one is started; one that is readable in an older or slightly different shape is
    // copied to "<name>.before-update-..." and brought up to date in place. Returns null with one
    // message naming the file or folder in *error when the save is in use by another running copy
    // or cannot be opened; nothing the attempt created is left behind then. A save that can be
    // read but not written (a full disk) opens with its values and keeps trying to write.
    // The log must outlive the store.
    static std::unique_ptr<SqliteStore> open(const std::filesystem::path& file, Log& log, std::string* error);
    static std::unique_ptr<SqliteStore> open(const std::filesystem::path& file, Log& log, std::string* error,
                                             const Options& options, OpenFailure* failure = nullptr);

    ~SqliteStore() override;
    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;

    int getInt(std::string_view key, int fallback = 0) override;
    void setInt(std::string_view key, int value) override;
    void flush() override;
    void beginBatch() override;
    void endBatch() override;

    // A table of our own joins the store's connection and its transactions; it is attached at
    // once (loading its rows) when the file is open. It must outlive the store or be removed.
    void addTable(StoreTable& table);
    void removeTable(StoreTable& table);
    // Writes what the tables hold unsaved, with any unsaved values (at the batch's end if one is open).
    void save();
    // The open connection, for reads by tables of our own; null while the file cannot be reached.
    sqlite3* database() const { return db_.get(); }

    // Values kept in memory that the file does not hold yet because writing them failed.
    std::size_t unsavedCount() const { return unsaved_; }
    // True from a failed write until a write works again; problem() says why.
    bool savingFails() const override { return failing_; }
    const std::string& problem() const { return problem_; }
    const std::filesystem::path& file() const { return file_; }
    // What opening did to files the player may look for (a save set aside, a log copied), in
    // the words of the log, for the window to show.
    const std::vector<std::string>& notesForPlayer() const { return notes_; }

private:
    struct DatabaseCloser {
        void operator()(sqlite3* db) const;
    };
    struct StatementFinalizer {
        void operator()(sqlite3_stmt* statement) const;
    };
    using Database = std::unique_ptr<sqlite3, DatabaseCloser>;
    using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

    struct Entry {
        int value = 0;
        bool unsaved = false;
    };

    SqliteStore(std::filesystem::path file, Log& log, Options options);

    // Opens the file ready for writes, moving a damaged one aside; false with the reason if it
    // cannot. With loadValues the file's contents become the in-memory values.
    enum class OpenResult { kOpen, kDamaged, kNewer, kFailed };
    bool connect(bool loadValues, std::string& reason, int& failedCode);
    OpenResult openFile(bool loadValues, std::string& problem, int& failedCode);
    OpenResult checkFile(int& version, bool& rebuild, std::string& problem, int& failedCode);
    OpenResult bringUpToDate(int fromVersion, bool rebuild, std::string& problem, int& failedCode);
    OpenResult loadFromFile(std::string& problem, int& failedCode);
    bool readWithoutWriting(std::string& problem);
    void loadRow(sqlite3_stmt* row);
    bool moveAside(OpenResult why, const std::string& problem, std::string& reason);
    bool attachTables(bool loadRows, std::string& problem, int& failedCode);
    void disconnect();
    bool fileWasMovedAway() const;
    void markAllUnsaved();
    bool hasUnsaved() const;
    void saveUnsaved();
    bool writeUnsaved(std::string& reason, int& code);
    bool checkpoint();
    void startLog();
    static int onWalCommit(void* self, sqlite3* db, const char* name, int pages);

    std::filesystem::path file_;
    Log& log_;
    Options options_;
    std::map<std::string, Entry, std::less<>> entries_;
    std::vector<StoreTable*> tables_;
    std::size_t unsaved_ = 0;
    bool failing_ = false;
    bool inUse_ = false;  // the last connect found another running copy holding the lock
    std::string problem_;
    std::vector<std::string> notes_;
    int batchDepth_ = 0;
    int walPages_ = 0;
    SaveLock lock_;

    // The statements come after the database so they are finalized before it closes.
    Database db_;
    Statement begin_;
    Statement upsert_;
    Statement commit_;
    Statement rollback_;
    Statement startLog_;
};

}  // namespace platform
