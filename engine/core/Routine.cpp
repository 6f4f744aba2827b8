/*
 * Runs coroutines as routines owned by components and steps the waiting ones from Tick. Start
 * moves the coroutine into a record and runs its first step at once; a timed or next-frame wait
 * then parks the record until IsDue lets it go on in a later frame. A routine that waits for
 * another is continued through End of the awaited one instead. Ended records stay in the list
 * until RemoveEnded, so routines can start and stop one another in mid-step.
 */
#include "engine/core/Routine.h"

#include <algorithm>
#include <cassert>
#include <exception>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

// Returning normally takes the coroutine to its final suspend point, so Resume sees it as done and
// its waiters go on as after a normal end.
void Routine::promise_type::unhandled_exception() {
  try {
    std::rethrow_exception(std::current_exception());
  } catch (const std::exception& error) {
    Log::Error("routine \"{}\" ended by an exception: {}", record ? record->name : "",
               error.what());
  } catch (...) {
    Log::Error("routine \"{}\" ended by an exception", record ? record->name : "");
  }
}

Routine::Routine(Routine&& other) noexcept : handle_(other.Release()) {}

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    if (handle_) {
      handle_.destroy();
    }
    handle_ = other.Release();
  }
  return *this;
}

// Destroys only a coroutine still held here; Start releases it, and from then on the scheduler
// destroys it.
Routine::~Routine() {
  if (handle_) {
    handle_.destroy();
  }
}

Routine::CoroutineHandle Routine::Release() {
  return std::exchange(handle_, nullptr);
}

// Starts the child under the same owner, without a name. Returning false lets the parent run on
// without suspending; true leaves it suspended until the child ends.
bool Routine::NestedAwaiter::await_suspend(CoroutineHandle parent) {
  RoutineRecord& record = *parent.promise().record;
  RoutineScheduler& scheduler = *record.scheduler;
  RoutineHandle started = scheduler.Start(*record.owner, "", std::move(*child));
  // Also the case when Start refused the child because the owner is inactive.
  if (!started.IsRunning()) {
    return false;  // ended within its first step: go straight on
  }
  scheduler.WaitFor(record, started.id());
  // StopChain could not reach the child during its first step, as WaitFor had not linked the two
  // yet.
  if (record.ended) {
    // The child's first step stopped this routine: the child goes with it.
    scheduler.End(*scheduler.Find(started.id()), true);
  }
  return true;
}

namespace {

// Parks a routine until the routine phase of a later frame finds its wait over.
void Park(Routine::CoroutineHandle routine, RoutineRecord::Wait wait, double resumeAt = 0.0) {
  RoutineRecord& record = *routine.promise().record;
  record.wait = wait;
  record.resumeAt = resumeAt;
  // IsDue wants a later frame than this one, so even a wait of 0 seconds does not resume in the
  // same frame.
  record.waitedInFrame = record.scheduler->clock().frameCount();
}

const Clock& ClockOf(Routine::CoroutineHandle routine) {
  return routine.promise().record->scheduler->clock();
}

}  // namespace

void WaitSeconds::await_suspend(Routine::CoroutineHandle routine) const {
  // The deadline is fixed when the wait begins: 2 seconds from time 10.0 comes due at 12.0.
  Park(routine, RoutineRecord::Wait::Seconds, ClockOf(routine).time() + seconds);
}

void WaitRealSeconds::await_suspend(Routine::CoroutineHandle routine) const {
  Park(routine, RoutineRecord::Wait::RealSeconds, ClockOf(routine).unscaledTime() + seconds);
}

void NextFrame::await_suspend(Routine::CoroutineHandle routine) const {
  Park(routine, RoutineRecord::Wait::Frame);
}

// A refused start leaves the scheduler null, and an ended routine is either marked so or no longer
// found; all read as not running.
bool RoutineHandle::IsRunning() const {
  return scheduler_ != nullptr && scheduler_->IsRunning(id_);
}

