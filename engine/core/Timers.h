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

// Named timers on scaled game time, each belonging to a component. A timer
// keeps running while its component is disabled and dies with it.
class TimerQueue {
 public:
  explicit TimerQueue(const Clock& clock) : clock_(clock) {}

  // Calls `action` once, `delaySeconds` of scaled time from now.
  void Schedule(Component& owner, std::string name, double delaySeconds,
                std::function<void()> action);
  // Calls `action` first after `firstSeconds`, then every `everySeconds` (> 0).
  void ScheduleRepeating(Component& owner, std::string name, double firstSeconds,
                         double everySeconds, std::function<void()> action);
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
    double dueAt;         // scaled seconds
    double everySeconds;  // 0 for a one-shot timer
    std::function<void()> action;
    bool cancelled = false;
  };

  bool IsDue(const Timer& timer) const;

  const Clock& clock_;
  std::vector<Timer> timers_;
};

}  // namespace engine
