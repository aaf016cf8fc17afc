/*
 * Gives store tests a root folder and the paths of a save inside it. SetUp names the saves folder
 * but does not create it, so a test that plants files makes it first. A test may change the
 * options before it calls open(), which builds the store from the path, log and options held here.
 * The log outlives the stores, so tests that run several cases clear it between them.
 */
#pragma once
// A save folder of its own for each test, a store opened on it with known options, and the
// helpers the store's tests read files with.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/services/Log.h"
#include "platform/store/SqliteStore.h"
#include "tests/TestFolder.h"
#include "tests/platform/store/RawDatabase.h"

namespace platform {
namespace fs = std::filesystem;
using testing::RawDatabase;

inline std::string readBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void writeBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

inline std::size_t linesStartingWith(const Log& log, std::string_view prefix) {
    // rfind from position 0 can match at the start of the line and nowhere else, which makes this
    // a prefix test.
    return static_cast<std::size_t>(std::count_if(log.lines().begin(), log.lines().end(),
                                                  [&](const std::string& l) { return l.rfind(prefix, 0) == 0; }));
}

inline std::vector<std::string> namesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    // directory_iterator promises no order; sorted names can be compared with a written-out list.
    std::sort(names.begin(), names.end());
    return names;
}

class SqliteStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = testing_support::freshTestFolder("sqlite-store");
        folder = root / "saves";
        file = folder / "progress.db";
        // A fixed stamp for files moved aside, so their names are known.
        options.clock = [] { return std::chrono::system_clock::from_time_t(1709647629); };
        // With no wait, a write that meets another connection's lock fails at once instead of
        // stalling the test.
        options.busyWait = std::chrono::milliseconds(0);
    }
    void TearDown() override { fs::remove_all(root); }

    std::unique_ptr<SqliteStore> open() {
        std::string error;
        auto store = SqliteStore::open(file, log, &error, options);
        EXPECT_NE(store, nullptr) << error;
        return store;
    }

    fs::path root;
    fs::path folder;
    fs::path file;
    Log log;
    SqliteStore::Options options;
    static constexpr const char* kAsideName = "progress.db.corrupt-20240305-140709";
};

}  // namespace platform
