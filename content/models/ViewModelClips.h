#pragma once

#include "engine/anim/AnimationClip.h"
#include "kit/weapons/WeaponConfig.h"

namespace content {

// Motions of the first-person view model (ViewModelRig), made from code.

inline constexpr float kViewModelFireSeconds = 0.2f;
inline constexpr float kViewModelReloadSeconds = 2.0f;   // at ReloadSpeed 1
inline constexpr float kViewModelSwitchSeconds = 0.35f;  // each of lowering and raising
inline constexpr float kViewModelMeleeSeconds = 0.6f;    // at MeleeSpeed 1

// Looping: a slow figure-of-eight sway of the held weapon.
engine::AnimationClipRef MakeViewModelIdleClip();
// Once: the kick back and muzzle climb of one shot, and the return.
engine::AnimationClipRef MakeViewModelFireClip();
// Once: lower and tilt, the left hand takes the magazine out and puts one in, raise.
engine::AnimationClipRef MakeViewModelReloadClip();
// Once each, at full reach when the kit lands the blow (kit::kMeleeStrikeAt of the way
// through), then back to the hold: a long gun's butt stroke, the stock driven forward and
// across to the left; a pistol whip, the gun raised and brought down and across, grip first.
engine::AnimationClipRef MakeViewModelMeleeClip();
engine::AnimationClipRef MakeViewModelWhipClip();
// Once each: down out of sight and held there; back up from there.
engine::AnimationClipRef MakeViewModelLowerClip();
engine::AnimationClipRef MakeViewModelRaiseClip();

}  // namespace content
