#include "engine/platform/WindowedLoop.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "engine/core/FramePacing.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/InputEventSource.h"
#include "engine/platform/Window.h"

namespace engine {
namespace {

Vector2 ToVector(PixelSize size) {
  return Vector2{static_cast<float>(size.width), static_cast<float>(size.height)};
}

// The real time since the last frame, within bounds, unless the run keeps a fixed step.
double StepSeconds(const WindowedLoopSettings& settings, uint64_t framesRun, double elapsed) {
  if (settings.fixedStepSeconds) {
    return *settings.fixedStepSeconds;
  }
  return framesRun == 0 ? settings.firstStepSeconds
                        : std::clamp(elapsed, 0.0, settings.maxStepSeconds);
}

// The tighter of the window's cap and the world's pacing (which a setting may change at any
// frame); zero when neither caps the rate.
std::chrono::steady_clock::duration FrameInterval(World& world, const Window& window) {
  const int windowCap = window.frameRateCap();
  const int worldCap = FramePacing::Of(world).frameRateCap;
  const int cap = windowCap > 0 && worldCap > 0 ? std::min(windowCap, worldCap)
                                                : std::max(std::max(windowCap, worldCap), 0);
  if (cap == 0) {
    return std::chrono::steady_clock::duration::zero();
  }
  return std::chrono::duration_cast<std::chrono::steady_clock::duration>(
      std::chrono::duration<double>(1.0 / cap));
}

}  // namespace

uint64_t RunWindowed(World& world, Window& window, const WindowedLoopSettings& settings,
                     const std::atomic<bool>* interrupt) {
  using SteadyClock = std::chrono::steady_clock;
  Input& input = Input::Of(world);
  InputEventSource events;

  uint64_t frames = 0;
  bool closed = false;
  auto previousFrame = SteadyClock::now();
  auto keepGoing = [&] {
    const bool interrupted = interrupt != nullptr && interrupt->load();
    const bool counted = settings.frames.has_value() && frames >= *settings.frames;
    return !interrupted && !counted && !closed && !world.quitRequested();
  };
  while (keepGoing()) {
    const auto frameStart = SteadyClock::now();

    // Events first: the world's input step applies them at the start of this frame.
    const InputEventSource::PollResult polled =
        events.Poll(input, ToVector(window.windowSize()),
                    {.scale = window.pointerScale(), .asTouch = window.mouseAsTouch()});
    if (polled.closeRequested) {
      closed = true;
      break;
    }
    if (polled.fullscreenToggled) {
      window.SetFullscreen(!window.fullscreen());
    }
    if (polled.applicationPaused) {
      world.SetApplicationPaused(*polled.applicationPaused);
    }
    if (polled.lowMemory) {
      world.ReportLowMemory();
    }
    input.SetScreenSize(ToVector(window.windowSize()));
    input.SetSafeAreaInsets(window.safeAreaInsets());

    const double elapsed = std::chrono::duration<double>(frameStart - previousFrame).count();
    previousFrame = frameStart;
    world.Step(StepSeconds(settings, frames, elapsed));

    // Apply what the frame asked of the pointer and keyboard, then show it.
    window.ApplyCursor(input.cursorLockMode(), input.cursorVisible());
    window.SetTextInputActive(input.textInputActive());
    window.SwapBuffers();
    ++frames;

    if (const auto capInterval = FrameInterval(world, window);
        capInterval > SteadyClock::duration::zero()) {
      std::this_thread::sleep_until(frameStart + capInterval);
    }
  }
  world.Quit();
  return frames;
}

}  // namespace engine
