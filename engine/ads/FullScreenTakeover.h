#pragma once

#include "engine/input/CursorLockMode.h"
#include "engine/input/Input.h"

namespace engine {

class World;

// What a full-screen advert does to the game while it shows, as an advert that takes the
// screen on a phone does: the game is paused (time scale 0), every input event goes to the
// advert, and the pointer is free and visible so the advert can be tapped or clicked. On its
// end the time scale, the pointer's lock and its visibility are put back exactly as they were.
class FullScreenTakeover {
 public:
  FullScreenTakeover(World& world, Input::Capture receiver);
  ~FullScreenTakeover();
  FullScreenTakeover(const FullScreenTakeover&) = delete;
  FullScreenTakeover& operator=(const FullScreenTakeover&) = delete;

 private:
  World& world_;
  double timeScale_;
  CursorLockMode cursorLockMode_;
  bool cursorVisible_;
};

}  // namespace engine
