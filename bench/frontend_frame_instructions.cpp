// A 1920 x 1080 race frame counted in instructions, for callgrind: wall times on a shared
// machine wander by tens of percent, instruction counts do not. Run it through
// bench/frame_instructions.sh, which keeps Mesa's rasteriser on the calling thread
// (LP_NUM_THREADS=0) so the pixels are counted too. Without valgrind it only times the frames.
//
// The race is stepped 90 frames with the throttle held and drawn a few times (programs
// compiled, wakes in the water), then only the measured frame is collected; each pass can be
// left out to see what it costs, and the advert banner the race shows added. Two more count the yardsticks a frame is
// measured in: the plain pass of bench/bare/PlainPass.h (one sin * cos a pixel) and the textured full-screen pass of
// the render benchmark.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>
#include <valgrind/callgrind.h>

#include <string>

#include "bench/FullScreenPass.h"
#include "bench/bare/PlainPass.h"
#include "frontend/desktop/Window.h"
#include "frontend/render/Renderer.h"
#include "game/progress/Keys.h"
#include "platform/ads/AdPlacement.h"
#include "platform/ads/AdsService.h"
#include "platform/engine/Engine.h"
#include "platform/widgets/Button.h"
#include "scenes/RaceScene.h"
#include "scenes/SceneIndex.h"

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr int kSteppedFrames = 90;
constexpr int kWarmFrames = 3;

struct SdlVideo {
    bool up = SDL_Init(SDL_INIT_VIDEO) == 0;
    ~SdlVideo() { SDL_Quit(); }
};

// Which pass a run leaves out: 0 none, then the meshes, the water, the sky, the interface.
frontend::RenderSettings without(int pass) {
    frontend::RenderSettings settings;
    if (pass == 1) settings.meshes = false;
    if (pass == 2) settings.water = false;
    if (pass == 3) settings.sky = false;
    if (pass == 4) settings.ui = false;
    return settings;
}

void raceFrameInstructions(benchmark::State& state) {
    SdlVideo sdl;
    frontend::Window window;
    frontend::Renderer renderer;
    platform::Engine engine;
    frontend::Overlay overlay;
    std::string error;
    if (!sdl.up || !window.open("frame instructions", kWidth, kHeight, false, &error) || !renderer.init(&error)) {
        state.SkipWithError(sdl.up ? error.c_str() : SDL_GetError());
        return;
    }
    window.setVsync(false);
    scenes::registerGameScenes(engine);
    engine.store().setInt(std::string(game::keys::kLevels), static_cast<int>(state.range(0)));
    engine.onSceneLoaded = [&renderer](platform::Scene& scene) { renderer.sceneLoaded(scene); };
    engine.loadSceneNow(scenes::kRaceScene);
    auto frame = [&] {
        if (platform::SceneObject* pad = engine.scene().find(scenes::kThrottlePad)) {
            if (auto* button = pad->getComponent<platform::Button>()) button->setHeld(true);
        }
        engine.step(1.0f / 30.0f);
    };
    auto draw = [&] {
        renderer.render(engine.scene(), kWidth, kHeight, overlay);
        window.swap();
        glFinish();
    };
    for (int i = 0; i < kSteppedFrames; ++i) frame();
    // The advert banner the race asks for, as the desktop shows it, along the bottom.
    const platform::AdPlacement* banner = engine.ads().bannerVisible() ? engine.ads().bannerAd() : nullptr;
    if (state.range(2) != 0 && banner) {
        overlay.bannerVisible = true;
        overlay.bannerText.assign(banner->bannerText.data(), banner->bannerText.size());
    } else if (state.range(2) != 0) {
        state.SkipWithError("the race shows no banner");
        return;
    }
    renderer.setSettings(without(static_cast<int>(state.range(1))));
    for (int i = 0; i < kWarmFrames; ++i) {
        frame();
        draw();
    }
    for (auto _ : state) {
        frame();
        CALLGRIND_TOGGLE_COLLECT;
        draw();
        CALLGRIND_TOGGLE_COLLECT;
    }
}

// One yardstick pass over the whole window, counted alone.
template <typename Pass>
void passInstructions(benchmark::State& state, const char* name) {
    SdlVideo sdl;
    frontend::Window window;
    std::string error;
    if (!sdl.up || !window.open("frame instructions", kWidth, kHeight, false, &error)) {
        state.SkipWithError(sdl.up ? error.c_str() : SDL_GetError());
        return;
    }
    Pass pass;
    if (!pass.init()) {
        state.SkipWithError((std::string("the ") + name + " does not compile").c_str());
        return;
    }
    for (int i = 0; i < kWarmFrames; ++i) {
        pass.begin(kWidth, kHeight);
        Pass::draw();
    }
    for (auto _ : state) {
        pass.begin(kWidth, kHeight);
        CALLGRIND_TOGGLE_COLLECT;
        Pass::draw();
        CALLGRIND_TOGGLE_COLLECT;
    }
    Pass::end();
}

void fullScreenPassInstructions(benchmark::State& state) {
    passInstructions<bench::FullScreenPass>(state, "full-screen pass");
}
void plainPassInstructions(benchmark::State& state) { passInstructions<bare::PlainPass>(state, "plain pass"); }

}  // namespace

BENCHMARK(plainPassInstructions)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(fullScreenPassInstructions)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(raceFrameInstructions)
    ->ArgsProduct({{5, 15, 25}, {0, 1, 2, 3, 4}, {0, 1}})
    ->ArgNames({"level", "pass", "banner"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
