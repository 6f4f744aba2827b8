/*
 * Turns enable, disable and destroy requests into lifecycle hooks, and forwards timers and
 * routines to the queues of the world that the node belongs to. The flags awoken_, enableCalled_
 * and started_ record which hooks have run, so repeated requests have no effect. Whatever reaches
 * the world needs node_ to be set, so a component cannot schedule anything from its constructor.
 */
#include "engine/core/Component.h"

#include "engine/core/Node.h"
#include "engine/core/World.h"

namespace engine {

Component::~Component() = default;

World& Component::world() const {
  return node_->world();
}

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) {
    return;
  }
  // Set before the hooks because RunEnable tests it through IsActiveAndEnabled. On an inactive
  // node only the flag changes.
  enabled_ = enabled;
  if (enabled) {
    RunEnable();
  } else {
    RunDisable();
  }
}

bool Component::IsBeingDestroyed() const {
  return destroyPending_ || (node_ != nullptr && node_->IsBeingDestroyed());
}

bool Component::IsActiveAndEnabled() const {
  return enabled_ && node_ != nullptr && node_->activeInHierarchy() && !destroyPending_;
}

void Component::RunAwake() {
  if (awoken_ || destroyPending_) {
    return;
  }
  // Set before the hook, so a nested call cannot run Awake twice.
  awoken_ = true;
  Awake();
}

void Component::RunEnable() {
  if (!awoken_ || enableCalled_ || !IsActiveAndEnabled()) {
    return;
  }
  enableCalled_ = true;
  // Disabling and enabling again before Start queues the component a second time; started_ makes
  // the second RunStart do nothing.
  if (!started_) {
    world().QueueStart(*this);
  }
  OnEnable();
}

void Component::RunDisable() {
  if (!enableCalled_) {
    return;
  }
  // Cleared first, so an OnDisable that calls SetEnabled(false) does not run itself again.
  enableCalled_ = false;
  world().routines().StopAll(*this);
  OnDisable();
}

void Component::RunStart() {
  // A component disabled while queued is skipped here with started_ still false, so its next
  // RunEnable queues it again.
  if (started_ || !enableCalled_) {
    return;
  }
  started_ = true;
  Start();
}

void Component::RunDestroy() {
  RunDisable();
  // A component that never woke gets no OnDestroy.
  if (awoken_) {
    OnDestroy();
  }
  World& owner = world();
  owner.timers().CancelAll(*this);
  // RunDisable has already stopped the routines of an enabled component; this catches those
  // started since, for example in OnDisable or OnDestroy.
  owner.routines().StopAll(*this);
  owner.Unregister(*this);
  ExpireHandles();
}

void Component::Schedule(std::string name, double delaySeconds, std::function<void()> action) {
  world().timers().Schedule(*this, std::move(name), delaySeconds, std::move(action));
}

void Component::ScheduleRepeating(std::string name, double firstSeconds, double everySeconds,
                                  std::function<void()> action) {
  world().timers().ScheduleRepeating(*this, std::move(name), firstSeconds, everySeconds,
                                     std::move(action));
}

void Component::ScheduleUnscaled(std::string name, double delaySeconds,
                                 std::function<void()> action) {
  world().timers().Schedule(*this, std::move(name), delaySeconds, std::move(action),
                            TimeBase::Unscaled);
}

void Component::ScheduleRepeatingUnscaled(std::string name, double firstSeconds,
                                          double everySeconds, std::function<void()> action) {
  world().timers().ScheduleRepeating(*this, std::move(name), firstSeconds, everySeconds,
                                     std::move(action), TimeBase::Unscaled);
}

void Component::CancelScheduled(std::string_view name) {
  world().timers().Cancel(*this, name);
}

void Component::CancelAllScheduled() {
  world().timers().CancelAll(*this);
}

bool Component::IsScheduled(std::string_view name) const {
  return world().timers().IsScheduled(*this, name);
}

// Registered under this component, which is how RunDisable and RunDestroy find the routine to stop
// it.
RoutineHandle Component::StartRoutine(std::string name, Routine routine) {
  return world().routines().Start(*this, std::move(name), std::move(routine));
}

void Component::StopRoutine(std::string_view name) {
  world().routines().Stop(*this, name);
}

void Component::StopAllRoutines() {
  world().routines().StopAll(*this);
}

bool Component::IsRoutineRunning(std::string_view name) const {
  return world().routines().IsRunning(*this, name);
}

}  // namespace engine
