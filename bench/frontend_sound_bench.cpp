// What the sound costs the audio thread: a second of each piece of music as the bus renders it
// (music, hum and limiter, in the device's blocks), a second of a crossfade (two pieces at once)
// and of a pile of effects, and composing the four scores (once, after the first frame). A
// second of sound taking 15 ms is 1.5 % of one core.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "frontend/desktop/SoundMixer.h"

namespace {

constexpr int kRate = 44100;
constexpr int kDeviceFrames = 1024;

void renderSecond(frontend::SoundMixer& mixer, std::vector<std::int16_t>& device) {
    for (int frames = 0; frames < kRate; frames += kDeviceFrames) mixer.render(device.data(), kDeviceFrames, 2);
}

void BM_SecondOfMusic(benchmark::State& state) {
    const auto piece = frontend::kAllPieces[static_cast<std::size_t>(state.range(0))];
    auto mixer = std::make_unique<frontend::SoundMixer>();
    mixer->open(kRate);
    mixer->setMusic(piece, 1.0f);
    mixer->hum().setTarget(20.0f, 1.0f);
    std::vector<std::int16_t> device(2 * kDeviceFrames);
    renderSecond(*mixer, device);
    for (auto _ : state) {
        renderSecond(*mixer, device);
        benchmark::DoNotOptimize(device.data());
    }
    state.SetLabel(std::string(frontend::styleOf(piece).name));
}
BENCHMARK(BM_SecondOfMusic)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

void BM_SecondOfCrossfadeAndEffects(benchmark::State& state) {
    auto mixer = std::make_unique<frontend::SoundMixer>();
    mixer->open(kRate);
    std::vector<std::int16_t> device(2 * kDeviceFrames);
    bool sea = false;
    for (auto _ : state) {
        sea = !sea;
        mixer->setMusic(sea ? frontend::MusicPiece::Sea : frontend::MusicPiece::Cave, 1.0f);
        for (std::string_view clip : frontend::clips::kAll) mixer->play(clip, 1.0f);
        renderSecond(*mixer, device);
        benchmark::DoNotOptimize(device.data());
    }
}
BENCHMARK(BM_SecondOfCrossfadeAndEffects)->Unit(benchmark::kMillisecond);

void BM_ComposeEveryPiece(benchmark::State& state) {
    for (auto _ : state) {
        for (frontend::MusicPiece piece : frontend::kAllPieces) {
            benchmark::DoNotOptimize(frontend::compose(frontend::styleOf(piece)).notes.data());
        }
    }
}
BENCHMARK(BM_ComposeEveryPiece)->Unit(benchmark::kMicrosecond);

}  // namespace
