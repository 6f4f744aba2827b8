#pragma once

#include <cstdint>

namespace engine {

// Timer and routine deadlines compare with this slack, so a deadline that a
// sum of fixed steps reaches up to rounding (120 steps of 1/60 s against 2 s)
// falls due on the step that reaches it.
inline constexpr double kTimeEpsilon = 1e-6;

// True once `now` has reached `deadline` (both seconds on one clock), with that slack.
constexpr bool DeadlineReached(double now, double deadline) {
  return now + kTimeEpsilon >= deadline;
}

// The run's one clock. Scaled values stand still while the time scale is 0.
class Clock {
 public:
  // Advances one frame by an unscaled step (seconds).
  void BeginFrame(double unscaledDeltaSeconds);
  void MarkLevelLoaded() { levelLoadTime_ = time_; }

  double time() const { return time_; }
  double unscaledTime() const { return unscaledTime_; }
  double deltaTime() const { return deltaTime_; }
  double unscaledDeltaTime() const { return unscaledDeltaTime_; }
  double smoothDeltaTime() const { return smoothDeltaTime_; }
  double timeSinceLevelLoad() const { return time_ - levelLoadTime_; }
  double timeScale() const { return timeScale_; }
  uint64_t frameCount() const { return frameCount_; }

  // Programmer error to pass a negative scale; 0 freezes scaled time.
  void SetTimeScale(double scale);

 private:
  double time_ = 0.0;
  double unscaledTime_ = 0.0;
  double deltaTime_ = 0.0;
  double unscaledDeltaTime_ = 0.0;
  double smoothDeltaTime_ = 0.0;
  double timeScale_ = 1.0;
  double levelLoadTime_ = 0.0;
  uint64_t frameCount_ = 0;
};

// The current world's clock, for game code (seconds; scaled unless named unscaled).
struct Time {
  static float time();
  static float deltaTime();
  static float unscaledDeltaTime();
  static float unscaledTime();
  static float smoothDeltaTime();
  static float timeSinceLevelLoad();
  static float timeScale();
  static void SetTimeScale(float scale);
  static uint64_t frameCount();
};

}  // namespace engine
