// The sound's steady work allocates nothing: the game thread's plays and targets, and the audio
// thread's mixing of music (across a crossfade and a loop's end), hum, clips and limiter.
#if defined(JETSKI_HAS_FRONTEND)
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "frontend/desktop/SoundMixer.h"
#include "tests/alloc/AllocationCounter.h"

namespace frontend {
namespace {

constexpr int kRate = 48000;
constexpr int kDeviceFrames = 1024;

TEST(SoundMixerAlloc, PlayingMixingAndCrossfadingAllocateNothing) {
    auto mixer = std::make_unique<SoundMixer>();
    mixer->open(kRate);
    std::vector<std::int16_t> device(static_cast<std::size_t>(kDeviceFrames) * 2);
    auto second = [&] {
        for (int frames = 0; frames < kRate; frames += kDeviceFrames) mixer->render(device.data(), kDeviceFrames, 2);
    };
    mixer->setMusic(MusicPiece::Menu, 1.0f);
    second();

    const platform::testing::AllocationCounter counter;
    const int seconds = static_cast<int>(mixer->score(MusicPiece::Sea).seconds()) + 3;
    mixer->setMusic(MusicPiece::Sea, 1.0f);  // a race starts: both pieces play through the crossfade
    for (int s = 0; s < seconds; ++s) {
        mixer->hum().setTarget(static_cast<float>(s), 1.0f);
        for (std::string_view clip : clips::kAll) mixer->play(clip, 0.7f);
        mixer->setMusic(MusicPiece::Sea, s % 7 == 3 ? 0.0f : 0.8f);  // paused now and then
        second();
    }
    EXPECT_EQ(counter.allocations(), 0u);
    EXPECT_EQ(mixer->playingPiece(), MusicPiece::Sea);
}

}  // namespace
}  // namespace frontend
#endif
