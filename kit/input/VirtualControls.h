#pragma once

#include "engine/math/Vector.h"

namespace kit {

// What the on-screen controls report for this frame. The touch widgets fill it in (the move
// stick, the look drag area and the buttons); InputControl merges it with the keyboard, mouse
// and gamepad at the start of the next frame. Held fields stay as the widgets leave them; the
// look drag, the "pressed" edges and the weapon choice are used up by that one frame, so a
// widget only ever sets them.
struct VirtualControls {
  engine::Vector2 move{0.0f, 0.0f};        // stick deflection, [-1, 1] each, y forward
  engine::Vector2 lookPixels{0.0f, 0.0f};  // drag this frame, screen pixels, y up
  bool fireHeld = false;
  bool aimHeld = false;
  bool sprintHeld = false;
  bool grenadeHeld = false;
  bool leanLeftHeld = false;
  bool leanRightHeld = false;
  bool cameraToggleHeld = false;
  bool jumpPressed = false;
  bool crouchPressed = false;
  bool pronePressed = false;
  bool reloadPressed = false;
  bool meleePressed = false;
  bool usePressed = false;
  bool cameraTogglePressed = false;
  int weaponNumber = 0;            // 1-based weapon chosen this frame, 0 for none
  bool nextWeaponPressed = false;  // the next carried weapon (a number chosen wins)
};

}  // namespace kit
