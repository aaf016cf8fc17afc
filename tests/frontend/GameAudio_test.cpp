// The game's sound as a player hears it, through SDL's disk audio driver instead of a speaker:
// the menu and an autopiloted race in each environment. Every second has music under it,
// nothing clips, the music is really there (quieter without it), and volume 0 is silence.
// Each run prints its per-second levels.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

#include "tests/frontend/DiskAudio.h"
#include "tests/frontend/TestUi.h"

namespace frontend {
namespace {

namespace fs = std::filesystem;

constexpr double kAudible = 0.01;  // RMS of full scale: below this a second counts as silent
constexpr int kRaceFrames = 600;
constexpr int kMenuFrames = 600;

class GameAudio : public ::testing::Test {
protected:
    void SetUp() override {
        if (!testing::displayAvailable()) GTEST_SKIP() << "no display (run under xvfb-run)";
        folder_ = fs::path(::testing::TempDir()) / ("game-audio-" + std::to_string(getpid()) + "-" +
                                                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    // One run of the game with `arguments`; the seconds its sound lasted.
    std::vector<testing::SecondOfAudio> run(const std::string& name, const std::string& arguments) {
        const fs::path raw = folder_ / (name + ".raw");
        const std::string command = "SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE='" + raw.string() + "' XDG_CONFIG_HOME='" +
                                    folder_.string() +
                                    "' ASAN_OPTIONS=detect_leaks=0 '" JETSKI_BINARY "' --offline --save '" +
                                    (folder_ / (name + ".db")).string() + "' " + arguments + " >/dev/null 2>&1";
        EXPECT_EQ(std::system(command.c_str()), 0) << command;
        const std::vector<testing::SecondOfAudio> seconds = testing::secondsOfAudio(raw);
        std::cout << testing::audioReport(name + " (" + arguments + ")", seconds);
        return seconds;
    }

    static void expectMusicThroughoutAndNoClipping(const std::vector<testing::SecondOfAudio>& seconds) {
        ASSERT_GE(seconds.size(), 3u) << "the sound ran for a few seconds at least";
        for (std::size_t i = 0; i < seconds.size(); ++i) {
            EXPECT_GE(seconds[i].rms, kAudible) << "second " << i << " is silent";
            EXPECT_EQ(seconds[i].clipped, 0) << "second " << i << " clips";
        }
    }

    static double median(std::vector<testing::SecondOfAudio> seconds) {
        std::sort(seconds.begin(), seconds.end(), [](const auto& a, const auto& b) { return a.rms < b.rms; });
        return seconds.empty() ? 0.0 : seconds[seconds.size() / 2].rms;
    }

    fs::path folder_;
};

TEST_F(GameAudio, TheMenuPlaysItsPieceFromTheStart) {
    expectMusicThroughoutAndNoClipping(run("menu", "--frames " + std::to_string(kMenuFrames)));
}

TEST_F(GameAudio, EveryEnvironmentsRaceHasMusicUnderEverySecondAndNeverClips) {
    for (int level : {3, 13, 23}) {
        SCOPED_TRACE("level " + std::to_string(level));
        expectMusicThroughoutAndNoClipping(
            run("level" + std::to_string(level),
                "--level " + std::to_string(level) + " --autoplay --frames " + std::to_string(kRaceFrames)));
    }
}

TEST_F(GameAudio, TheMusicIsHeardAndVolumeZeroIsSilence) {
    const std::string race = "--level 3 --autoplay --frames " + std::to_string(kRaceFrames);
    const double withMusic = median(run("with-music", race));
    const double withoutMusic = median(run("without-music", race + " --music-volume 0"));
    EXPECT_LT(withoutMusic, withMusic * 0.95) << "the music adds to the hum and the effects";
    const std::vector<testing::SecondOfAudio> silent = run("volume-0", race + " --volume 0");
    ASSERT_FALSE(silent.empty());
    for (const testing::SecondOfAudio& second : silent) EXPECT_EQ(second.peak, 0.0);
}

}  // namespace
}  // namespace frontend
