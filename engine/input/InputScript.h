#pragma once

#include <cstddef>
#include <filesystem>
#include <string_view>
#include <vector>

#include "engine/core/Result.h"
#include "engine/input/InputEvent.h"
#include "engine/math/Vector.h"

namespace engine {

// Script positions are given on a canvas of this size (pixels) and scaled to the window's
// size when played, so one script drives any window the same way.
inline constexpr Vector2 kScriptCanvasSize{1280.0f, 720.0f};

// Finger ids a script may name; taps and drags take ids from this number up.
inline constexpr int64_t kScriptFingerIdLimit = 1000;

// Drags move their finger this often (seconds), whatever the frame rate that plays them.
inline constexpr double kDragStepSeconds = 1.0 / 60.0;
// Longer drags are refused: each step is an event, and a mistyped duration must not cost
// the run all its memory.
inline constexpr double kMaxDragSeconds = 60.0;

// Larger scripts are refused: one plays at most this many events (a drag plays one each
// kDragStepSeconds; these would be 48 MB), and its file holds at most this many bytes.
inline constexpr size_t kMaxScriptEvents = 1'000'000;
inline constexpr size_t kMaxScriptFileBytes = 16 * 1024 * 1024;

struct ScriptedEvent {
  double timeSeconds = 0.0;  // from the start of playing, unscaled
  InputEvent event;          // positions and motion in canvas pixels
};

// Timed input for unattended runs (--input FILE), one event per line:
//
//   # a comment; blank lines are fine
//   0.50 key down W             key down|up NAME (KeyName's names: W, Space, LeftShift, F11)
//   1.20 key up W
//   0.30 mouse move 10 -4       relative motion
//   0.30 mouse position 640 360
//   0.40 mouse down Left        mouse down|up Left|Right|Middle|Back|Forward
//   0.60 mouse wheel 1          notches, positive away from the user
//   0.80 tap 640 360            a finger down and up again
//   1.00 drag 100 600 300 600 0.5   from (x1, y1) to (x2, y2) over a duration in seconds
//   2.00 finger down 1 200 500  finger down|move ID X Y, finger up ID [X Y]
//   2.50 text "abc"             typed text; \" and \\ inside the quotes
//
// Times are seconds from the start, in any order (events at the same time keep their line
// order). A text command may be followed by a comment; other commands too.
class InputScript {
 public:
  // `sourceName` starts each error message: "input.txt:3: unknown key \"Q1\"".
  static Result<InputScript> Parse(std::string_view text,
                                   std::string_view sourceName = "input script");
  // Reads and parses a file; a failure is logged once.
  static Result<InputScript> Load(const std::filesystem::path& file);

  // Sorted by time.
  const std::vector<ScriptedEvent>& events() const { return events_; }
  double durationSeconds() const { return events_.empty() ? 0.0 : events_.back().timeSeconds; }

 private:
  std::vector<ScriptedEvent> events_;
};

}  // namespace engine
