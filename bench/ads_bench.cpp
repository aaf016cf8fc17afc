// Cost of the advert requests a frozen failed race makes on every frame. Global operator new is
// replaced here to report heap allocations per request, which must stay at zero.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "platform/ads/AdsService.h"
#include "platform/services/Log.h"

namespace {
std::atomic<long> allocations{0};
}  // namespace

void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) {
        return p;
    }
    throw std::bad_alloc();
}
// GCC takes the free() of a replaced operator delete for a mismatch with operator new.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

namespace {

void readyService(platform::AdsService& ads) {
    ads.initialize(true);
    ads.update(0.0);
    ads.update(platform::AdsService::kStartupDelaySeconds);
}

void reportAllocations(benchmark::State& state, long before) {
    state.counters["allocs_per_request"] =
        benchmark::Counter(static_cast<double>(allocations.load() - before), benchmark::Counter::kAvgIterations);
}

// One interstitial on screen, every further request inside the 30 s cap.
void BM_CappedInterstitial(benchmark::State& state) {
    platform::Log log;
    platform::AdsService ads(log);
    readyService(ads);
    ads.showInterstitial(1);
    const long before = allocations.load();
    for (auto _ : state) {
        ads.showInterstitial(1);
    }
    benchmark::DoNotOptimize(ads.history().total());
    reportAllocations(state, before);
}
BENCHMARK(BM_CappedInterstitial);

// What the engine and the failed race ask of the service in one frame at 60 frames a second.
void BM_FailedRaceFrame(benchmark::State& state) {
    platform::Log log;
    platform::AdsService ads(log);
    readyService(ads);
    double now = platform::AdsService::kStartupDelaySeconds;
    const long before = allocations.load();
    for (auto _ : state) {
        now += 1.0 / 60.0;
        ads.update(now);
        ads.hideBanner();
        ads.showInterstitial(1);
    }
    benchmark::DoNotOptimize(ads.history().total());
    reportAllocations(state, before);
}
BENCHMARK(BM_FailedRaceFrame);

}  // namespace
