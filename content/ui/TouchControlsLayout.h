#pragma once

#include "engine/core/Node.h"
#include "engine/ui/TouchControls.h"

namespace content {

// The on-screen controls under a canvas: the stick's area on the left half, the look area on
// the right, fire (which also turns the view) and aim, jump, crouch, reload, melee, grenade,
// weapon switch and pause buttons. Left-handed mirrors everything across the screen.
engine::TouchControls& BuildTouchControls(engine::Node& canvasNode, bool leftHanded = false);

}  // namespace content
