// The cost of the frame loop itself: one engine frame with many active components, each with
// an update, a late update and a routine resumed every frame; and 100 of them beside hidden
// courses of tickers, which should cost the same whatever their size.
#include <benchmark/benchmark.h>

#include "platform/engine/Engine.h"

namespace {

class Ticker : public platform::Component {
public:
    void start() override { startRoutine(everyFrame()); }
    void update() override { transform().localPosition.x += time().deltaTime(); }
    void lateUpdate() override { transform().localPosition.y = transform().localPosition.x * 0.5f; }
    platform::Routine everyFrame() {
        for (;;) {
            co_await platform::NextFrame{};
            ++ticks;
        }
    }
    long ticks = 0;
};

void EngineFrame(benchmark::State& state) {
    platform::Engine engine;
    const auto count = static_cast<int>(state.range(0));
    engine.buildScene([&](platform::Scene& scene) {
        for (int i = 0; i < count; ++i) scene.create("ticker" + std::to_string(i)).addComponent<Ticker>();
    });
    engine.step(1.0f / 60.0f);
    for (auto _ : state) {
        engine.step(1.0f / 60.0f);
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(EngineFrame)->Arg(100)->Arg(1000)->Arg(10000);

void EngineFrameBesideHiddenObjects(benchmark::State& state) {
    platform::Engine engine;
    const auto hidden = static_cast<int>(state.range(0));
    engine.buildScene([&](platform::Scene& scene) {
        for (int i = 0; i < 100; ++i) scene.create("ticker" + std::to_string(i)).addComponent<Ticker>();
        platform::SceneObject& course = scene.create("course");
        for (int i = 0; i < hidden; ++i) scene.create("hidden" + std::to_string(i), &course).addComponent<Ticker>();
        course.setActive(false);
    });
    engine.step(1.0f / 60.0f);
    for (auto _ : state) {
        engine.step(1.0f / 60.0f);
    }
    state.counters["walked"] = static_cast<double>(engine.scene().activeComponentCount());
    state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(EngineFrameBesideHiddenObjects)->Arg(0)->Arg(1000)->Arg(10000);

}  // namespace
