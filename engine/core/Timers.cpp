/*
 * Keeps delayed and repeating calls in one flat list, each with an absolute due time on the scaled
 * or unscaled clock. Cancelling only marks an entry, and Tick erases the marked ones after its
 * pass, so an action may cancel or schedule timers without shifting the indexes Tick is walking.
 */
#include "engine/core/Timers.h"

#include <algorithm>
#include <cassert>

#include "engine/core/Component.h"
#include "engine/core/Time.h"

namespace engine {

void TimerQueue::Schedule(Component& owner, std::string name, double delaySeconds,
                          std::function<void()> action, TimeBase base) {
  timers_.push_back(Timer{Handle<Component>(owner), std::move(name), base, Now(base) + delaySeconds,
                          0.0, std::move(action)});
}

void TimerQueue::ScheduleRepeating(Component& owner, std::string name, double firstSeconds,
                                   double everySeconds, std::function<void()> action,
                                   TimeBase base) {
  assert(everySeconds > 0.0 && "a repeating timer needs a period above 0 seconds");
  // The lower bound keeps the stored period above 0, since Tick takes a period of 0 to mean a
  // one-shot timer.
  timers_.push_back(Timer{Handle<Component>(owner), std::move(name), base, Now(base) + firstSeconds,
                          std::max(everySeconds, kTimeEpsilon), std::move(action)});
}

double TimerQueue::Now(TimeBase base) const {
  return base == TimeBase::Scaled ? clock_.time() : clock_.unscaledTime();
}

void TimerQueue::Cancel(const Component& owner, std::string_view name) {
  for (Timer& timer : timers_) {
    if (timer.owner.Get() == &owner && timer.name == name) {
      timer.cancelled = true;
    }
  }
}

void TimerQueue::CancelAll(const Component& owner) {
  for (Timer& timer : timers_) {
    // Timers whose owner no longer exists are marked along with this owner's.
    if (timer.owner.Get() == &owner || !timer.owner) {
      timer.cancelled = true;
    }
  }
}

bool TimerQueue::IsScheduled(const Component& owner, std::string_view name) const {
  return std::any_of(timers_.begin(), timers_.end(), [&](const Timer& timer) {
    return !timer.cancelled && timer.owner.Get() == &owner && timer.name == name;
  });
}

bool TimerQueue::IsDue(const Timer& timer) const {
  return !timer.cancelled && DeadlineReached(Now(timer.base), timer.dueAt);
}

void TimerQueue::Tick() {
  // Timers scheduled by an action wait for the next frame's pass.
  const size_t count = timers_.size();
  for (size_t i = 0; i < count; ++i) {
    // A long frame is caught up here: with a period of 0.1 s, due at 0.1 and the clock at 0.35,
    // the action runs three times and is next due at 0.4.
    while (i < timers_.size() && IsDue(timers_[i])) {
      if (!timers_[i].owner) {
        timers_[i].cancelled = true;
        break;
      }
      // The action may schedule more timers, which can move the list: copy it out first.
      std::function<void()> action = timers_[i].action;
      if (timers_[i].everySeconds > 0.0) {
        // Counting from the old due time rather than from now keeps lateness from adding up.
        timers_[i].dueAt += timers_[i].everySeconds;
      } else {
        // Marked before the action runs, so within it IsScheduled no longer counts this entry and
        // the same name can be scheduled afresh.
        timers_[i].cancelled = true;
      }
      action();
    }
  }
  std::erase_if(timers_, [](const Timer& timer) { return timer.cancelled || !timer.owner; });
}

}  // namespace engine
