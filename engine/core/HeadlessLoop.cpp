/*
 * Steps the world until an interrupt, the frame count or a quit request stops it, checking before
 * each step, and then calls Quit. Given a frame count it doesn't sleep; without one it paces
 * itself on the steady clock.
 */
#include "engine/core/HeadlessLoop.h"

#include <chrono>
#include <thread>

#include "engine/core/World.h"

namespace engine {

uint64_t RunHeadless(World& world, const HeadlessLoopSettings& settings,
                     const std::atomic<bool>* interrupt) {
  using SteadyClock = std::chrono::steady_clock;
  const auto step = std::chrono::duration_cast<SteadyClock::duration>(
      std::chrono::duration<double>(settings.fixedStepSeconds));
  auto nextFrame = SteadyClock::now();
  uint64_t frames = 0;
  auto keepGoing = [&] {
    const bool interrupted = interrupt != nullptr && interrupt->load();
    const bool counted = settings.frames.has_value() && frames >= *settings.frames;
    return !interrupted && !counted && !world.quitRequested();
  };
  while (keepGoing()) {
    world.Step(settings.fixedStepSeconds);
    ++frames;
    if (!settings.frames) {
      // Adding to the planned time, not to the current one, keeps sleep overshoot from building
      // up.
      nextFrame += step;
      std::this_thread::sleep_until(nextFrame);
    }
  }
  world.Quit();
  return frames;
}

}  // namespace engine
