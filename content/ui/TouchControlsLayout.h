#pragma once

#include <span>

#include "engine/core/Node.h"
#include "engine/math/Vector.h"
#include "engine/ui/TouchControls.h"
#include "kit/input/VirtualControls.h"

namespace content {

struct TouchControlsOptions {
  bool leftHanded = false;  // mirrors everything across the screen
  bool pause = true;        // a pause button, for scenes that have a pause menu
};

// What a button does to the player's input: `whileHeld` is set for as long as the button is
// held, `onPress` raised in the frame it goes down. A button with neither (pause) is read from
// the controls by whoever shows what it opens.
struct TouchBinding {
  bool kit::VirtualControls::*whileHeld = nullptr;
  bool kit::VirtualControls::*onPress = nullptr;
};

struct TouchButtonSpec {
  const char* action;  // the engine button's action
  const char* icon;
  engine::Vector2 anchor;    // right-handed
  engine::Vector2 position;  // from the anchor, canvas units
  float size;
  engine::TouchButton::Mode mode;
  bool turnsView;  // a drag that starts on it turns the view as well
  TouchBinding binding;
};

// Every button of the on-screen controls, in the one table that both lays them out and binds
// them to the player's input.
std::span<const TouchButtonSpec> TouchButtons();

// The player's left-handed setting, off when the world has no store.
bool StoredLeftHanded(engine::World& world);

// The on-screen controls under a canvas: the stick's area on the left half, the look area on
// the right, and the buttons of TouchButtons (the pause button unless left out).
engine::TouchControls& BuildTouchControls(engine::Node& canvasNode,
                                          const TouchControlsOptions& options = {});

}  // namespace content
