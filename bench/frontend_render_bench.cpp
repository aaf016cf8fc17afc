// Frame time of a race frame at 1920 x 1080 in an offscreen framebuffer (under Xvfb this is
// Mesa's software renderer), with the draw calls and the GL objects a steady frame creates.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <memory>
#include <string>

#include "frontend/render/OffscreenContext.h"
#include "frontend/render/Renderer.h"
#include "game/platform/engine/Engine.h"
#include "game/platform/widgets/Button.h"
#include "game/progress/Keys.h"
#include "scenes/RaceScene.h"
#include "scenes/SceneIndex.h"

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

// One race level, driven a couple of seconds in so the wake and the HUD are up.
void raceFrame(benchmark::State& state) {
    frontend::OffscreenContext context;
    std::string error;
    if (!context.open(kWidth, kHeight, &error)) {
        state.SkipWithError(("no display: " + error).c_str());
        return;
    }
    frontend::Renderer renderer;
    if (!renderer.init(&error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    platform::Engine engine;
    scenes::registerGameScenes(engine);
    engine.store().setInt(std::string(game::keys::kLevels), static_cast<int>(state.range(0)));
    engine.onSceneLoaded = [&renderer](platform::Scene& scene) { renderer.sceneLoaded(scene); };
    engine.loadSceneNow(scenes::kRaceScene);
    const frontend::Overlay overlay;
    for (int frame = 0; frame < 90; ++frame) {
        if (platform::SceneObject* pad = engine.scene().find(scenes::kThrottlePad)) {
            if (auto* button = pad->getComponent<platform::Button>()) button->setHeld(true);
        }
        engine.step(1.0f / 30.0f);
        context.bind();
        renderer.render(engine.scene(), kWidth, kHeight, overlay);
    }
    glFinish();

    for (auto _ : state) {
        context.bind();
        renderer.render(engine.scene(), kWidth, kHeight, overlay);
        glFinish();  // the frame is done when the pixels are
    }
    const frontend::RenderStats stats = renderer.stats();
    state.counters["draw_calls"] = stats.drawCalls;
    state.counters["instances"] = stats.instancesDrawn;
    state.counters["ui_quads"] = stats.uiQuads;
    state.counters["gl_objects_created_per_frame"] = stats.glObjectsCreatedLastFrame;
    state.counters["unknown_meshes"] = stats.unknownMeshObjects;
}

}  // namespace

// A forest, a cave and a sea level.
BENCHMARK(raceFrame)->Arg(5)->Arg(15)->Arg(25)->Unit(benchmark::kMillisecond)->Iterations(20);
