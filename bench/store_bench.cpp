// Reads happen every frame, writes on pickups and button presses: how much each costs on the
// SQLite save file (every write committed to its log, the disk synced only by flush) and on
// the in-memory store. BM_SqliteSetIntPercentiles reports the p50, p99 and max of single
// setInt calls as counters, since a frame feels the slow ones, not the mean.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/services/Log.h"
#include "platform/store/SqliteStore.h"
#include "platform/store/Store.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kKeys[] = {"Secore", "SelectedCar", "Levels", "chk", "Unlock", "Unlock1", "Unlock2", "Car3"};

class SqliteFile {
public:
    SqliteFile() : folder_(fs::path("/tmp") / ("store-bench-" + std::to_string(getpid()))) {
        fs::remove_all(folder_);
        std::string error;
        store_ = platform::SqliteStore::open(folder_ / "progress.db", log_, &error);
        if (store_ == nullptr) {
            throw std::runtime_error(error);
        }
    }
    ~SqliteFile() {
        store_.reset();
        fs::remove_all(folder_);
    }
    platform::Store& store() { return *store_; }

private:
    fs::path folder_;
    platform::Log log_;
    std::unique_ptr<platform::SqliteStore> store_;
};

void setInts(benchmark::State& state, platform::Store& store) {
    int value = 0;
    for (auto _ : state) {
        // A new value every time: writing the value a key already holds costs nothing.
        ++value;
        store.setInt(kKeys[static_cast<unsigned>(value) % std::size(kKeys)], value);
    }
}

void getInts(benchmark::State& state, platform::Store& store) {
    for (const char* key : kKeys) {
        store.setInt(key, 1);
    }
    unsigned i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(store.getInt(kKeys[i++ % std::size(kKeys)]));
    }
}

void BM_SqliteSetInt(benchmark::State& state) {
    SqliteFile file;
    setInts(state, file.store());
}
// Each call timed on its own, a flush every 50 writes as a scene load would.
void BM_SqliteSetIntPercentiles(benchmark::State& state) {
    SqliteFile file;
    std::vector<double> micros;
    micros.reserve(1 << 16);
    int value = 0;
    for (auto _ : state) {
        ++value;
        const auto start = std::chrono::steady_clock::now();
        file.store().setInt(kKeys[static_cast<unsigned>(value) % std::size(kKeys)], value);
        const auto end = std::chrono::steady_clock::now();
        micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
        if (value % 50 == 0) {
            state.PauseTiming();
            file.store().flush();
            state.ResumeTiming();
        }
    }
    std::sort(micros.begin(), micros.end());
    auto at = [&](double fraction) {
        return micros[static_cast<std::size_t>(fraction * static_cast<double>(micros.size() - 1))];
    };
    state.counters["p50_us"] = at(0.50);
    state.counters["p99_us"] = at(0.99);
    state.counters["max_us"] = micros.back();
}
void BM_SqliteGetInt(benchmark::State& state) {
    SqliteFile file;
    getInts(state, file.store());
}
void BM_MemorySetInt(benchmark::State& state) {
    platform::MemoryStore store;
    setInts(state, store);
}
void BM_MemoryGetInt(benchmark::State& state) {
    platform::MemoryStore store;
    getInts(state, store);
}

BENCHMARK(BM_SqliteSetInt);
BENCHMARK(BM_SqliteSetIntPercentiles)->Iterations(5000);
BENCHMARK(BM_SqliteGetInt);
BENCHMARK(BM_MemorySetInt);
BENCHMARK(BM_MemoryGetInt);

}  // namespace
