#pragma once

#include "engine/anim/AnimatorController.h"

namespace content {

// Parameters of the view-model controller, set by the weapon code.
inline constexpr const char* kViewModelFireTrigger = "Fire";  // each shot
inline constexpr const char* kViewModelReloadTrigger = "Reload";
inline constexpr const char* kViewModelMeleeTrigger = "Melee";  // a long gun's butt stroke
inline constexpr const char* kViewModelWhipTrigger = "Whip";    // a pistol whip
inline constexpr const char* kViewModelLowerTrigger = "Lower";  // a switch begins
inline constexpr const char* kViewModelRaiseTrigger = "Raise";  // the new weapon comes up
// Float, default 1: stretches the reload to the weapon's own reload time
// (kViewModelReloadSeconds / reload seconds).
inline constexpr const char* kViewModelReloadSpeed = "ReloadSpeed";
// Float, default 1: stretches the swing to the weapon's own swing time.
inline constexpr const char* kViewModelMeleeSpeed = "MeleeSpeed";

// States: "Idle" (looping sway), "Fire" (once, back to Idle), "Reload" (once, back to Idle),
// "Melee" and "Whip" (once each, back to Idle),
// "Lower" (once, then held down until Raise; shots and reloads are ignored meanwhile) and
// "Raise" (once, back to Idle). A switch lowers, waits for Lower's normalised time to reach 1,
// swaps the weapon model, and raises. One controller shared by every view model.
const engine::AnimatorControllerRef& ViewModelController();

}  // namespace content
