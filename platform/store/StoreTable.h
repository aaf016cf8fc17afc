#pragma once
// A table of our own beside "progress" in the save file (personal bests, for example). The table
// is created by a step of the format's migration list (StoreFormat.cpp); at run time the store
// hands it each connection it opens and writes its unsaved rows inside the store's own
// transaction, so they commit together with the progress values of the same batch and are
// retried with them after a failed write.
struct sqlite3;

namespace platform {

class StoreTable {
public:
    virtual ~StoreTable() = default;
    // A connection to the save is open: prepare statements. With `loadRows` (the store's first
    // open) read the rows into memory; without (the file was lost or the disk was full, so it may
    // be a fresh file) count every row held in memory as unsaved. Returns an SQLite result code;
    // anything but SQLITE_OK counts as a failed open or write.
    virtual int attach(sqlite3* db, bool loadRows) = 0;
    // The connection closes: finalize every statement prepared on it.
    virtual void detach() = 0;
    // Rows changed in memory that the file does not hold yet.
    virtual bool hasUnsaved() const = 0;
    // Writes every unsaved row, inside the store's open transaction. On an error the store rolls
    // the transaction back and asks again with its next write.
    virtual int writeUnsaved(sqlite3* db) = 0;
    // The transaction holding those rows committed.
    virtual void markSaved() = 0;
};

}  // namespace platform