// Waiting on an empty handle or an ended routine goes straight on without suspending.
bool RoutineHandle::await_suspend(Routine::CoroutineHandle waiter) const {
  if (!IsRunning()) {
    return false;
  }
  scheduler_->WaitFor(*waiter.promise().record, id_);
  return true;
}

RoutineScheduler::RoutineScheduler(const Clock& clock) : clock_(clock) {}

RoutineScheduler::~RoutineScheduler() {
  // Frames are destroyed without going through End, so no waiter is resumed while the scheduler
  // goes away.
  for (auto& record : records_) {
    DestroyFrame(*record);
  }
}

RoutineHandle RoutineScheduler::Start(Component& owner, std::string name, Routine routine) {
  if (!owner.IsActiveAndEnabled()) {
    Log::Warning("routine \"{}\" not started: its component is disabled or its node inactive",
                 name);
    return {};
  }
  auto record = std::make_unique<RoutineRecord>();
  record->scheduler = this;
  // Growing ids appended in order keep the list sorted, which the binary search in Find relies on.
  record->id = ++lastId_;
  record->owner = Handle<Component>(owner);
  record->name = std::move(name);
  record->coroutine = routine.Release();
  // Must be set before the first resume, because the awaiters reach the scheduler through the
  // promise's record.
  record->coroutine.promise().record = record.get();
  // The record lives on the heap, so this reference holds even if the first step starts other
  // routines and the list reallocates.
  RoutineRecord& started = *record;
  records_.push_back(std::move(record));
  // The record is already listed, so the first step can be stopped or waited for. The routine may
  // have ended by the time the handle is returned.
  Resume(started);
  return RoutineHandle(this, started.id);
}

void RoutineScheduler::Stop(const Component& owner, std::string_view name) {
  // Goes by index and rereads the size, since End can run destructors that start routines and grow
  // the list.
  for (size_t i = 0; i < records_.size(); ++i) {
    RoutineRecord& record = *records_[i];
    if (!record.ended && record.owner.Get() == &owner && record.name == name) {
      End(record, true);
    }
  }
}

void RoutineScheduler::StopAll(const Component& owner) {
  for (size_t i = 0; i < records_.size(); ++i) {
    RoutineRecord& record = *records_[i];
    if (!record.ended && record.owner.Get() == &owner) {
      End(record, true);
    }
  }
}

bool RoutineScheduler::IsRunning(const Component& owner, std::string_view name) const {
  return std::any_of(records_.begin(), records_.end(), [&](const auto& record) {
    return !record->ended && record->owner.Get() == &owner && record->name == name;
  });
}

bool RoutineScheduler::IsRunning(uint64_t id) const {
  const RoutineRecord* record = Find(id);
  return record != nullptr && !record->ended;
}

size_t RoutineScheduler::RunningCount() const {
  return std::count_if(records_.begin(), records_.end(),
                       [](const auto& record) { return !record->ended; });
}

void RoutineScheduler::Tick() {
  // Routines started during this pass are appended and already ran their first step.
  const size_t count = records_.size();
  for (size_t i = 0; i < count; ++i) {
    RoutineRecord& record = *records_[i];
    if (record.ended || record.running) {
      continue;
    }
    assert(record.owner &&
           "a routine outlived its component: components stop theirs when destroyed");
    if (IsDue(record)) {
      Resume(record);
    }
  }
  // Erasing waits until the pass is over, so the indices above stay valid.
  RemoveEnded();
}

RoutineRecord* RoutineScheduler::Find(uint64_t id) const {
  // Ids grow with the position in the list, so a binary search finds them.
  auto found = std::lower_bound(records_.begin(), records_.end(), id,
                                [](const auto& record, uint64_t key) { return record->id < key; });
  return found != records_.end() && (*found)->id == id ? found->get() : nullptr;
}

void RoutineScheduler::WaitFor(RoutineRecord& waiter, uint64_t awaitedId) {
  // The awaited routine must still be listed; both callers check that it is running first.
  RoutineRecord& awaited = *Find(awaitedId);
  waiter.wait = RoutineRecord::Wait::Routine;
  awaited.waiters.push_back(waiter.id);
  // The first routine of the same component to wait for it owns it; a waiter on
  // another component's routine only waits.
  if (!awaited.owned && awaited.owner == waiter.owner) {
    // Ownership makes stopping the waiter stop the awaited routine too. If A and then B of one
    // component wait for C, stopping A takes C along, while stopping B does not.
    awaited.owned = true;
    waiter.awaitedChild = awaited.id;
  }
}

