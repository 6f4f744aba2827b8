#pragma once

#include <atomic>
#include <cstdint>
#include <optional>

namespace engine {

class World;

struct HeadlessLoopSettings {
  double fixedStepSeconds = 1.0 / 60.0;
  // Run this many frames as fast as possible, then stop; without a count the
  // loop keeps to real time until the world asks to quit.
  std::optional<uint64_t> frames;
};

// Steps a world at a fixed time step with no window and no sound. Ends when
// the frame count is reached, the world requests quit, or `interrupt` is set
// (from a signal handler, say); then tells every component the application quits.
// Returns the number of frames run.
uint64_t RunHeadless(World& world, const HeadlessLoopSettings& settings,
                     const std::atomic<bool>* interrupt = nullptr);

}  // namespace engine
