#pragma once
// The best runs kept in the save file's own `bests` table, beside the progress table. It joins
// the store as a table of its own: rows are read when the store first attaches it, and each new
// best is written in the store's transaction (with the progress of the same batch) and retried
// with it after a failed write. A row edited by hand into nonsense is skipped with one log line.
#include <set>

#include "platform/services/Log.h"
#include "platform/store/BestTimes.h"
#include "platform/store/StoreTable.h"

struct sqlite3_stmt;

namespace platform {

class SqliteStore;

class SqliteBestTimes final : public BestTimes, public StoreTable {
public:
    // The store and the log must outlive the book; the book adds itself to the store.
    SqliteBestTimes(SqliteStore& store, Log& log);
    ~SqliteBestTimes() override;
    SqliteBestTimes(const SqliteBestTimes&) = delete;
    SqliteBestTimes& operator=(const SqliteBestTimes&) = delete;

    int attach(sqlite3* db, bool loadRows) override;
    void detach() override;
    bool hasUnsaved() const override { return !unsaved_.empty(); }
    int writeUnsaved(sqlite3* db) override;
    void markSaved() override { unsaved_.clear(); }

protected:
    void persist(int level, const BestRun& run) override;

private:
    int load(sqlite3* db);

    SqliteStore& store_;
    Log& log_;
    sqlite3_stmt* upsert_ = nullptr;
    std::set<int> unsaved_;  // levels whose best the file does not hold yet
};

}  // namespace platform
