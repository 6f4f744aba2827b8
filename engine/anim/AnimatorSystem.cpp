/*
 * Advances a world's registered animators from a hook on its animation phase. The hook's callback
 * captures this object, so the destructor has to remove it, or the world would call into a dead
 * system. The list holds plain pointers and owns none of the animators.
 */
#include "engine/anim/AnimatorSystem.h"

#include <algorithm>

#include "engine/anim/Animator.h"

namespace engine {

AnimatorSystem::AnimatorSystem(World& world)
    : world_(world), hook_(world.AddPhaseHook(FramePhase::Animation, [this] { Tick(); })) {}

AnimatorSystem::~AnimatorSystem() {
  world_.RemovePhaseHook(hook_);
}

AnimatorSystem& AnimatorSystem::Of(World& world) {
  if (AnimatorSystem* system = world.services().Find<AnimatorSystem>()) {
    return *system;
  }
  return world.services().Provide(std::make_unique<AnimatorSystem>(world));
}

void AnimatorSystem::Add(Animator& animator) {
  // An animator listed twice would be advanced two steps in one frame, so a repeated Add does
  // nothing.
  if (std::find(animators_.begin(), animators_.end(), &animator) == animators_.end()) {
    animators_.push_back(&animator);
  }
}

void AnimatorSystem::Remove(Animator& animator) {
  std::erase(animators_, &animator);
}

void AnimatorSystem::Tick() {
  const Clock& clock = world_.clock();
  const auto scaled = static_cast<float>(clock.deltaTime());
  const auto unscaled = static_cast<float>(clock.unscaledDeltaTime());
  // Advancing an animator runs no game code, so the list cannot change under the loop.
  for (Animator* animator : animators_) {
    animator->Advance(animator->unscaledTime ? unscaled : scaled);
  }
}

}  // namespace engine
