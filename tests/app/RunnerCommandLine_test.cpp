// Runs the real jetski executable the way a player or a script would and reads the save it
// leaves behind.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "game/race/LevelComplete.h"
#include "game/race/star.h"
#include "platform/services/Log.h"
#include "platform/store/SqliteStore.h"
#include "tests/TestFolder.h"

namespace {

namespace fs = std::filesystem;

// How one run ended: its exit code, or -1 when the command did not exit normally, with all it
// wrote to each stream.
struct RunResult {
    int status;
    std::string out;
    std::string err;
};

// A file that is missing or cannot be opened gives an empty string, the same as an empty file.
std::string slurp(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Gives each test a fresh folder of its own, which serves as the game's working directory, holds
// its captured output and is deleted afterwards. Tests start the game with run() and look into the
// save it left with stored().
class JetskiBinary : public ::testing::Test {
protected:
    void SetUp() override { dir = testing_support::freshTestFolder("jetski-cli"); }
    void TearDown() override { fs::remove_all(dir); }

    // Runs in `dir`, so a file the game should not have made would show up there.
    RunResult run(const std::string& arguments, const std::string& environment = "") {
        // Both files are overwritten by the next run, so their text is copied into the result
        // before run() returns. They also count as contents of `dir` for a test that lists it.
        const fs::path out = dir / "stdout.txt";
        const fs::path err = dir / "stderr.txt";
        // The arguments are not quoted here, so a test can use shell syntax in them: '' passes an
        // empty value and $(printf ...) passes raw bytes. Paths go in bare as well and must not
        // contain spaces. Standard input is /dev/null, so the game can never wait for someone to
        // type.
        const std::string command =
            "cd '" + dir.string() + "' && " + (environment.empty() ? "" : "env " + environment + " ") +
            std::string(JETSKI_BINARY) + " " + arguments + " >" + out.string() + " 2>" + err.string() + " </dev/null";
        // system() gives a wait status, not an exit code: exit 2 arrives as 512 on Linux.
        // WEXITSTATUS means something only once WIFEXITED holds.
        const int raw = std::system(command.c_str());
        return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, slurp(out), slurp(err)};
    }

    // Reads one number from a save after the game has ended. A key that is not there gives -999,
    // and so does a save that will not open, which also fails the test. The store is closed again
    // on return; that matters because a save held open makes the next run stop with "in use".
    int stored(const fs::path& save, std::string_view key) {
        platform::Log log;
        std::string error;
        auto store = platform::SqliteStore::open(save, log, &error);
        EXPECT_TRUE(store) << error;
        return store ? store->getInt(key, -999) : -999;
    }

    fs::path dir;
};

// A single frame is enough for the level's checkpoint count to reach the save under "chk": 2 for
// level 1, 18 for level 28, 12 for level 19.
TEST_F(JetskiBinary, OneFrameOfARaceSetsItsCheckpointCount) {
    const struct {
        int level;
        int checkpoints;
    } cases[] = {{1, 2}, {28, 18}, {19, 12}};
    for (const auto& c : cases) {
        // One save per level, so a count left by the previous case cannot pass for this one.
        const fs::path save = dir / ("level" + std::to_string(c.level) + ".db");
        const RunResult r =
            run("--headless --level " + std::to_string(c.level) + " --frames 1 --save " + save.string());
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(stored(save, "chk"), c.checkpoints) << c.level;
    }
}

// Refused before the save is touched: exit 2, one line naming the option or the file and line,
// and no save file made.
TEST_F(JetskiBinary, RefusesWhatItCannotDoBeforeTouchingTheSave) {
    const std::string cut = "jetski-record 1\nlevel 2 vehicle 0 fps 60\n2\n0010 0x0p+0\n0010 0x1.8p-";
    const std::string farLevel = "jetski-record 1\nlevel 99 vehicle 0 fps 60\n1\n0010 0x0p+0\n";
    const struct {
        const char* arguments;
        const char* recording;  // written to rec.txt first when given
        const char* message;
    } cases[] = {
        {"--level 0", nullptr, "--level: must be a level number, 1 to 30"},
        {"--level -1", nullptr, "--level: must be a level number, 1 to 30"},
        {"--level 31", nullptr, "--level: must be a level number, 1 to 30"},
        {"--level 2147483647", nullptr, "--level: must be a level number, 1 to 30"},
        {"--level ''", nullptr, "--level: must be a level number, 1 to 30"},
        {"--level 0x10", nullptr, "--level: must be a level number, 1 to 30"},
        {"--level 1 --fps nan", nullptr, "--fps: must be a number of frames per second from 1 to 1000"},
        {"--level 1 --fps inf", nullptr, "--fps: must be a number of frames per second from 1 to 1000"},
        {"--level 1 --vehicle 0x1", nullptr, "--vehicle: must be a jet ski, 0 to 2"},
        {"--replay REC --level 3", farLevel.c_str(), "--level: cannot be given with --replay"},
        {"--replay REC", farLevel.c_str(), "rec.txt:2: level must be 1 to 30"},
        {"--replay REC", cut.c_str(), "rec.txt:5: the file is cut short in the middle of this line"},
    };
    const fs::path save = dir / "untouched.db";
    const fs::path recording = dir / "rec.txt";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments);
        // The temporary stream is closed at the end of this statement, so the whole recording is
        // on disk before the game starts.
        if (c.recording != nullptr) std::ofstream(recording, std::ios::trunc) << c.recording;
        std::string arguments = c.arguments;
        // REC stands for the recording's path, which is known only at run time because the folder
        // is new for each test.
        if (const auto at = arguments.find("REC"); at != std::string::npos)
            arguments.replace(at, 3, recording.string());
        // The five frames keep a case that is accepted by mistake from running a whole race before
        // the test fails.
        const RunResult r = run("--headless --frames 5 " + arguments + " --save " + save.string());
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        EXPECT_FALSE(fs::exists(save));
    }
}

