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

  // The game's own loop: each frame is stepped and shown without waiting for it to be drawn,
  // so the next frame's simulation and set-up overlap the rasteriser's work on the last (the
  // renderer keeps one frame in flight). The median time between `count` such frames is the
  // rate that loop sustains; each frame still waits for the one before it to be done.
  template <typename StepAndShow>
  static double MedianPeriod(int count, StepAndShow&& stepAndShow) {
    std::vector<double> periods;
    auto last = std::chrono::steady_clock::now();
    for (int frame = 0; frame < count; ++frame) {
      stepAndShow();
      const auto now = std::chrono::steady_clock::now();
      periods.push_back(std::chrono::duration<double, std::milli>(now - last).count());
      last = now;
    }
    return Median(periods);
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
