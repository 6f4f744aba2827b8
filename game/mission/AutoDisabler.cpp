/*
 * Each enable restores the scale saved in Awake and starts a timed routine, which ends by
 * switching the node off, either directly or through a scheduled call after shrinking it to
 * nothing.
 */
#include "game/mission/AutoDisabler.h"

#include "engine/core/World.h"

namespace game {

void AutoDisabler::Awake() {
  shownScale_ = node().transform().localScale();
}

void AutoDisabler::OnEnable() {
  // The previous showing may have ended with the scale at zero.
  node().transform().SetLocalScale(shownScale_);
  if (node().name() == "PickExtraWeapon") {
    ActiveParticle();
  }
  StartRoutine("Disbaler", Disbaler());
}

// One of all but the last effect.
void AutoDisabler::ActiveParticle() {
  for (const engine::Handle<engine::Node>& particle : particles) {
    if (engine::Node* effect = particle.Get()) {
      effect->SetActive(false);
    }
  }
  if (particles.size() < 2) {
    return;
  }
  // The upper bound is exclusive: with three effects the pick is 0 or 1.
  const int pick = world().random().Range(0, static_cast<int>(particles.size()) - 1);
  if (engine::Node* effect = particles[pick].Get()) {
    effect->SetActive(true);
  }
}

engine::Routine AutoDisabler::Disbaler() {
  co_await engine::WaitSeconds{time};
  if (isHeadshotAnim) {
    node().transform().SetLocalScale(engine::kVectorZero);
    Schedule("DisablingHeadshotIcon", kShrunkSeconds, [this] { DisablingHeadshotIcon(); });
  } else {
    node().SetActive(false);
  }
}

void AutoDisabler::DisablingHeadshotIcon() {
  node().SetActive(false);
}

}  // namespace game
