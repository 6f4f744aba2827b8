#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Handle.h"

namespace engine {

class Clock;
class Component;

// Which clock a timer counts on: scaled game time stands still at time scale 0,
// unscaled time does not (menus, popups, fades, advert countdowns).
enum class TimeBase { Scaled, Unscaled };

// Named timers, each belonging to a component. Unlike a routine, a timer keeps
// running while its component is disabled or its node inactive (a delayed call
// made before a pause menu disables its caller still happens); it dies with the
// component.
class TimerQueue {
 public:
  explicit TimerQueue(const Clock& clock) : clock_(clock) {}

  // Calls `action` once, `delaySeconds` from now on the given clock.
  void Schedule(Component& owner, std::string name, double delaySeconds,
                std::function<void()> action, TimeBase base = TimeBase::Scaled);
  // Calls `action` first after `firstSeconds`, then every `everySeconds` (> 0).
  void ScheduleRepeating(Component& owner, std::string name, double firstSeconds,
                         double everySeconds, std::function<void()> action,
                         TimeBase base = TimeBase::Scaled);
  void Cancel(const Component& owner, std::string_view name);
  void CancelAll(const Component& owner);
  bool IsScheduled(const Component& owner, std::string_view name) const;
  size_t Count() const { return timers_.size(); }

  // The timer phase of a frame: runs every timer that has fallen due, a
  // repeating one as many times as its period fits into the time passed.
  void Tick();

 private:
  struct Timer {
    Handle<Component> owner;
    std::string name;
    TimeBase base;
    double dueAt;         // seconds on the timer's clock
    double everySeconds;  // 0 for a one-shot timer
    std::function<void()> action;
    bool cancelled = false;
  };

  double Now(TimeBase base) const;
  bool IsDue(const Timer& timer) const;

  const Clock& clock_;
  std::vector<Timer> timers_;
};

}  // namespace engine
