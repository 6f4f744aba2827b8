#pragma once

#include <vector>

#include "engine/core/World.h"

namespace engine {

class Animator;

// The world's animation step: advances every enabled animator once per frame, in the
// animation phase after LateUpdate, by the frame's scaled (or, if it asks, unscaled) step.
// Animators join when enabled and leave when disabled.
class AnimatorSystem {
 public:
  explicit AnimatorSystem(World& world);
  ~AnimatorSystem();
  AnimatorSystem(const AnimatorSystem&) = delete;
  AnimatorSystem& operator=(const AnimatorSystem&) = delete;

  // The world's system, installed on first use.
  static AnimatorSystem& Of(World& world);

  void Add(Animator& animator);
  void Remove(Animator& animator);
  size_t count() const { return animators_.size(); }

 private:
  void Tick();

  World& world_;
  PhaseHookId hook_;
  std::vector<Animator*> animators_;  // enabled ones; each leaves before it is destroyed
};

}  // namespace engine
