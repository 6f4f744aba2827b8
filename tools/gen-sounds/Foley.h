#pragma once

#include "Dsp.h"

namespace gensounds {

// Footsteps on hard ground; `variation` (0, 1, 2 …) picks one of several takes.
Signal WalkStep(int variation);
Signal RunStep(int variation);
// Footsteps on steel plate and on wooden boards.
Signal MetalStep(int variation);
Signal WoodStep(int variation);

// Bullets arriving.
Signal ConcreteImpact();
Signal MetalImpact();
Signal WoodImpact();
Signal FleshImpact();
Signal DirtImpact();
Signal SandImpact();
Signal SnowImpact();

// A weapon swung at arm's length, and the blow of its butt landing.
Signal MeleeSwing();
Signal MeleeHit();

// Feedback to the player.
Signal HitMarker();
Signal HeadshotSting();
Signal Pickup();
Signal UiClick();

}  // namespace gensounds
