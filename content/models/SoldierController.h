#pragma once

#include "engine/anim/AnimatorController.h"

namespace content {

// The soldier's animator parameters, as the NPC code sets them.
inline constexpr const char* kAnimStateParameter = "AnimState";  // integer, SoldierAnimState
inline constexpr const char* kAttackTrigger = "Attack";          // each shot, with AnimState Attack
inline constexpr const char* kHitTrigger = "Hit";                // a flinch from whatever plays
inline constexpr const char* kDeathTrigger = "Death";            // falls and stays down
inline constexpr const char* kReloadTrigger = "Reload";          // a magazine change
inline constexpr const char* kCrouchParameter = "Crouch";        // bool: down behind cover

enum class SoldierAnimState { Idle = 0, Walk = 1, Run = 2, Attack = 3 };

// States "Idle", "Walk", "Run" and "Attack" follow AnimState, and "Crouch" stands for "Idle"
// while Crouch is set; the Attack trigger restarts "Attack" (rifle up, recoil, held aimed) from
// any state, Hit plays "Hit" and Reload plays "Reload", each returning to the state AnimState
// names, Death plays "Death", which plays once (its normalised time reaches 1 when the body is
// down) and which nothing leaves. One controller shared by every soldier.
const engine::AnimatorControllerRef& SoldierController();

}  // namespace content
