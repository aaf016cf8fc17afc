#pragma once
// The save file: the game's progress in a SQLite database that survives the process. Every value
// is also held in memory, so reads cost a map lookup and a failed write loses nothing for the
// run; unsaved values are written again with the next setInt until the disk takes them.
#include <chrono>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "game/platform/engine/Log.h"
#include "game/platform/engine/Store.h"

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

class SqliteStore final : public Store {
public:
    // The format this build writes into PRAGMA user_version. Older files are migrated step by step.
    static constexpr int kFormatVersion = 2;

    struct Options {
        // How long a write waits for another process holding the file's lock before it counts
        // as failed (and is retried with the next setInt).
        std::chrono::milliseconds busyWait{200};
        // Stamps the name a damaged file is moved aside to.
        std::function<std::chrono::system_clock::time_point()> clock = [] { return std::chrono::system_clock::now(); };
    };

    // Opens or creates the save file, creating its folder as needed. A file that is not a readable
    // save is moved aside to "<name>.corrupt-<UTC YYYYMMDD-HHMMSS>" and a fresh one is started.
    // Returns null when the file cannot be opened or written, with one message naming the path in
    // *error; nothing it created is left behind then. The log must outlive the store.
    static std::unique_ptr<SqliteStore> open(const std::filesystem::path& file, Log& log, std::string* error);
    static std::unique_ptr<SqliteStore> open(const std::filesystem::path& file, Log& log, std::string* error,
                                             const Options& options);

    ~SqliteStore() override;
    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;

    int getInt(std::string_view key, int fallback = 0) override;
    void setInt(std::string_view key, int value) override;

    // Values kept in memory that the file does not hold yet because writing them failed.
    std::size_t unsavedCount() const { return unsaved_; }
    const std::filesystem::path& file() const { return file_; }
    // The open connection, for tables of our own beside progress (null while the file is not
    // open); it changes when the file is opened afresh, so do not keep it.
    sqlite3* database() const { return db_.get(); }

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
    bool connect(bool loadValues, std::string& reason);
    enum class OpenResult { kOpen, kDamaged, kFailed };
    OpenResult openFile(bool loadValues, std::string& problem);
    OpenResult checkContents(int version, std::string& problem);
    OpenResult migrate(int fromVersion, std::string& problem);
    OpenResult loadFromFile(std::string& problem);
    void loadRow(sqlite3_stmt* row);
    bool moveAside(const std::string& problem, std::string& reason);
    void disconnect();
    bool fileWasMovedAway() const;
    void markAllUnsaved();
    void saveUnsaved();
    bool writeUnsaved(std::string& reason, bool& connectionBroken);

    std::filesystem::path file_;
    Log& log_;
    Options options_;
    std::map<std::string, Entry, std::less<>> entries_;
    std::size_t unsaved_ = 0;
    bool failing_ = false;

    // The statements come after the database so they are finalized before it closes.
    Database db_;
    Statement begin_;
    Statement upsert_;
    Statement commit_;
    Statement rollback_;
};

}  // namespace platform
