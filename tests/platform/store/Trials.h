#pragma once
// What the crash and power-cut trials share: how many to run and how a file that survived one
// is checked.
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace platform::testing {

// Modest in the test suite; tools/store_trials.sh asks for more through JETSKI_STORE_TRIALS.
inline int trialCount(int modest) {
    const char* asked = std::getenv("JETSKI_STORE_TRIALS");
    return asked != nullptr && std::atoi(asked) > 0 ? std::atoi(asked) : modest;
}

// SQLite's own verdict on the whole file: "ok" or what is wrong.
inline std::string integrityCheck(const std::filesystem::path& file) {
    sqlite3* db = nullptr;
    std::string result = "cannot open";
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW) {
            result = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        }
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return result;
}

}  // namespace platform::testing