// Each message names the option, what it takes and what it got; nothing is made.
TEST_F(JetskiBinary, RefusedValuesSayWhatTheOptionTakesAndWhatItGot) {
    // 5 bytes of "/tmp/", 100000 of folder name and 5 of "/s.db" make the 100010 bytes that the
    // message has to state.
    const std::string longPath = "/tmp/" + std::string(100000, 'a') + "/s.db";
    // The shell takes these apart first: '' reaches the game as an empty value, ' 5' keeps its
    // space, and the printf case delivers a 3 followed by a real escape byte, which the message
    // must show as \x1b rather than send to the terminal.
    const struct {
        std::string arguments;
        std::string message;
    } cases[] = {
        {"--save ''", "--save: the value is empty; give the path of a save file"},
        {"--replay ''", "--replay: the value is empty; give the path of a recording"},
        {"--screenshot '' --frames 3", "--screenshot: the value is empty; give the path of the picture to write"},
        {"--record '' --level 1", "--record: the value is empty; give the path of the file to record into"},
        {"--save --headless --level 1",
         "--save: needs a value; got \"--headless\", which is an option (a file whose name begins with - is "
         "./--headless)"},
        {"--level --autoplay", "--level: needs a value; got \"--autoplay\", which is an option"},
        {"--volume 0x10", "--volume: must be a volume in percent, 0 to 100 in decimal digits; got \"0x10\""},
        {"--volume +3", "--volume: must be a volume in percent, 0 to 100 in decimal digits; got \"+3\""},
        {"--volume ' 5'", "--volume: must be a volume in percent, 0 to 100 in decimal digits; got \" 5\""},
        {"--volume 101", "--volume: must be a volume in percent, 0 to 100 in decimal digits; got \"101\""},
        {"--volume nan", "--volume: must be a volume in percent, 0 to 100 in decimal digits; got \"nan\""},
        {"--music-volume 1e2", "--music-volume: must be a volume in percent, 0 to 100 in decimal digits; got \"1e2\""},
        {"--ghost nan", "--ghost: must be on or off; got \"nan\""},
        {"--vsync 1", "--vsync: must be on or off; got \"1\""},
        {"--level \"$(printf '3\\033[2J')\"",
         "--level: must be a level number, 1 to 30 in decimal digits; got \"3\\x1b[2J\""},
        {"--frames", "--frames: needs a value (N); got none"},
        {"--record a.rec --replay b.rec", "--record: cannot be given with --replay"},
        {"--save " + longPath, "--save: the path is too long for the system (100010 bytes, a name of 100000"},
    };
    for (const auto& c : cases) {
        // Shortened because one case carries a path of 100010 bytes.
        SCOPED_TRACE(c.arguments.substr(0, 60));
        const RunResult r = run("--headless " + c.arguments);
        EXPECT_EQ(r.status, 2);
        // rfind with position 0 looks only at the start of the text, so the message must open the
        // output and not merely occur in it.
        EXPECT_EQ(r.err.rfind("jetski: " + c.message, 0), 0u) << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        // Keeps the message from echoing the very long path in full.
        EXPECT_LT(r.err.size(), 600u);
        EXPECT_EQ(r.out, "");
    }
    // The game ran inside `dir`, so a file made under a relative name such as a.rec would turn up
    // here. Only the two files that run() itself creates may be left. The names are sorted because
    // a directory is listed in no fixed order.
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(dir)) left.push_back(entry.path().filename().string());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"stderr.txt", "stdout.txt"}));
}

