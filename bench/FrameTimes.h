#pragma once

#include <algorithm>
#include <chrono>
#include <ctime>
#include <vector>

#include <benchmark/benchmark.h>

// Each timed frame's wall time and the CPU time the whole process spent on it (the main thread
// and the software rasteriser's threads together). On a shared machine the wall time grows
// with whatever else runs; the CPU time stays close to the work the frame itself is.
class FrameTimes {
 public:
  void Start() {
    wallStart_ = std::chrono::steady_clock::now();
    cpuStart_ = CpuNow();
  }
  // Ends the frame and gives Google Benchmark its wall time.
  void Stop(benchmark::State& state) {
    const double wall =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wallStart_)
            .count();
    wall_.push_back(wall);
    cpu_.push_back(CpuNow() - cpuStart_);
    state.SetIterationTime(wall / 1000.0);
  }
  // median_ms (wall) and cpu_ms (CPU), medians over the frames.
  void Report(benchmark::State& state) const {
    state.counters["median_ms"] = Median(wall_);
    state.counters["cpu_ms"] = Median(cpu_);
  }

  static double Median(std::vector<double> values) {
    if (values.empty()) {
      return 0.0;
    }
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
  }

 private:
  static double CpuNow() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) * 1e-6;
  }

  std::chrono::steady_clock::time_point wallStart_;
  double cpuStart_ = 0.0;
  std::vector<double> wall_, cpu_;
};
