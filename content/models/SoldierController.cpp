/*
 * Builds the soldier's animation state graph once and hands the same one to every caller. The
 * AnimState integer picks the lasting state, triggers cut in from any state for shots, flinches,
 * reloads and death, and the Crouch flag swaps Idle for a crouch. States and parameters are tied
 * together by their name strings.
 */
#include "content/models/SoldierController.h"

#include <memory>

#include "content/models/HumanoidClips.h"

namespace content {
namespace {

using engine::AnimatorCondition;
using engine::AnimatorController;

// Fades (seconds): quick enough to follow the NPC's 0.3 s ticks, slow enough not to pop.
constexpr float kLocomotionFade = 0.2f;
constexpr float kRaiseFade = 0.1f;
constexpr float kFlinchFade = 0.05f;
constexpr float kFallFade = 0.1f;

struct LoopState {
  SoldierAnimState value;
  const char* name;
};

// The loops in Build make their transitions from this table, so each name must match an AddState
// name, and a value without a row here is never reached through AnimState.
constexpr LoopState kAnimStates[] = {{SoldierAnimState::Idle, "Idle"},
                                     {SoldierAnimState::Walk, "Walk"},
                                     {SoldierAnimState::Run, "Run"},
                                     {SoldierAnimState::Attack, "Attack"}};

AnimatorCondition AnimStateIs(SoldierAnimState value) {
  return AnimatorCondition::Equals(kAnimStateParameter, static_cast<int>(value));
}

std::shared_ptr<AnimatorController> Build() {
  auto controller = std::make_shared<AnimatorController>("Soldier");
  controller->AddInteger(kAnimStateParameter, static_cast<int>(SoldierAnimState::Idle));
  controller->AddTrigger(kAttackTrigger);
  controller->AddTrigger(kHitTrigger);
  controller->AddTrigger(kDeathTrigger);
  controller->AddTrigger(kReloadTrigger);
  controller->AddBool(kCrouchParameter);

  controller->AddState({.name = "Idle", .clip = MakeIdleClip()});
  controller->AddState({.name = "Walk", .clip = MakeWalkClip()});
  controller->AddState({.name = "Run", .clip = MakeRunClip()});
  controller->AddState({.name = "Attack", .clip = MakeAttackClip(), .loop = false});
  controller->AddState({.name = "Hit", .clip = MakeHitClip(), .loop = false});
  controller->AddState({.name = "Reload", .clip = MakeReloadClip(), .loop = false});
  controller->AddState({.name = "Crouch", .clip = MakeCrouchClip()});
  // Since ignoreAnyState keeps the triggers from pulling the body out and no transition starts
  // from Death, a fallen soldier stays down.
  controller->AddState(
      {.name = "Death", .clip = MakeDeathClip(), .loop = false, .ignoreAnyState = true});

  // Death first: it wins over a flinch or a shot set in the same frame.
  controller->AddAnyStateTransition(
      "Death", {.conditions = {AnimatorCondition::Trigger(kDeathTrigger)}, .duration = kFallFade});
  // Going to itself lets each shot replay the recoil while Attack is already showing. AnimState
  // must be Attack as well, or the transition back to the state it names is open at once.
  controller->AddAnyStateTransition("Attack",
                                    {.conditions = {AnimatorCondition::Trigger(kAttackTrigger)},
                                     .duration = kRaiseFade,
                                     .canTransitionToSelf = true});
  controller->AddAnyStateTransition(
      "Hit", {.conditions = {AnimatorCondition::Trigger(kHitTrigger)}, .duration = kFlinchFade});
  controller->AddAnyStateTransition(
      "Reload",
      {.conditions = {AnimatorCondition::Trigger(kReloadTrigger)}, .duration = kRaiseFade});

  // Standing still behind cover, the soldier stays down; anything else brings it up.
  controller->AddTransition("Idle", "Crouch",
                            {.conditions = {AnimStateIs(SoldierAnimState::Idle),
                                            AnimatorCondition::IsTrue(kCrouchParameter)},
                             .duration = kLocomotionFade});
  controller->AddTransition(
      "Crouch", "Idle",
      {.conditions = {AnimatorCondition::IsFalse(kCrouchParameter)}, .duration = kLocomotionFade});
  // Crouch is not in the table, so it needs its own ways out. Idle is skipped because AnimState is
  // still Idle while crouching, and the soldier would stand up again at once.
  for (const LoopState& to : kAnimStates) {
    if (to.value != SoldierAnimState::Idle) {
      controller->AddTransition(
          "Crouch", to.name,
          {.conditions = {AnimStateIs(to.value)},
           .duration = to.value == SoldierAnimState::Attack ? kRaiseFade : kLocomotionFade});
    }
  }

  // Every AnimState value has its state, from each of the others.
  for (const LoopState& from : kAnimStates) {
    // Four states with three targets each give 12 transitions. In Walk, for example, AnimState 2
    // fades to Run over 0.2 s and AnimState 3 to Attack over 0.1 s.
    for (const LoopState& to : kAnimStates) {
      if (from.value != to.value) {
        controller->AddTransition(
            from.name, to.name,
            {.conditions = {AnimStateIs(to.value)},
             .duration = to.value == SoldierAnimState::Attack ? kRaiseFade : kLocomotionFade});
      }
    }
  }
  // A flinch or a reload returns, near its end, to whatever AnimState asks for.
  for (const char* oneShot : {"Hit", "Reload"}) {
    // AnimState already names some state when the clip starts, so without the exit time the clip
    // would be cut off at once. At 0.8 a one-second clip plays 0.8 s before fading. A crouching
    // soldier returns through Idle, which then leads to Crouch.
    for (const LoopState& to : kAnimStates) {
      controller->AddTransition(oneShot, to.name,
                                {.conditions = {AnimStateIs(to.value)},
                                 .hasExitTime = true,
                                 .exitTime = 0.8f,
                                 .duration = kLocomotionFade});
    }
  }
  return controller;
}

}  // namespace

const engine::AnimatorControllerRef& SoldierController() {
  static const engine::AnimatorControllerRef controller = Build();
  return controller;
}

}  // namespace content