// Found out before the save is opened: the race is not run, so it pays nothing.
TEST_F(JetskiBinary, ARecordingThatCannotBeWrittenIsRefusedBeforeTheRace) {
    const fs::path save = dir / "kept.db";
    // A finished race gives the save some coins, so a later race that was paid for by mistake
    // would change it.
    const RunResult first = run("--headless --level 1 --autoplay --save " + save.string());
    ASSERT_EQ(first.status, 0) << first.err;
    const int coins = stored(save, "Secore");
    // Taken after stored() has closed the save, so anything that opening it might write is already
    // part of the bytes compared below.
    const std::string bytes = slurp(save);
    fs::create_directories(dir / "folder");
    // Three ways a path can fail: its folder does not exist, it is itself a folder, or its parent
    // is a plain file. Level 5 is asked for each time, a race the save has not seen yet.
    const struct {
        std::string record;
        std::string message;
    } cases[] = {
        {"/proc/x/y", "--record: /proc/x/y: cannot be written (No such file or directory)"},
        {(dir / "folder").string(), "--record: " + (dir / "folder").string() + ": is a folder"},
        {(dir / "kept.db" / "x.rec").string(),
         "--record: " + (dir / "kept.db" / "x.rec").string() + ": cannot be written (Not a directory)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.record);
        const RunResult r = run("--headless --level 5 --autoplay --record " + c.record + " --save " + save.string());
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.err.rfind("jetski: " + c.message, 0), 0u) << r.err;
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(slurp(save), bytes);
    }
    // Compared last because stored() opens the save, while the byte comparisons in the loop need
    // it untouched by the test.
    EXPECT_EQ(stored(save, "Secore"), coins);
    EXPECT_TRUE(fs::is_empty(dir / "folder"));
}

// The one test here that starts a race with no --save, so the game has to choose where progress
// goes. XDG_DATA_HOME is removed from the environment because it would take precedence over HOME
// as the place for data files, and the check on the empty home folder would then prove nothing.
TEST_F(JetskiBinary, ADrivenRaceWithoutASaveRacesOnAScratchStore) {
    const fs::path home = dir / "home";
    fs::create_directories(home);
    // A HOME of our own, to see that nothing lands in the default save folder.
    const std::string withHome = "env -u XDG_DATA_HOME HOME=" + home.string() + " ";
    const fs::path out = dir / "out.txt";
    const fs::path err = dir / "err.txt";
    const int raw = std::system((withHome + JETSKI_BINARY + " --headless --level 1 --frames 30 --autoplay >" +
                                 out.string() + " 2>" + err.string())
                                    .c_str());
    ASSERT_TRUE(WIFEXITED(raw));
    const std::string said = slurp(err);
    const std::string scratch = "--autoplay without --save: racing on a scratch save in memory";
    EXPECT_NE(said.find(scratch), std::string::npos) << said;
    // First and last occurrence at the same position means the notice was printed exactly once;
    // the check above has ruled out that it is absent.
    EXPECT_EQ(said.find(scratch), said.rfind(scratch));
    EXPECT_TRUE(fs::is_empty(home));
}

