/*
 * Advances the run's clock once a frame and gives game code a static view of the current world's
 * clock. World::Step calls BeginFrame before any phase runs, so the phases of one frame read the
 * same times. The static getters narrow the clock's doubles to float, while the running sums stay
 * in double.
 */
#include "engine/core/Time.h"

#include <cassert>

#include "engine/core/World.h"

namespace engine {

void Clock::BeginFrame(double unscaledDeltaSeconds) {
  assert(unscaledDeltaSeconds >= 0.0 && "a frame cannot step backwards in time");
  unscaledDeltaTime_ = unscaledDeltaSeconds;
  unscaledTime_ += unscaledDeltaSeconds;
  // The scale is read here, so a change made during a frame first shows in the next one. A step of
  // 0.02 s at scale 0.5 adds 0.01 s.
  deltaTime_ = unscaledDeltaSeconds * timeScale_;
  time_ += deltaTime_;
  // An exponential average, so one slow frame does not jolt what follows it.
  constexpr double kSmoothing = 0.2;
  // The first frame has no average to build on and is taken whole. Later, an average of 0.016 s
  // and a frame of 0.116 s give 0.036 s.
  smoothDeltaTime_ = frameCount_ == 0
                         ? deltaTime_
                         : smoothDeltaTime_ + (deltaTime_ - smoothDeltaTime_) * kSmoothing;
  ++frameCount_;
}

void Clock::SetTimeScale(double scale) {
  assert(scale >= 0.0 && "time scale must be 0 (frozen) or positive");
  timeScale_ = scale < 0.0 ? 0.0 : scale;
}

float Time::time() {
  return static_cast<float>(World::Current().clock().time());
}
float Time::deltaTime() {
  return static_cast<float>(World::Current().clock().deltaTime());
}
float Time::unscaledDeltaTime() {
  return static_cast<float>(World::Current().clock().unscaledDeltaTime());
}
float Time::unscaledTime() {
  return static_cast<float>(World::Current().clock().unscaledTime());
}
float Time::smoothDeltaTime() {
  return static_cast<float>(World::Current().clock().smoothDeltaTime());
}
float Time::timeSinceLevelLoad() {
  return static_cast<float>(World::Current().clock().timeSinceLevelLoad());
}
float Time::timeScale() {
  return static_cast<float>(World::Current().clock().timeScale());
}
void Time::SetTimeScale(float scale) {
  World::Current().clock().SetTimeScale(scale);
}
uint64_t Time::frameCount() {
  return World::Current().clock().frameCount();
}

}  // namespace engine
