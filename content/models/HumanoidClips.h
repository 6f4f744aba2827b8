#pragma once

#include "engine/anim/AnimationClip.h"

namespace content {

// The soldier's motions, made from code and keyed on every bone of HumanoidRig. Each call
// builds a new clip; the soldier controller builds them once and shares them.

inline constexpr float kIdleCycleSeconds = 4.0f;
inline constexpr float kWalkCycleSeconds = 1.0f;  // two steps
inline constexpr float kRunCycleSeconds = 0.7f;
// The attack clip's recoil falls where the shot does: the default wind-up before an NPC fires.
inline constexpr float kAttackShotSeconds = 0.35f;
// As long as an NPC's weapon takes to reload.
inline constexpr float kReloadSeconds = 2.0f;

// Looping: breathing, a slow look around, rifle at low ready.
engine::AnimationClipRef MakeIdleClip();
// Looping: legs in opposite phase with knees bending through the swing, hips and shoulders
// counter-turning, the free left arm swinging against the left leg, rifle in the right hand.
engine::AnimationClipRef MakeWalkClip();
engine::AnimationClipRef MakeRunClip();
// Looping: down on the heels behind cover, breathing, peering either way.
engine::AnimationClipRef MakeCrouchClip();
// Once: the rifle tips over, the left hand brings up a fresh magazine and slaps it home.
engine::AnimationClipRef MakeReloadClip();
// Once: rifle up to the shoulder, the recoil kick, then held aimed.
engine::AnimationClipRef MakeAttackClip();
// Once: a flinch back and a recovery to standing.
engine::AnimationClipRef MakeHitClip();
// Once: knees give, the body topples backward and ends lying on its back.
engine::AnimationClipRef MakeDeathClip();

}  // namespace content
