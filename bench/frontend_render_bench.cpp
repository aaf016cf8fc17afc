// What a 1920 x 1080 race frame costs in a real window (under Xvfb this is Mesa's software
// renderer), beside two yardsticks measured in the same run: the plain pass (bench/bare/
// PlainPass.h, a full-screen triangle whose pixels each take one sin * cos) and the textured
// full-screen pass (bench/FullScreenPass.h, an ordinary shaded layer); the ratios read the same
// on any machine. Frames are presented back to back as the window presents them, with no
// glFinish between them: a frame's time is from one swap to the next. A second benchmark takes
// the frame apart pass by pass, and a third shows the frame at the lowest render scale.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <string>
#include <vector>

#include "bench/FullScreenPass.h"
#include "bench/bare/PlainPass.h"
#include "frontend/desktop/Window.h"
#include "frontend/render/Renderer.h"
#include "game/progress/Keys.h"
#include "platform/engine/Engine.h"
#include "platform/widgets/Button.h"
#include "scenes/RaceScene.h"
#include "scenes/SceneIndex.h"

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

using Clock = std::chrono::steady_clock;

double millisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// CPU time of the calling thread: the part of a frame the driver cannot spread over its
// rasteriser threads (vertex work, binning, our own walk over the scene).
double threadCpuMilliseconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// One race level in a 1920 x 1080 window, driven a couple of seconds in so the wake and the
// HUD are up.
struct SdlVideo {
    bool up = SDL_Init(SDL_INIT_VIDEO) == 0;
    ~SdlVideo() { SDL_Quit(); }
};

struct RaceWindow {
    SdlVideo sdl;  // first: shut down after everything that draws
    frontend::Window window;
    frontend::Renderer renderer;
    platform::Engine engine;
    const frontend::Overlay overlay;
    std::string error;

    bool open(int level) {
        if (!sdl.up) {
            error = std::string("no display: ") + SDL_GetError();
            return false;
        }
        if (!window.open("render bench", kWidth, kHeight, false, &error) || !renderer.init(&error)) return false;
        window.setVsync(false);
        scenes::registerGameScenes(engine);
        engine.store().setInt(std::string(game::keys::kLevels), level);
        engine.onSceneLoaded = [this](platform::Scene& scene) { renderer.sceneLoaded(scene); };
        engine.loadSceneNow(scenes::kRaceScene);
        for (int frame = 0; frame < 90; ++frame) {
            if (platform::SceneObject* pad = engine.scene().find(scenes::kThrottlePad)) {
                if (auto* button = pad->getComponent<platform::Button>()) button->setHeld(true);
            }
            engine.step(1.0f / 30.0f);
            frame_();
        }
        glFinish();
        return true;
    }
    // One presented frame, as the window presents it: no glFinish, the swap is where the
    // driver waits for what it needs.
    void frame_() {
        renderer.render(engine.scene(), kWidth, kHeight, overlay);
        window.swap();
    }
    // The median time from one swap to the next over `frames` frames presented back to back
    // (one more is drawn first, so every one measured follows a frame like it).
    double measureFrame(int frames = 15, double* mainThreadMs = nullptr) {
        std::vector<double> times, cpu;
        frame_();
        for (int i = 0; i < frames; ++i) {
            const Clock::time_point start = Clock::now();
            const double cpuStart = threadCpuMilliseconds();
            frame_();
            times.push_back(millisecondsSince(start));
            cpu.push_back(threadCpuMilliseconds() - cpuStart);
        }
        std::nth_element(times.begin(), times.begin() + frames / 2, times.end());
        std::nth_element(cpu.begin(), cpu.begin() + frames / 2, cpu.end());
        if (mainThreadMs) *mainThreadMs = cpu[static_cast<std::size_t>(frames / 2)];
        return times[static_cast<std::size_t>(frames / 2)];
    }
};

// Milliseconds of one yardstick pass, on its own (finished before and after).
template <typename Pass>
double timedPass(Pass& pass) {
    pass.begin(kWidth, kHeight);
    const Clock::time_point start = Clock::now();
    Pass::draw();
    const double ms = millisecondsSince(start);
    Pass::end();
    return ms;
}

double median(std::vector<double> values) {
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2), values.end());
    return values[values.size() / 2];
}

