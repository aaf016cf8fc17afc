#pragma once
// The best runs kept in the save file's own `bests` table, beside the progress table. All rows
// are read when the book opens; each new best is written at once in its own transaction. A row
// edited by hand into nonsense is skipped with one log line, never trusted.
#include <memory>

#include "game/platform/services/Log.h"
#include "game/platform/store/BestTimes.h"

namespace platform {

class SqliteStore;

class SqliteBestTimes final : public BestTimes {
public:
    // The store and the log must outlive the book.
    SqliteBestTimes(SqliteStore& store, Log& log);

protected:
    void persist(int level, const BestRun& run) override;

private:
    void load();

    SqliteStore& store_;
    Log& log_;
};

}  // namespace platform
