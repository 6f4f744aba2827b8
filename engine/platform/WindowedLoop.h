#pragma once

#include <atomic>
#include <cstdint>
#include <optional>

namespace engine {

class Window;
class World;

struct WindowedLoopSettings {
  // Run this many frames, then stop; without a count the loop runs until asked to end.
  std::optional<uint64_t> frames;
  // A long stall (a breakpoint, a window being dragged) steps the world by at most this
  // (seconds), so physics and timers do not leap.
  double maxStepSeconds = 0.1;
  // The first frame has no previous one to measure from.
  double firstStepSeconds = 1.0 / 60.0;
  // Step every frame by exactly this instead of the real time, so a counted run (a
  // screenshot at frame N, an input script's timings) comes out the same however fast the
  // machine draws.
  std::optional<double> fixedStepSeconds = std::nullopt;
};

// The real-time main loop. Each frame: the platform's events go into the world's input
// state, the world steps by the real time since the last frame (clamped) or by the fixed step, the
// pointer and keyboard requests are applied, and the frame is shown. Rendering is the renderer's
// own hook inside the world's frame; this only swaps. Paced by vsync, the window's frame-rate
// cap and the world's FramePacing (read every frame). Ends on the window's close button, the
// world's quit request, the frame count, or `interrupt`; then tells every component the application
// quits. Returns the number of frames run.
uint64_t RunWindowed(World& world, Window& window, const WindowedLoopSettings& settings = {},
                     const std::atomic<bool>* interrupt = nullptr);

}  // namespace engine