bool RoutineScheduler::IsDue(const RoutineRecord& record) const {
  switch (record.wait) {
    case RoutineRecord::Wait::Seconds:
      return clock_.frameCount() > record.waitedInFrame &&
             DeadlineReached(clock_.time(), record.resumeAt);
    case RoutineRecord::Wait::RealSeconds:
      return clock_.frameCount() > record.waitedInFrame &&
             DeadlineReached(clock_.unscaledTime(), record.resumeAt);
    case RoutineRecord::Wait::Frame:
      return clock_.frameCount() > record.waitedInFrame;
    case RoutineRecord::Wait::Ready:
      return true;
    // Neither comes due in Tick: a routine waiting for another is resumed or made Ready by End.
    case RoutineRecord::Wait::None:
    case RoutineRecord::Wait::Routine:
      return false;
  }
  return false;
}

void RoutineScheduler::Resume(RoutineRecord& record) {
  // Cleared before the step, so that the next co_await can set a new wait.
  record.wait = RoutineRecord::Wait::None;
  // While this is set, DestroyFrame leaves the frame alone, so a routine can stop itself without
  // destroying the code it is running.
  record.running = true;
  record.coroutine.resume();
  record.running = false;
  // Checked first: a stopped routine has already been through End, and only its frame is left to
  // destroy.
  if (record.ended) {
    DestroyFrame(record);  // stopped during its own step
  } else if (record.coroutine.done()) {
    End(record, false);
  }
}

void RoutineScheduler::End(RoutineRecord& record, bool stopped) {
  // Set before anything else, so that code reached from here sees the routine as ended and does
  // not end it again.
  record.ended = true;
  if (stopped) {
    StopChain(record);
  }
  DestroyFrame(record);
  // Whoever waited on this routine goes on: at once when it finished in its own
  // step, at the next routine phase when it was stopped from elsewhere.
  for (uint64_t waiterId : std::exchange(record.waiters, {})) {
    // Waiters are kept by id, since one may have ended and been removed in the meantime.
    RoutineRecord* waiter = Find(waiterId);
    if (waiter == nullptr || waiter->ended || waiter->wait != RoutineRecord::Wait::Routine) {
      continue;
    }
    // Drops the link to the ended child, so stopping the waiter later does not look for it.
    if (waiter->awaitedChild == record.id) {
      waiter->awaitedChild = 0;
    }
    if (stopped) {
      waiter->wait = RoutineRecord::Wait::Ready;
    } else {
      Resume(*waiter);
    }
  }
}

// Works inward: if A awaits B and B awaits C, each owning the next, stopping A ends B, which first
// ends C. Suspended frames are thus destroyed in the order C, B, A.
void RoutineScheduler::StopChain(RoutineRecord& record) {
  if (record.awaitedChild == 0) {
    return;
  }
  RoutineRecord* child = Find(std::exchange(record.awaitedChild, 0));
  if (child != nullptr && !child->ended) {
    End(*child, true);
  }
}

// The handle is cleared before destroy runs, so a nested call finds nothing left to destroy.
void RoutineScheduler::DestroyFrame(RoutineRecord& record) {
  // A routine inside its own step is destroyed when the step returns (Resume).
  if (record.running || !record.coroutine) {
    return;
  }
  // Destroying runs the frame's locals' destructors, which may start or stop routines.
  std::exchange(record.coroutine, nullptr).destroy();
}

void RoutineScheduler::RemoveEnded() {
  // An ended routine still inside its step keeps its record, because Resume reads it once the step
  // returns.
  std::erase_if(records_, [](const std::unique_ptr<RoutineRecord>& record) {
    return record->ended && !record->running && !record->coroutine;
  });
}

}  // namespace engine
