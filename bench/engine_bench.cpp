// The cost of the frame loop itself: one engine frame with many active components, each with
// an update, a late update and a routine resumed every frame.
#include <benchmark/benchmark.h>

#include "game/platform/engine/Engine.h"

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

}  // namespace
