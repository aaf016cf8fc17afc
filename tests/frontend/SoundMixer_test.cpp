/*
 * Renders the sound mixer offline into sample buffers and checks the result by measurement: peaks,
 * RMS levels, steps between samples and music positions. Each test builds its own `Bus`, sets
 * music, hum or clips on its mixer, and then renders a stretch of time. Time passes only through
 * `render`, so fades, crossfades and positions move by exactly the amount rendered, and a test
 * must render before it can observe the effect of a call. Buffers hold interleaved stereo, so an
 * index into them is twice the frame number.
 */
#include "frontend/desktop/SoundMixer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>

namespace frontend {
namespace {

constexpr int kRate = 44100;

// Returns the largest absolute sample in [from, to), with both bounds counted in interleaved
// samples. The default `to` is the largest size_t, which the clamp turns into the end of the
// buffer. An empty range gives 0, the same as silence, so a `from` past the end would satisfy a
// silence check without testing anything.
int peakOf(const std::vector<std::int16_t>& pcm, std::size_t from = 0, std::size_t to = ~std::size_t{0}) {
    int peak = 0;
    for (std::size_t i = from; i < std::min(to, pcm.size()); ++i) peak = std::max(peak, std::abs(int{pcm[i]}));
    return peak;
}

// Root mean square scaled so that full scale is 1.0. Samples are multiplied as doubles so that a
// long sum cannot overflow, and a range left empty by the clamp gives 0 instead of dividing by
// zero.
double rmsOf(const std::vector<std::int16_t>& pcm, std::size_t from, std::size_t to) {
    double sum = 0.0;
    to = std::min(to, pcm.size());
    for (std::size_t i = from; i < to; ++i) sum += static_cast<double>(pcm[i]) * pcm[i];
    return to > from ? std::sqrt(sum / static_cast<double>(to - from)) / 32768.0 : 0.0;
}

// A bus on the test's own thread, rendered in device-sized blocks.
struct Bus {
    std::unique_ptr<SoundMixer> mixer = std::make_unique<SoundMixer>();
    int rate;
    explicit Bus(int deviceRate = kRate) : rate(deviceRate) { mixer->open(rate); }
    std::vector<std::int16_t> render(float seconds) {
        // Frames are truncated to a whole number before doubling, so the buffer always holds
        // complete stereo pairs. One second at 44100 Hz is 88200 samples: 43 blocks of 1024 frames
        // and a last one of 68.
        std::vector<std::int16_t> out(static_cast<std::size_t>(seconds * static_cast<float>(rate)) * 2);
        for (std::size_t at = 0; at < out.size(); at += 2048) {
            mixer->render(out.data() + at, static_cast<int>(std::min<std::size_t>(1024, (out.size() - at) / 2)), 2);
        }
        return out;
    }
};

TEST(SoundMixer, AClipPlaysAtTheGainItWasAskedForAndTheEffectsKeepTheirLoudness) {
    struct Case {
        const char* clip;
        float gain;
        int rate;  // a device at another rate than the clips' gets them resampled
    };
    for (const Case& c : {Case{"coin", 1.0f, kRate}, Case{"coin", 0.5f, kRate}, Case{"hit", 1.0f, kRate},
                          Case{"complete", 0.25f, kRate}, Case{"complete", 1.0f, 48000}}) {
        SCOPED_TRACE(std::string(c.clip) + " at " + std::to_string(c.gain) + ", " + std::to_string(c.rate) + " Hz");
        Bus bus(c.rate);
        ASSERT_TRUE(bus.mixer->play(c.clip, c.gain));
        const int peak = peakOf(bus.render(2.0f));
        // Every clip is made to the same peak; on the bus it keeps it, scaled by its gain only.
        const std::vector<std::int16_t> clip = synthesizeClip(c.clip);
        // The expected peak comes from the synthesised clip itself, so a change to a clip's
        // loudness does not break the test. The tolerance is 2% plus two sample steps, the fixed
        // part mattering for quiet results.
        const float expected = static_cast<float>(peakOf(clip)) * SoundMixer::kEffectsLevel * c.gain;
        EXPECT_NEAR(peak, expected, expected * 0.02f + 2.0f);
        EXPECT_EQ(bus.mixer->limiterGain(), 1.0f) << "one clip alone is not turned down";
    }
    Bus bus;
    EXPECT_FALSE(bus.mixer->play("no such clip", 1.0f));
}

TEST(SoundMixer, NoPileOfSoundsClips) {
    Bus bus;
    bus.mixer->setMusic(MusicPiece::Sea, 1.0f);
    bus.mixer->hum().setTarget(EngineHum::kTopSpeed, 1.0f);
    // Music and hum get a second to come up first, so the clips pile onto a bus that is already
    // busy.
    bus.render(1.0f);
    std::vector<std::int16_t> all;
    for (int frame = 0; frame < 60; ++frame) {  // a second of every clip, asked for every frame
        for (std::string_view clip : clips::kAll) bus.mixer->play(clip, 1.0f);
        // A sixtieth of a second is about 735 frames, under one block, so new play requests arrive
        // between single mixer calls.
        const std::vector<std::int16_t> block = bus.render(1.0f / 60.0f);
        all.insert(all.end(), block.begin(), block.end());
    }
    EXPECT_LT(bus.mixer->limiterGain(), 0.9f) << "the pile needed the limiter";
    EXPECT_LE(peakOf(all), static_cast<int>(std::ceil(Limiter::kCeiling * 32767.0f)));
}

TEST(SoundMixer, VolumeZeroIsSilence) {
    Bus bus;
    bus.mixer->setMusic(MusicPiece::Menu, 0.0f);
    bus.mixer->hum().setTarget(10.0f, 0.0f);
    bus.mixer->play("fail", 0.0f);
    const std::vector<std::int16_t> out = bus.render(1.0f);
    EXPECT_EQ(peakOf(out), 0);

    // The window goes away: whatever plays fades out within a few blocks.
    Bus away;
    away.mixer->setMusic(MusicPiece::Cave, 1.0f);
    away.mixer->play("complete", 1.0f);
    away.render(0.5f);
    away.mixer->setAudible(false);
    // Skips 8820 samples, which is 4410 frames or a tenth of a second, for the fade-out;
    // everything after that must be exactly zero.
    EXPECT_EQ(peakOf(away.render(0.5f), 2 * kRate / 10), 0);
}

TEST(SoundMixer, MusicHoldsItsPlaceWhileSilencedAndGoesOnAfter) {
    Bus bus;
    bus.mixer->setMusic(MusicPiece::Forest, 1.0f);
    bus.render(1.0f);
    const std::int64_t playing = bus.mixer->musicPosition(MusicPiece::Forest);
    EXPECT_GT(playing, 0);
    bus.mixer->setMusic(MusicPiece::Forest, 0.0f);  // Pause sets the game's volume to 0
    const std::vector<std::int16_t> fading = bus.render(1.0f);
    const std::int64_t paused = bus.mixer->musicPosition(MusicPiece::Forest);
    // The piece may still advance while it fades out, so the bound allows twice the fade's length
    // before the position has to stand still.
    EXPECT_LE(paused - playing, static_cast<std::int64_t>(2 * SoundMixer::kFadeSeconds * kRate));
    // Checks from 17640 samples on, 0.2 seconds after the volume went to 0.
    EXPECT_EQ(peakOf(fading, 2 * kRate / 5), 0) << "silent after the fade";
    bus.render(1.0f);
    EXPECT_EQ(bus.mixer->musicPosition(MusicPiece::Forest), paused);
    bus.mixer->setMusic(MusicPiece::Forest, 1.0f);  // Resume
    const std::vector<std::int16_t> resumed = bus.render(1.0f);
    EXPECT_GT(bus.mixer->musicPosition(MusicPiece::Forest), paused);
    EXPECT_GT(rmsOf(resumed, 0, resumed.size()), 0.01);
    EXPECT_EQ(bus.mixer->playingPiece(), MusicPiece::Forest);
}

TEST(SoundMixer, ANewPieceCrossfadesFromTheOldOne) {
    Bus bus;
    bus.mixer->setMusic(MusicPiece::Menu, 1.0f);
    bus.render(3.0f);
    bus.mixer->setMusic(MusicPiece::Cave, 1.0f);  // the race starts
    const std::vector<std::int16_t> change = bus.render(0.5f);
    EXPECT_EQ(bus.mixer->playingPiece(), MusicPiece::Cave);
    EXPECT_EQ(bus.mixer->musicPosition(MusicPiece::Cave), kRate / 2) << "the cave's piece starts from its top";
    const std::int64_t menuAt = bus.mixer->musicPosition(MusicPiece::Menu);
    EXPECT_GT(menuAt, 3 * kRate) << "the menu's plays on under the crossfade";
    // No step between neighbouring samples larger than the music makes by itself.
    int largestStep = 0;
    // Compares samples two apart because neighbours in the buffer belong to different channels. A
    // jump within one channel would be heard as a click.
    for (std::size_t i = 2; i < change.size(); ++i)
        largestStep = std::max(largestStep, std::abs(change[i] - change[i - 2]));
    EXPECT_LT(largestStep, 8000);
    // Half a second of the crossfade has already been rendered, so a further full length is sure
    // to carry it past its end.
    bus.render(SoundMixer::kCrossfadeSeconds);
    const std::int64_t menuDone = bus.mixer->musicPosition(MusicPiece::Menu);
    bus.render(0.5f);
    EXPECT_EQ(bus.mixer->musicPosition(MusicPiece::Menu), menuDone) << "faded out, the menu's piece stops";
}

// Pause and Resume keep the take: the piece goes on from where it held. Restart loads the
// race anew, a new take: its piece begins again from its top, crossfading from where it was,
// also after a failure had silenced it.
TEST(SoundMixer, ARestartedRaceHearsItsPieceFromTheTopAndAResumedOneGoesOn) {
    constexpr float kHalfSecond = 0.5f;
    const auto halfSecond = static_cast<std::int64_t>(kHalfSecond * kRate);
    Bus bus;
    const auto at = [&bus] { return bus.mixer->musicPosition(MusicPiece::Forest); };
    bus.mixer->setMusic(MusicPiece::Forest, 1.0f, 1);
    bus.render(3.0f);
    bus.mixer->setMusic(MusicPiece::Forest, 0.0f, 1);  // Pause
    bus.render(kHalfSecond);
    // The half second rendered after the pause lets the fade finish, so `held` is a resting
    // position and the resumed one can be compared exactly.
    const std::int64_t held = at();
    bus.mixer->setMusic(MusicPiece::Forest, 1.0f, 1);  // Resume
    bus.render(kHalfSecond);
    EXPECT_EQ(at(), held + halfSecond) << "resumed where it held";

    std::uint32_t take = 1;
    for (const float before : {1.0f, 0.0f}) {  // restarted while playing, and after a failure
        SCOPED_TRACE(before == 0.0f ? "after a failure" : "while playing");
        bus.mixer->setMusic(MusicPiece::Forest, before, take);
        bus.render(2.0f);
        // Makes sure the piece is well past the half-second mark, so the position found after the
        // restart can only come from starting over. The second pass begins at exactly one second,
        // and the frames played during the fade-out carry it beyond.
        ASSERT_GT(at(), 2 * halfSecond);
        // The take goes from 1 to 2 in the first pass and from 2 to 3 in the second; the piece
        // stays the same, so the new number alone asks for the restart.
        bus.mixer->setMusic(MusicPiece::Forest, 1.0f, ++take);  // Restart
        const std::vector<std::int16_t> change = bus.render(kHalfSecond);
        EXPECT_EQ(bus.mixer->playingPiece(), MusicPiece::Forest);
        EXPECT_EQ(at(), halfSecond) << "the piece begins again";
        int largestStep = 0;
        for (std::size_t i = 2; i < change.size(); ++i)
            largestStep = std::max(largestStep, std::abs(change[i] - change[i - 2]));
        EXPECT_LT(largestStep, 8000) << "no click where the takes meet";
        bus.mixer->setMusic(MusicPiece::Forest, 1.0f, take);  // the next frames keep the take
        bus.render(kHalfSecond);
        EXPECT_EQ(at(), 2 * halfSecond) << "and then plays on";
    }
}

TEST(SoundMixer, TheFinishAndTheFailSoundDuckTheMusic) {
    for (const char* clip : {"complete", "fail"}) {
        SCOPED_TRACE(clip);
        // Three buses split the mix: music only, music with the clip, and the clip only. The first
        // two render the same lengths, so their music stays in step sample by sample.
        Bus music, both, alone;
        music.mixer->setMusic(MusicPiece::Menu, 1.0f);
        both.mixer->setMusic(MusicPiece::Menu, 1.0f);
        music.render(2.0f);
        both.render(2.0f);
        both.mixer->play(clip, 0.5f);
        alone.mixer->play(clip, 0.5f);
        const std::vector<std::int16_t> m = music.render(1.0f), b = both.render(1.0f), a = alone.render(1.0f);
        // Subtracting `alone` from `both` isolates the music only if the limiter has not scaled
        // the sum.
        ASSERT_EQ(both.mixer->limiterGain(), 1.0f) << "the mix below stays linear";
        // What `both` holds beyond the clip is the music, ducked.
        std::vector<std::int16_t> ducked(b.size());
        for (std::size_t i = 0; i < b.size(); ++i) ducked[i] = static_cast<std::int16_t>(b[i] - a[i]);
        // Measures from 0.2 to 0.5 seconds after the clip starts, leaving out the moment when the
        // music is still being turned down. Dividing before doubling keeps both bounds even, on a
        // frame boundary.
        const std::size_t from = kRate / 5 * 2, to = kRate / 2 * 2;
        EXPECT_NEAR(rmsOf(ducked, from, to) / rmsOf(m, from, to), SoundMixer::kDuckedMusic, 0.05);
    }
}

}  // namespace
}  // namespace frontend
