#pragma once

#include <memory>
#include <optional>

#include "engine/input/Input.h"
#include "engine/math/Vector.h"

namespace engine {

// How mouse events are read: positions times `scale` (a shown phone's points per window
// pixel), and with `asTouch` the left button and the moves while it is held as one finger
// (the other buttons and the bare pointer then say nothing, as on a phone).
struct MouseReading {
  float scale = 1.0f;
  bool asTouch = false;
};

// Turns the platform's event queue (keyboard, mouse, touch, gamepads, text, window focus)
// into InputEvents for an Input state. Gamepads are opened as they connect and closed as
// they go. One per program, on the main thread.
class InputEventSource {
 public:
  InputEventSource();
  ~InputEventSource();
  InputEventSource(const InputEventSource&) = delete;
  InputEventSource& operator=(const InputEventSource&) = delete;

  // What the events asked of the program rather than of the game.
  struct PollResult {
    bool closeRequested = false;     // the window's close button, or the system ending us
    bool fullscreenToggled = false;  // Alt+Enter or F11 (the key itself is not passed on)
    // The application went to the background (focus lost, minimised, a phone's home button)
    // or came back, as the last such event said; none when no event said either.
    std::optional<bool> applicationPaused;
    bool lowMemory = false;  // the system asked for memory back
  };

  // Feeds every event waiting in the platform's queue into `input`. Touch positions come
  // as fractions of the window and are scaled by `windowSize` (window pixels).
  PollResult Poll(Input& input, Vector2 windowSize, MouseReading mouse = {});

 private:
  struct Controllers;
  std::unique_ptr<Controllers> controllers_;
  bool gamepadsAvailable_ = false;
};

}  // namespace engine
