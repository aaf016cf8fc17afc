#include "frontend/desktop/SoundPlayer.h"

#include <gtest/gtest.h>

namespace frontend {
namespace {

// SDL's dummy audio driver stands in for a sound card; an unknown driver name for none at all.
class SoundPlayerTest : public ::testing::Test {
protected:
    void TearDown() override { SDL_SetHint(SDL_HINT_AUDIODRIVER, nullptr); }
    static void useDriver(const char* name) { SDL_SetHint(SDL_HINT_AUDIODRIVER, name); }
    static std::vector<platform::SoundPlay> requests(std::initializer_list<const char*> clips) {
        std::vector<platform::SoundPlay> out;
        for (const char* clip : clips) out.push_back({clip, 1, 1.0f});
        return out;
    }
    static SoundPlayer::FrameState frame(float volume, bool muted, float seconds = 1.0f / 60.0f) {
        SoundPlayer::FrameState state;
        state.volume = volume;
        state.muted = muted;
        state.realSeconds = seconds;
        return state;
    }
};

// What the bus does with the plays (their volumes, the limit, the music) is SoundMixer_test's.
TEST_F(SoundPlayerTest, PlaysWhatTheEngineAskedFor) {
    useDriver("dummy");
    SoundPlayer player;
    auto pending = requests({"coin", "no such clip", "click"});
    pending.front().volume = 0.5f;
    player.frame(pending, frame(0.0f, false));  // the game went silent after asking
    ASSERT_TRUE(player.isOpen());
    EXPECT_TRUE(pending.empty());  // drained, so nothing plays twice
    EXPECT_EQ(player.playsStarted(), 2);
    EXPECT_GT(player.deviceRate(), 0);

    player.frame(pending, frame(1.0f, true));  // minimised
    player.frame(pending, frame(1.0f, false));
    EXPECT_EQ(player.playsStarted(), 2);

    // Far more requests than voices in one frame: the newest still play.
    auto burst = requests({"hit", "hit", "hit", "hit", "hit", "hit", "hit", "hit", "hit", "hit",
                           "hit", "hit", "hit", "hit", "hit", "hit", "hit", "hit", "hit", "hit"});
    player.frame(burst, frame(1.0f, false));
    EXPECT_EQ(player.playsStarted(), 22);
}

// The desktop prepares the sound behind the first frames; once ready, the next frame opens the
// device at the first try and plays.
TEST_F(SoundPlayerTest, PreparedInTheBackgroundItOpensOnTheNextFrame) {
    useDriver("dummy");
    SoundPlayer player;
    player.prepareInBackground();
    EXPECT_FALSE(player.isOpen()) << "preparing opens no device";
    player.waitUntilPrepared();
    EXPECT_FALSE(player.preparing());
    auto pending = requests({"coin"});
    player.frame(pending, frame(1.0f, false));
    ASSERT_TRUE(player.isOpen());
    EXPECT_EQ(player.openAttempts(), 1);
    EXPECT_EQ(player.playsStarted(), 1);
}

TEST_F(SoundPlayerTest, WithoutADeviceTheGameRunsSilentAndRetries) {
    useDriver("no-such-audio-driver");
    SoundPlayer player;
    auto pending = requests({"coin"});
    player.frame(pending, frame(1.0f, false));
    EXPECT_FALSE(player.isOpen());
    EXPECT_TRUE(pending.empty());  // dropped, not queued up for later
    EXPECT_EQ(player.playsStarted(), 0);

    useDriver("dummy");  // a device turns up
    player.frame(pending, frame(1.0f, false, SoundPlayer::kFirstRetrySeconds * 0.5f));
    EXPECT_FALSE(player.isOpen());  // not tried again yet
    player.frame(pending, frame(1.0f, false, SoundPlayer::kFirstRetrySeconds * 0.6f));
    ASSERT_TRUE(player.isOpen());
    pending = requests({"splash"});
    player.frame(pending, frame(1.0f, false));
    EXPECT_EQ(player.playsStarted(), 1);

    player.deviceLost();  // unplugged headphones
    EXPECT_FALSE(player.isOpen());
    pending = requests({"coin"});
    player.frame(pending, frame(1.0f, false));
    EXPECT_EQ(player.playsStarted(), 1);
    player.frame(pending, frame(1.0f, false, SoundPlayer::kFirstRetrySeconds + 0.1f));
    EXPECT_TRUE(player.isOpen());
}

TEST_F(SoundPlayerTest, RetriesBackOffWhileThereIsNoDevice) {
    useDriver("no-such-audio-driver");
    SoundPlayer player;
    std::vector<platform::SoundPlay> none;
    std::vector<float> triedAt;
    float now = 0.0f;
    player.frame(none, frame(1.0f, false, 0.0f));
    for (int attempts = player.openAttempts(); now < 150.0f;) {
        now += 0.5f;
        player.frame(none, frame(1.0f, false, 0.5f));
        if (player.openAttempts() != attempts) triedAt.push_back(now);
        attempts = player.openAttempts();
    }
    // Waits of 2, 4, 8 and 16 seconds, then every 30: it keeps trying, but not every frame.
    EXPECT_EQ(triedAt, (std::vector<float>{2, 6, 14, 30, 60, 90, 120, 150}));
    EXPECT_FALSE(player.isOpen());
}

}  // namespace
}  // namespace frontend
