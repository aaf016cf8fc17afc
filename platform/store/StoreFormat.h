#pragma once
// The save file's format: the steps that carry an older file forward, and the shape of the
// progress table this build writes.
#include <span>
#include <string>

struct sqlite3;

namespace platform::store_format {

// The format this build writes into PRAGMA user_version: the number of migration steps.
int currentVersion();

// migrationSteps()[v] turns a file of version v into version v + 1 (SQL, possibly several
// statements). Version 0 is a file without our table (new, or older than the version pragma).
// A step that creates a table names it, so a file that says it is newer than the step but lacks
// the table gets the step again.
struct MigrationStep {
    const char* createsTable;  // or nullptr
    const char* sql;
};
std::span<const MigrationStep> migrationSteps();

// True when the file has a table of that name.
bool hasTable(sqlite3* db, const char* name, int& rc);

enum class ProgressShape {
    kMissing,     // no progress table
    kCurrent,     // exactly the table this build creates
    kReadable,    // a key and a value column among others, other types or constraints: rebuilt
    kUnreadable,  // no key or no value column
};

// Looks at the progress table only; rc receives SQLite's result code.
ProgressShape progressShape(sqlite3* db, int& rc);

// Rebuilds the progress table in today's shape, keeping every row that has a key and a value
// (a NULL value is dropped); the caller holds the transaction. No other table is touched.
int rebuildProgress(sqlite3* db);

}  // namespace platform::store_format
