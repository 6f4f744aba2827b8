#pragma once

#include "engine/anim/AnimationClip.h"

namespace content {

// Motions of the first-person view model (ViewModelRig), made from code.

inline constexpr float kViewModelFireSeconds = 0.25f;
inline constexpr float kViewModelReloadSeconds = 2.0f;   // at ReloadSpeed 1
inline constexpr float kViewModelSwitchSeconds = 0.35f;  // each of lowering and raising

// Looping: a slow figure-of-eight sway of the held weapon.
engine::AnimationClipRef MakeViewModelIdleClip();
// Once: the kick back and muzzle climb of one shot, and the return.
engine::AnimationClipRef MakeViewModelFireClip();
// Once: lower and tilt, the left hand takes the magazine out and puts one in, raise.
engine::AnimationClipRef MakeViewModelReloadClip();
// Once each: down out of sight and held there; back up from there.
engine::AnimationClipRef MakeViewModelLowerClip();
engine::AnimationClipRef MakeViewModelRaiseClip();

}  // namespace content
