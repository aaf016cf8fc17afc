// Runs real jetski processes against one save file through every kind of path that reaches it,
// and many at once on a new save: a race's payout is never lost to a second copy.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "game/progress/Keys.h"
#include "game/race/LevelComplete.h"
#include "game/race/star.h"
#include "platform/services/Log.h"
#include "platform/store/SqliteStore.h"
#include "tests/TestFolder.h"
#include "tests/platform/store/Trials.h"

namespace {

namespace fs = std::filesystem;

std::string slurp(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A sorted set, because a directory is listed in no particular order and two listings must compare
// equal when nothing changed.
std::set<std::string> namesIn(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
    return names;
}

// A started child process and the files that take its standard output and error. The paths are
// settled before the fork, so parent and child agree on them.
struct Copy {
    pid_t pid = -1;
    fs::path out;
    fs::path err;
};

// What a child left behind once it ended; a status of -1 means it did not exit by itself, for
// example because a signal ended it.
struct Finished {
    int status = -1;
    std::string out;
    std::string err;
};

// Forks one `jetski --headless --level 1 --autoplay --save <save>` per save; every child waits
// on `gate` until the parent closes it, so they all start at the same moment.
std::vector<Copy> startTogether(const std::vector<fs::path>& saves, const fs::path& folder) {
    int gate[2];
    EXPECT_EQ(::pipe(gate), 0);
    std::vector<Copy> copies;
    for (std::size_t i = 0; i < saves.size(); ++i) {
        Copy copy{-1, folder / ("out" + std::to_string(i)), folder / ("err" + std::to_string(i))};
        copy.pid = ::fork();
        // The child first closes its own copy of the write end: read reports end of file only when
        // no process holds that end any more, so a child that kept it would wait forever.
        if (copy.pid == 0) {
            ::close(gate[1]);
            char byte = 0;
            (void)!::read(gate[0], &byte, 1);  // returns at end of file: the gate is open
            // Output goes to files and not to pipes, so a copy cannot stall on a full pipe while
            // the parent is still waiting for an earlier one.
            const int out = ::open(copy.out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            const int err = ::open(copy.err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            ::dup2(out, 1);
            ::dup2(err, 2);
            ::execl(JETSKI_BINARY, JETSKI_BINARY, "--headless", "--level", "1", "--autoplay", "--save",
                    saves[i].c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        copies.push_back(copy);
    }
    ::close(gate[0]);
    ::close(gate[1]);
    return copies;
}

Finished waitFor(const Copy& copy) {
    int raw = 0;
    ::waitpid(copy.pid, &raw, 0);
    // The files are read only after waitpid, when the child can write no more. A binary that could
    // not be started gives 127, which fails the callers' checks for 0 or 1.
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, slurp(copy.out), slurp(copy.err)};
}

// What a completed race pays: the reward and every coin its summary counts.
int payoutOf(const std::string& summary) {
    // A summary without a completed race pays 0, so the output of a refused copy can be passed in
    // as well.
    const auto completed = summary.find(": completed, ");
    if (completed == std::string::npos) return 0;
    // Steps back from " coins" to the space before the number. In "x 12 coins" the word is found
    // at 4, the search runs back from 3 to the space at 1, and stoi reads "12" from position 2.
    const auto coinsAt = summary.rfind(' ', summary.find(" coins") - 1);
    const int coins = std::stoi(summary.substr(coinsAt + 1));
    return game::LevelComplete::kCompletionReward + coins * game::star::kCoinValue;
}

class OneCopyPerSave : public ::testing::Test {
protected:
    void SetUp() override { dir = testing_support::freshTestFolder("one-copy"); }
    void TearDown() override { fs::remove_all(dir); }

    // Opens the save itself, so call it only when no copy or other store still holds the file. A
    // failed open gives -1, which no sum of payouts can equal.
    int coinsIn(const fs::path& save) {
        platform::Log log;
        std::string error;
        auto store = platform::SqliteStore::open(save, log, &error);
        EXPECT_TRUE(store) << error;
        return store ? store->getInt(game::keys::kCoinBalance) : -1;
    }

    fs::path dir;
};

TEST_F(OneCopyPerSave, EveryPathToTheSameFileFindsItInUseAndTouchesNothing) {
    const fs::path real = dir / "real" / "s.db";
    const fs::path other = dir / "other";
    fs::create_directories(real.parent_path());
    fs::create_directories(other);
    constexpr int kCoinsBefore = 777;
    // The paths are made inside the loop below, once the first store is open, because a hard link
    // needs an existing file to point to.
    const struct {
        const char* how;
        std::function<fs::path()> make;  // makes the other path and hands it back
    } ways[] = {
        {"a link to the file",
         [&] {
             // A relative target is resolved from the link's own folder, so this leads from other/
             // to real/s.db.
             fs::create_symlink("../real/s.db", other / "link.db");
             return other / "link.db";
         }},
        {"a hard link",
         [&] {
             fs::create_hard_link(real, other / "hard.db");
             return other / "hard.db";
         }},
        {"a path through ..", [&] { return other / ".." / "real" / "s.db"; }},
        {"a link to the folder",
         [&] {
             fs::create_directory_symlink(real.parent_path(), other / "folder");
             return other / "folder" / "s.db";
         }},
    };
    {
        platform::Log log;
        std::string error;
        auto first = platform::SqliteStore::open(real, log, &error);
        ASSERT_TRUE(first) << error;
        first->setInt(game::keys::kCoinBalance, kCoinsBefore);
        first->flush();
        // Taken after the flush, as the reference that the save must still match byte for byte
        // after each refused copy.
        const std::string bytes = slurp(real);
        for (const auto& way : ways) {
            SCOPED_TRACE(way.how);
            const fs::path path = way.make();
            // Listed after the path is made, so the new link is not mistaken for something the
            // second copy left behind.
            const auto otherBefore = namesIn(other);
            const auto realBefore = namesIn(real.parent_path());
            const std::vector<Copy> copy = startTogether({path}, dir);
            const Finished second = waitFor(copy[0]);
            EXPECT_EQ(second.status, 1) << second.out << second.err;
            EXPECT_NE(second.err.find("is in use by another running copy of the game"), std::string::npos)
                << second.err;
            EXPECT_EQ(second.out, "");
            EXPECT_EQ(namesIn(other), otherBefore);
            EXPECT_EQ(namesIn(real.parent_path()), realBefore);
            EXPECT_EQ(slurp(real), bytes);
        }
        EXPECT_EQ(first->getInt(game::keys::kCoinBalance), kCoinsBefore);
    }
    // Once the first copy is gone, each path plays and pays into the one file.
    int expected = kCoinsBefore;
    // The links made in the loop above are still there and are used again. The first store closed
    // with its block, so these copies can get the save, one after another.
    for (const fs::path& path : {other / "link.db", other / "hard.db", other / ".." / "real" / "s.db"}) {
        const std::vector<Copy> copy = startTogether({path}, dir);
        const Finished run = waitFor(copy[0]);
        EXPECT_EQ(run.status, 0) << run.err;
        expected += payoutOf(run.out);
    }
    // Without this, races that paid nothing would satisfy the comparison below with 777 on both
    // sides.
    EXPECT_GT(expected, kCoinsBefore);
    EXPECT_EQ(coinsIn(real), expected);
}

TEST_F(OneCopyPerSave, CopiesStartedTogetherOnANewSaveLoseNoPayout) {
    const int trials = platform::testing::trialCount(12);  // tools/store_trials.sh runs more
    constexpr int kCopies = 8;
    int races = 0;
    int lost = 0;
    for (int trial = 0; trial < trials; ++trial) {
        const fs::path folder = dir / ("trial" + std::to_string(trial));
        fs::create_directories(folder / "links");
        // The link dangles at first: links/new.db points to a save that one of the copies has yet
        // to create.
        const fs::path save = folder / "new.db";
        // Half of them through a link made before the file exists.
        fs::create_symlink("../new.db", folder / "links" / "new.db");
        std::vector<fs::path> saves;
        // Even copies use the plain path and odd ones the link, four of each.
        for (int i = 0; i < kCopies; ++i) saves.push_back(i % 2 == 0 ? save : folder / "links" / "new.db");
        const std::vector<Copy> copies = startTogether(saves, folder);
        int paid = 0;
        int completed = 0;
        for (const Copy& copy : copies) {
            const Finished run = waitFor(copy);
            // More than one copy may complete, when one finishes before another tries to open the
            // save, so the payouts are added up.
            if (run.status == 0) {
                ++completed;
                paid += payoutOf(run.out);
            } else {
                EXPECT_EQ(run.status, 1) << run.err;
                EXPECT_NE(run.err.find("is in use"), std::string::npos) << run.err;
            }
        }
        SCOPED_TRACE("trial " + std::to_string(trial));
        // If every copy were refused, 0 coins would equal 0 paid and the trial would prove
        // nothing.
        EXPECT_GE(completed, 1);
        const int coins = coinsIn(save);
        EXPECT_EQ(coins, paid);
        races += completed;
        // Counts trials with a wrong balance, not coins, for the line printed at the end.
        lost += coins != paid ? 1 : 0;
        fs::remove_all(folder);
    }
    std::printf("copies started together: trials %d, races completed %d, trials with a payout lost %d\n", trials, races,
                lost);
}

}  // namespace
