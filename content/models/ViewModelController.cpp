/*
 * Builds the state machine that plays the first-person view model's clips, on the first call, and
 * hands the same one to each later caller. The parameters go in first, then the states that name
 * them, then the transitions. Triggers pull the machine out of whatever it is playing into a
 * one-shot state, which fades back to Idle at its end. Lowering is the exception: it holds until
 * the raise trigger.
 */
#include "content/models/ViewModelController.h"

#include <memory>

#include "content/models/ViewModelClips.h"

namespace content {
namespace {

using engine::AnimatorCondition;
using engine::AnimatorController;

constexpr float kSettleFade = 0.1f;  // seconds, back to the idle sway

std::shared_ptr<AnimatorController> Build() {
  auto controller = std::make_shared<AnimatorController>("ViewModel");
  controller->AddTrigger(kViewModelFireTrigger);
  controller->AddTrigger(kViewModelReloadTrigger);
  controller->AddTrigger(kViewModelMeleeTrigger);
  controller->AddTrigger(kViewModelWhipTrigger);
  controller->AddTrigger(kViewModelLowerTrigger);
  controller->AddTrigger(kViewModelRaiseTrigger);
  // At 1 a clip plays at its own length. The 2 s reload clip fits a weapon that reloads in 2.5 s
  // at a speed of 2.0 / 2.5 = 0.8.
  controller->AddFloat(kViewModelReloadSpeed, 1.0f);
  controller->AddFloat(kViewModelMeleeSpeed, 1.0f);

  controller->AddState({.name = "Idle", .clip = MakeViewModelIdleClip()});
  controller->AddState({.name = "Fire", .clip = MakeViewModelFireClip(), .loop = false});
  controller->AddState({.name = "Reload",
                        .clip = MakeViewModelReloadClip(),
                        .speedParameter = kViewModelReloadSpeed,
                        .loop = false});
  controller->AddState({.name = "Melee",
                        .clip = MakeViewModelMeleeClip(),
                        .speedParameter = kViewModelMeleeSpeed,
                        .loop = false});
  controller->AddState({.name = "Whip",
                        .clip = MakeViewModelWhipClip(),
                        .speedParameter = kViewModelMeleeSpeed,
                        .loop = false});
  // ignoreAnyState keeps a shot or reload from pulling the gun back into view in mid-switch; the
  // raise trigger is the one way out.
  controller->AddState(
      {.name = "Lower", .clip = MakeViewModelLowerClip(), .loop = false, .ignoreAnyState = true});
  controller->AddState({.name = "Raise", .clip = MakeViewModelRaiseClip(), .loop = false});

  // Lowering wins over a shot or a reload asked for in the same frame.
  controller->AddAnyStateTransition(
      "Lower",
      {.conditions = {AnimatorCondition::Trigger(kViewModelLowerTrigger)}, .duration = 0.05f});
  controller->AddAnyStateTransition(
      "Reload",
      {.conditions = {AnimatorCondition::Trigger(kViewModelReloadTrigger)}, .duration = 0.1f});
  controller->AddAnyStateTransition(
      "Melee",
      {.conditions = {AnimatorCondition::Trigger(kViewModelMeleeTrigger)}, .duration = 0.05f});
  controller->AddAnyStateTransition(
      "Whip",
      {.conditions = {AnimatorCondition::Trigger(kViewModelWhipTrigger)}, .duration = 0.05f});
  // Each shot restarts the kick, also on top of the last one.
  controller->AddAnyStateTransition(
      "Fire", {.conditions = {AnimatorCondition::Trigger(kViewModelFireTrigger)},
               .duration = 0.02f,
               .canTransitionToSelf = true});
  // No blend is needed: Raise starts from the pose in which Lower ends, out of sight.
  controller->AddTransition(
      "Lower", "Raise",
      {.conditions = {AnimatorCondition::Trigger(kViewModelRaiseTrigger)}, .duration = 0.0f});
  // Lower is left out, or the old weapon would come back up by itself. An exit time of 1 is the
  // clip's end at whatever speed it plays.
  for (const char* oneShot : {"Fire", "Reload", "Melee", "Whip", "Raise"}) {
    controller->AddTransition(oneShot, "Idle",
                              {.hasExitTime = true, .exitTime = 1.0f, .duration = kSettleFade});
  }
  return controller;
}

}  // namespace

const engine::AnimatorControllerRef& ViewModelController() {
  static const engine::AnimatorControllerRef controller = Build();
  return controller;
}

}  // namespace content
