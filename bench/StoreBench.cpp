#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <unistd.h>

#include "engine/storage/KeyValueStore.h"

namespace {

namespace fs = std::filesystem;

// A store in its own temporary folder, removed afterwards.
class BenchStore {
 public:
  BenchStore()
      : folder_(fs::temp_directory_path() /
                ("skirmish-store-bench-" + std::to_string(::getpid()))) {
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    auto opened = engine::KeyValueStore::Open(folder_ / "store.db");
    if (opened) {
      store_ = std::move(opened.Value());
    }
  }
  ~BenchStore() {
    store_.reset();
    fs::remove_all(folder_);
  }
  BenchStore(const BenchStore&) = delete;
  BenchStore& operator=(const BenchStore&) = delete;

  engine::KeyValueStore* Store() { return store_.get(); }

 private:
  fs::path folder_;
  std::unique_ptr<engine::KeyValueStore> store_;
};

double PercentileMicroseconds(std::vector<double>& samples, double fraction) {
  if (samples.empty()) {
    return 0.0;
  }
  const auto rank = static_cast<size_t>(fraction * static_cast<double>(samples.size() - 1));
  std::nth_element(samples.begin(), samples.begin() + static_cast<std::ptrdiff_t>(rank),
                   samples.end());
  return samples[rank];
}

// One durable SetInt per iteration. The goal is a median set of 50 µs or less; the mean
// alone would hide how the periodic WAL checkpoints spread the times, so each set is also
// timed and the median and 99th percentile are reported as counters (µs).
void BM_StoreSet(benchmark::State& state) {
  BenchStore bench;
  engine::KeyValueStore* store = bench.Store();
  if (store == nullptr) {
    state.SkipWithError("cannot open the store");
    return;
  }
  std::vector<double> samples;
  samples.reserve(1 << 16);
  int value = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    const bool written = store->SetInt("bench", ++value);
    const auto stop = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(written);
    samples.push_back(std::chrono::duration<double, std::micro>(stop - start).count());
  }
  state.counters["median_us"] = PercentileMicroseconds(samples, 0.5);
  state.counters["p99_us"] = PercentileMicroseconds(samples, 0.99);
}
BENCHMARK(BM_StoreSet)->Unit(benchmark::kMicrosecond);

}  // namespace