// The game's diagnostic lines go to the log file in the state folder; the terminal keeps the
// one summary line on stdout and gets them on stderr only with --verbose.
TEST_F(JetskiBinary, DiagnosticLinesGoToTheLogFileAndToStderrOnlyWhenVerbose) {
    // Not created by the test: the game has to make the state folder and the one inside it before
    // it can log.
    const fs::path state = dir / "state";
    const fs::path logFile = state / "jetski" / "jetski.log";
    // The quiet run goes first, so its log check cannot be met by a line that the verbose run left
    // behind.
    for (const bool verbose : {false, true}) {
        SCOPED_TRACE(verbose ? "--verbose" : "quiet");
        const RunResult r =
            run("--headless --level 1 --frames 30 --save " + (dir / "s.db").string() + (verbose ? " --verbose" : ""),
                "XDG_STATE_HOME=" + state.string());
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1) << r.out;
        // One comparison covers both passes: the line must be on stderr with --verbose and must be
        // missing without it.
        EXPECT_EQ(r.err.find("a = 1") != std::string::npos, verbose) << r.err;
        const std::string logged = slurp(logFile);
        EXPECT_NE(logged.find("a = 1\n"), std::string::npos) << logged;
    }
}

// The test process plays the first copy by keeping the store open while the game is started on the
// same file. That ends with exit 1, not the 2 used for a refused command line.
TEST_F(JetskiBinary, ASecondCopyOnTheSameSaveSaysItIsInUseAndTouchesNothing) {
    const fs::path save = dir / "shared.db";
    platform::Log log;
    std::string error;
    auto first = platform::SqliteStore::open(save, log, &error);
    ASSERT_TRUE(first) << error;
    first->setInt("Secore", 230);
    // Written out before the bytes are read, so `before` is not a picture of the file from ahead
    // of the 230.
    first->flush();
    const std::string before = slurp(save);
    const RunResult r = run("--headless --level 1 --autoplay --save " + save.string());
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("The save file " + save.string() + " is in use by another running copy of the game"),
              std::string::npos)
        << r.err;
    EXPECT_NE(r.err.find("--save PATH"), std::string::npos) << r.err;
    EXPECT_EQ(slurp(save), before);
    EXPECT_EQ(first->getInt("Secore"), 230);
    // Closes the store and with it gives up the save; while it stays open the run below would be
    // refused like the one above.
    first.reset();
    // Once the first copy is gone, the next one plays and adds its race to the same save.
    const RunResult after = run("--headless --level 1 --autoplay --save " + save.string());
    EXPECT_EQ(after.status, 0) << after.err;
    // "level 1: completed, 35.57 s left, 1 coins, ..."
    ASSERT_NE(after.out.find(": completed,"), std::string::npos) << after.out;
    const std::size_t coinsEnd = after.out.find(" coins,");
    ASSERT_NE(coinsEnd, std::string::npos) << after.out;
    // Finds the last ", " before " coins," and starts two characters later. In the sample line
    // that is "1 coins, ...", and stoi stops at the space and gives 1.
    const int coins = std::stoi(after.out.substr(after.out.rfind(", ", coinsEnd) + 2));
    // The 230 from before must still be in the sum, so a race that overwrote the total instead of
    // adding to it fails. With 1 coin collected the total is 230 plus the completion reward plus
    // one coin's value.
    EXPECT_EQ(stored(save, "Secore"), 230 + game::LevelComplete::kCompletionReward + coins * game::star::kCoinValue);
}

