#pragma once

#include "engine/core/Node.h"
#include "engine/ui/TouchControls.h"

namespace content {

struct TouchControlsOptions {
  bool leftHanded = false;  // mirrors everything across the screen
  bool pause = true;        // a pause button, for scenes that have a pause menu
};

// The on-screen controls under a canvas: the stick's area on the left half, the look area on
// the right, fire (which also turns the view) and aim, jump, crouch, reload, melee, grenade,
// weapon switch and (unless left out) pause buttons.
engine::TouchControls& BuildTouchControls(engine::Node& canvasNode,
                                          const TouchControlsOptions& options = {});

}  // namespace content
