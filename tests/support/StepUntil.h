#pragma once

#include <chrono>
#include <functional>
#include <thread>

#include "engine/core/World.h"

namespace testing_support {

// Steps the world at 1/60 s (sleeping a millisecond a frame, so other threads move on)
// until `done` answers true or `realSeconds` pass (generous: sanitizer builds on a busy
// machine are slow); whether it did. For work that finishes on
// another thread and is handed to the main thread.
inline bool StepUntil(engine::World& world, const std::function<bool()>& done,
                      double realSeconds = 30.0) {
  const auto deadline = std::chrono::steady_clock::now() +
                        std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                            std::chrono::duration<double>(realSeconds));
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) {
      return false;
    }
    world.Step(1.0 / 60.0);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

}  // namespace testing_support