TEST_F(JetskiBinary, BadValuesGetOneMessageNamingTheOption) {
    // Here it is enough that the option is named somewhere in a single line. The cases mix bad
    // values with a missing value, an unknown option, and a --screenshot that has no --frames
    // beside it.
    const struct {
        const char* arguments;
        const char* option;
    } cases[] = {{"--fps 0", "--fps"},
                 {"--fps fast", "--fps"},
                 {"--level seven", "--level"},
                 {"--frames -3", "--frames"},
                 {"--vehicle 5", "--vehicle"},
                 {"--frames", "--frames"},
                 {"--bogus", "--bogus"},
                 {"--screenshot a.png", "--screenshot"},
                 {"--render-scale 0.3", "--render-scale"},
                 {"--render-scale sharp", "--render-scale"},
                 {"--render-scale 0.7x", "--render-scale"}};
    for (const auto& c : cases) {
        const RunResult r = run(std::string("--headless ") + c.arguments);
        EXPECT_EQ(r.status, 2) << c.arguments;
        EXPECT_NE(r.err.find(c.option), std::string::npos) << c.arguments << ": " << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    }
}

TEST_F(JetskiBinary, HelpAndVersionExitCleanly) {
    RunResult help = run("--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("--autoplay"), std::string::npos);
    // Each value is named for what it is, as the README names them.
    for (const char* named :
         {"--save PATH", "--level N", "--vehicle I", "--frames N", "--fps HZ", "--record FILE", "--replay FILE",
          "--screenshot FILE", "--ghost on|off", "--vsync on|off", "--volume 0..100", "--render-scale auto|0.5..1"}) {
        EXPECT_NE(help.out.find(named), std::string::npos) << named << "\n" << help.out;
    }
    // Bare type words would mean that an option is shown without a name of its own. The search is
    // for plain substrings in capitals, so a help text with a word like PRINT would fail on INT
    // too.
    for (const char* raw : {"TEXT", "INT", "FLOAT", "BOOLEAN"}) EXPECT_EQ(help.out.find(raw), std::string::npos) << raw;
    RunResult version = run("--version");
    EXPECT_EQ(version.status, 0);
    EXPECT_NE(version.out.find("jetski"), std::string::npos);
}

// The unreadable file must survive under a new name with its content intact, while a fresh save
// takes over the old path and the run still counts as a success.
TEST_F(JetskiBinary, CorruptSaveIsMovedAsideAndTheRunGoesOn) {
    const fs::path save = dir / "progress.db";
    std::ofstream(save) << "this is not a database, it is a shopping list";
    const RunResult r = run("--headless --level 1 --frames 1 --save " + save.string());
    EXPECT_EQ(r.status, 0) << r.err;
    int movedAside = 0;
    for (const auto& entry : fs::directory_iterator(dir)) {
        // Only the start of the name is compared; what follows "corrupt-" is left open.
        if (entry.path().filename().string().rfind("progress.db.corrupt-", 0) == 0) {
            ++movedAside;
            EXPECT_NE(slurp(entry.path()).find("shopping list"), std::string::npos);
        }
    }
    EXPECT_EQ(movedAside, 1);
    // Level 1 has 2 checkpoints, so this shows that the new save was not just created but written
    // to.
    EXPECT_EQ(stored(save, "chk"), 2);
}

// A plain file stands where a folder is needed. Unlike permission bits, this also stops a process
// running as root, so the test behaves the same for any user.
TEST_F(JetskiBinary, UnwritableSaveFolderStopsWithOneMessage) {
    std::ofstream(dir / "plain-file") << "x";
    const fs::path save = dir / "plain-file" / "sub" / "progress.db";
    const RunResult r = run("--headless --level 1 --frames 1 --save " + save.string());
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find((dir / "plain-file").string()), std::string::npos) << r.err;
    EXPECT_FALSE(fs::exists(dir / "plain-file" / "sub"));
}

