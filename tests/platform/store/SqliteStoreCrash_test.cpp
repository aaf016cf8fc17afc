#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <random>
#include <string>

#include "platform/services/Log.h"
#include "platform/store/SqliteStore.h"
#include "tests/platform/store/Trials.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// Each writer overwrites the same few keys, so a kill can land in a first write or an update.
constexpr int kSlots = 16;
constexpr int kModestTrials = 250;
constexpr int kMostReportsBeforeKill = 40;

std::string slotKey(int trial, int slot) { return "t" + std::to_string(trial) + "-s" + std::to_string(slot); }

// The child: writes iteration i under slot i % kSlots and reports i once setInt has returned.
[[noreturn]] void runWriter(const fs::path& file, int trial, int reportFd) {
    Log log;
    auto store = SqliteStore::open(file, log, nullptr);
    if (store == nullptr) {
        _exit(2);
    }
    for (std::int32_t i = 0; i < 1000000; ++i) {
        store->setInt(slotKey(trial, i % kSlots), i);
        if (write(reportFd, &i, sizeof i) != static_cast<ssize_t>(sizeof i)) {
            _exit(3);
        }
    }
    _exit(0);
}

bool readReport(int fd, std::int32_t& report) {
    for (;;) {
        const ssize_t got = read(fd, &report, sizeof report);
        if (got == static_cast<ssize_t>(sizeof report)) {
            return true;
        }
        if (got < 0 && errno == EINTR) {
            continue;
        }
        return false;  // end of the pipe: a report is written whole or not at all
    }
}

TEST(SqliteStoreCrashTest, EveryReportedWriteSurvivesAKillAtAnyMoment) {
    // Memory-backed when the machine has it: the test is about atomic commits, not disk speed.
    const fs::path base = fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::path(::testing::TempDir());
    const fs::path folder = base / ("sqlite-store-crash-" + std::to_string(getpid()));
    fs::remove_all(folder);
    const fs::path file = folder / "progress.db";

    std::mt19937 random(20240305);
    std::uniform_int_distribution<int> reportsBeforeKill(0, kMostReportsBeforeKill);
    // Per trial, the last value reported for each slot and the last iteration reported.
    std::map<int, std::map<int, std::int32_t>> reported;
    std::map<int, std::int32_t> lastReport;

    const int trials = testing::trialCount(kModestTrials);
    long finished = 0;
    int lost = 0;
    int corrupt = 0;
    for (int trial = 0; trial < trials; ++trial) {
        SCOPED_TRACE("trial " + std::to_string(trial));
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            runWriter(file, trial, fds[1]);
        }
        close(fds[1]);

        const int killAfter = reportsBeforeKill(random);
        std::int32_t report = 0;
        lastReport[trial] = -1;
        auto record = [&] {
            reported[trial][report % kSlots] = report;
            lastReport[trial] = report;
        };
        for (int reports = 0; reports < killAfter && readReport(fds[0], report); ++reports) {
            record();
            ++finished;
        }
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        // Reports already in the pipe when the kill landed count as well.
        while (readReport(fds[0], report)) {
            record();
            ++finished;
        }
        close(fds[0]);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the writer ended by itself with status " << status;

        Log log;
        std::string error;
        auto store = SqliteStore::open(file, log, &error);
        ASSERT_NE(store, nullptr) << error;
        EXPECT_TRUE(log.lines().empty()) << log.lines().front();
        for (const auto& [pastTrial, slots] : reported) {
            // The one write after the last report may or may not have committed.
            const std::int32_t unreported = lastReport[pastTrial] + 1;
            for (int slot = 0; slot < kSlots; ++slot) {
                const auto it = slots.find(slot);
                const int value = store->getInt(slotKey(pastTrial, slot), -1);
                const bool asReported = value == (it == slots.end() ? -1 : it->second);
                const bool unreportedWrite = value == unreported && unreported % kSlots == slot;
                if (!asReported && !unreportedWrite) {
                    ++lost;
                    ADD_FAILURE() << slotKey(pastTrial, slot) << " reads " << value << ", last reported "
                                  << (it == slots.end() ? -1 : it->second);
                }
            }
        }
        store.reset();
        if (testing::integrityCheck(file) != "ok") ++corrupt;
    }
    std::printf("kill -9: trials %d, writes finished %ld, lost %d, corrupt %d\n", trials, finished, lost, corrupt);
    EXPECT_EQ(lost, 0);
    EXPECT_EQ(corrupt, 0);
    fs::remove_all(folder);
}

}  // namespace
}  // namespace platform