// Frames and both yardstick passes taken in turns, so a machine that gets busier or quieter
// during the run weighs on all alike; the medians and the ratios go into the counters.
void reportPass(benchmark::State& state, RaceWindow& race, int samples = 21) {
    bare::PlainPass plain;
    bench::FullScreenPass textured;
    if (!plain.init() || !textured.init()) {
        state.SkipWithError("a yardstick pass does not compile");
        return;
    }
    std::vector<double> frames, plains, textureds;
    for (int i = 0; i < samples; ++i) {
        frames.push_back(race.measureFrame(3));
        plains.push_back(timedPass(plain));
        textureds.push_back(timedPass(textured));
    }
    const double frameMs = median(frames), plainMs = median(plains), texturedMs = median(textureds);
    state.SetLabel("frames presented back to back, no glFinish; per plain and per textured pass");
    state.counters["frame_ms"] = frameMs;
    state.counters["plain_pass_ms"] = plainMs;
    state.counters["textured_pass_ms"] = texturedMs;
    state.counters["frame_per_plain_pass"] = frameMs / plainMs;
    state.counters["frame_per_textured_pass"] = frameMs / texturedMs;
    const frontend::RenderStats stats = race.renderer.stats();
    state.counters["draw_calls"] = stats.drawCalls;
    state.counters["instances"] = stats.instancesDrawn;
    state.counters["mesh_vertices"] = static_cast<double>(stats.meshVertices);
    state.counters["gl_objects_created_per_frame"] = stats.glObjectsCreatedLastFrame;
}

void raceFrame(benchmark::State& state) {
    RaceWindow race;
    if (!race.open(static_cast<int>(state.range(0)))) {
        state.SkipWithError(race.error.c_str());
        return;
    }
    frontend::RenderSettings settings;
    settings.sceneScale = static_cast<float>(state.range(1)) / 100.0f;
    race.renderer.setSettings(settings);
    race.measureFrame(3);
    for (auto _ : state) race.frame_();
    reportPass(state, race);
}

// The same frame with one pass left out at a time: what each pass costs.
void racePasses(benchmark::State& state) {
    RaceWindow race;
    if (!race.open(static_cast<int>(state.range(0)))) {
        state.SkipWithError(race.error.c_str());
        return;
    }
    double full = 0, fullCpu = 0, cpu = 0;
    for (auto _ : state) full = race.measureFrame(15, &fullCpu);
    state.counters["main_thread_ms"] = fullCpu;
    const struct {
        const char* name;
        bool frontend::RenderSettings::*pass;
    } passes[] = {{"meshes_ms", &frontend::RenderSettings::meshes},
                  {"water_ms", &frontend::RenderSettings::water},
                  {"sky_ms", &frontend::RenderSettings::sky},
                  {"ui_ms", &frontend::RenderSettings::ui}};
    for (const auto& p : passes) {
        frontend::RenderSettings settings;
        settings.*p.pass = false;
        race.renderer.setSettings(settings);
        race.measureFrame(3);
        state.counters[p.name] = full - race.measureFrame(15, &cpu);
        state.counters[std::string(p.name).replace(std::string(p.name).find("_ms"), 3, "_main_thread_ms")] =
            fullCpu - cpu;
    }
    frontend::RenderSettings nothing{1.0f, false, false, false, false};
    race.renderer.setSettings(nothing);
    race.measureFrame(3);
    state.counters["clear_and_present_ms"] = race.measureFrame();
    race.renderer.setSettings({});
    reportPass(state, race);
}

// Frames around each change of the render scale, one step at a time from 1 down to 0.5 and
// back, as the automatic scale makes them: the longest frame in the three after a change over
// the median frame. A change that builds targets or programs in its frame shows here.
void scaleChanges(benchmark::State& state) {
    RaceWindow race;
    if (!race.open(static_cast<int>(state.range(0)))) {
        state.SkipWithError(race.error.c_str());
        return;
    }
    frontend::RenderSettings settings;
    settings.scaleMayChange = true;
    race.renderer.setSettings(settings);
    race.measureFrame(5);
    std::vector<double> steady, afterChange;
    auto at = [&](int step) {
        settings.sceneScale = 1.0f - 0.1f * static_cast<float>(step);
        race.renderer.setSettings(settings);
        double longest = 0;
        for (int i = 0; i < 3; ++i) {
            const Clock::time_point start = Clock::now();
            race.frame_();
            longest = std::max(longest, millisecondsSince(start));
        }
        afterChange.push_back(longest);
        steady.push_back(race.measureFrame(5));
    };
    for (auto _ : state) {
        for (int step = 1; step <= 5; ++step) at(step);
        for (int step = 4; step >= 0; --step) at(step);
    }
    const double medianMs = median(steady);
    state.counters["median_frame_ms"] = medianMs;
    state.counters["longest_after_change_ms"] = *std::max_element(afterChange.begin(), afterChange.end());
    state.counters["first_change_ms"] = afterChange.front();  // the first frame drawn scaled
    state.counters["longest_per_median"] = *std::max_element(afterChange.begin(), afterChange.end()) / medianMs;
}

}  // namespace

BENCHMARK(scaleChanges)->Arg(5)->ArgName("level")->Unit(benchmark::kMillisecond)->Iterations(1);
// A forest, a cave and a sea level, at full resolution and at the lowest render scale.
BENCHMARK(raceFrame)
    ->ArgsProduct({{5, 15, 25}, {100, 50}})
    ->ArgNames({"level", "scale%"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);
BENCHMARK(racePasses)->Arg(5)->Arg(15)->Arg(25)->ArgName("level")->Unit(benchmark::kMillisecond)->Iterations(1);
