#pragma once

#include <cstddef>

#include "engine/input/Input.h"
#include "engine/input/InputScript.h"

namespace engine {

class World;

// Plays a script into the world's input, in headless and windowed runs alike. An event is
// fed in the first frame whose unscaled time has reached the event's time (counted from
// when playing began), so at 60 frames a second an event at 0.5 s lands on frame 30.
// Unscaled, because a paused game (time scale 0) still takes taps on its menus. Positions
// are scaled from the script's canvas to the input's screen size as they are played.
class InputScriptPlayer {
 public:
  InputScriptPlayer(World& world, InputScript script);
  ~InputScriptPlayer();
  InputScriptPlayer(const InputScriptPlayer&) = delete;
  InputScriptPlayer& operator=(const InputScriptPlayer&) = delete;

  // Plays `script` from now on as one of the world's services (it lives as long as the
  // world, through scene loads), replacing any script already playing.
  static InputScriptPlayer& Play(World& world, InputScript script);

  bool finished() const { return next_ >= script_.events().size(); }

 private:
  void FeedDue(Input& input);

  World& world_;
  Input& input_;
  InputScript script_;
  double startSeconds_;  // the world's unscaled time when playing began
  size_t next_ = 0;
  Input::FeederId feederId_;
};

}  // namespace engine