TEST_F(JetskiBinary, CourseCheckPassesEveryLevel) {
    const RunResult r = run("--check-courses");
    EXPECT_EQ(r.status, 0) << r.out;
    // One line of output for each level, 1 to 30.
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 30);
}

// The replay is given neither level nor vehicle, so both have to come from the recording. The
// summaries are compared as whole text, which makes the time left and the coins match as well as
// the result. Each run has its own save, so progress from the first cannot influence the second.
TEST_F(JetskiBinary, ReplayReproducesTheAutopilotsSummary) {
    const fs::path save1 = dir / "a.db";
    const fs::path save2 = dir / "b.db";
    const fs::path record = dir / "level3.rec";
    const RunResult first =
        run("--headless --autoplay --level 3 --vehicle 1 --record " + record.string() + " --save " + save1.string());
    ASSERT_EQ(first.status, 0) << first.out << first.err;
    const RunResult again = run("--headless --replay " + record.string() + " --save " + save2.string());
    EXPECT_EQ(again.status, 0) << again.err;
    EXPECT_EQ(again.out, first.out);
    EXPECT_NE(first.out.find("level 3: completed"), std::string::npos) << first.out;

    // The same recording with CR LF line endings, as an editor or a mail may leave it, plays the same.
    const fs::path crlf = dir / "level3-crlf.rec";
    {
        std::string text = slurp(record);
        std::string converted;
        // Each newline becomes two characters and everything else is copied as it is.
        for (char c : text) converted += c == '\n' ? std::string("\r\n") : std::string(1, c);
        std::ofstream(crlf, std::ios::binary) << converted;
    }
    const RunResult fromCrlf = run("--headless --replay " + crlf.string() + " --save " + (dir / "c.db").string());
    EXPECT_EQ(fromCrlf.status, 0) << fromCrlf.err;
    EXPECT_EQ(fromCrlf.out, first.out);

    std::ofstream(record, std::ios::app) << "garbage at the end is fine, a cut record is not\n";
    // Read back in full before the next line opens the file for truncation and empties it. The
    // half that is kept still has the header with the original frame count, but too few frames to
    // match it.
    std::string text = slurp(record);
    std::ofstream(record, std::ios::trunc) << text.substr(0, text.size() / 2);
    const RunResult damaged = run("--headless --replay " + record.string() + " --save " + save2.string());
    EXPECT_EQ(damaged.status, 2);
    EXPECT_NE(damaged.err.find(record.string()), std::string::npos) << damaged.err;
}

// No autopilot, recording or frame limit is given, so the race has to end by itself. A lost race
// gives exit 1, yet its summary still goes to stdout.
TEST_F(JetskiBinary, RaceLeftAloneFailsByTheClock) {
    const RunResult r = run("--headless --level 1 --save " + (dir / "idle.db").string());
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.out.find("level 1: failed"), std::string::npos) << r.out;
}

TEST_F(JetskiBinary, RaceSteeredIntoOpenWaterFailsAtOnce) {
    const fs::path record = dir / "swerve.rec";
    {
        // The inner block closes the stream, so every line is on disk before the game reads the
        // file.
        std::ofstream out(record);
        out << "jetski-record 1\nlevel 21 vehicle 0 fps 60\n1800\n";
        // As many lines as the header announces: 1800 frames at 60 a second are 30 s of input.
        for (int i = 0; i < 1800; ++i) out << "0110 0x0p+0\n";  // full throttle, hard right, for good
    }
    const RunResult r = run("--headless --replay " + record.string() + " --save " + (dir / "swerve.db").string());
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.out.find("level 21: failed"), std::string::npos) << r.out;
    // Out of the lane long before the 50 s clock has run down.
    const auto left = std::stod(r.out.substr(r.out.find("failed, ") + 8));
    // Had the race lasted for all 30 s of input, at most 20 of the 50 s would be left. More than
    // 30 left means it was over within the first 20 s.
    EXPECT_GT(left, 30.0) << r.out;
}

}  // namespace
