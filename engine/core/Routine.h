#pragma once

#include <coroutine>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Handle.h"

namespace engine {

class Clock;
class Component;
class RoutineScheduler;
struct RoutineRecord;

// A waiting routine: a C++20 coroutine that runs a step, waits game time or a
// frame, and goes on. Create one by calling a function that returns Routine and
// hand it to Component::StartRoutine; inside, co_await WaitSeconds,
// WaitRealSeconds, NextFrame, another routine's handle, or a Routine directly
// (run nested, then go on).
//
// Lifetime: a routine's frame (its locals) is destroyed as soon as it ends or
// is stopped, while its component is still alive, so a local whose destructor
// touches the component is safe. A routine that another routine of the same
// component awaits belongs to it: stopping the awaiting routine (by name, by
// disabling, deactivating or destroying its component) stops the awaited one
// and everything it awaits in turn.
class [[nodiscard]] Routine {
 public:
  struct promise_type {
    RoutineRecord* record = nullptr;

    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception();
  };
  using CoroutineHandle = std::coroutine_handle<promise_type>;

  Routine(Routine&& other) noexcept;
  Routine& operator=(Routine&& other) noexcept;
  ~Routine();

  // Awaiting a routine runs it as an unnamed routine of the same component,
  // owned by the awaiting one.
  struct NestedAwaiter {
    Routine* child;
    bool await_ready() const noexcept { return false; }
    bool await_suspend(CoroutineHandle parent);
    void await_resume() const noexcept {}
  };
  NestedAwaiter operator co_await() && { return NestedAwaiter{this}; }

 private:
  friend class RoutineScheduler;
  explicit Routine(CoroutineHandle handle) : handle_(handle) {}
  CoroutineHandle Release();

  CoroutineHandle handle_;
};

// Waits this many seconds of scaled game time (at least one frame).
struct WaitSeconds {
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::CoroutineHandle routine) const;
  void await_resume() const noexcept {}
};

// Waits this many seconds of unscaled time (at least one frame): it runs out
// while the time scale is 0, for menus, popups, fades and advert countdowns.
struct WaitRealSeconds {
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::CoroutineHandle routine) const;
  void await_resume() const noexcept {}
};

// Waits until the routine phase of the next frame (frames go on at time scale 0).
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::CoroutineHandle routine) const;
  void await_resume() const noexcept {}
};

// Names a started routine. Awaiting it waits until that routine ends or is
// stopped; a routine of the same component that awaits it becomes its owner.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  RoutineHandle(RoutineScheduler* scheduler, uint64_t id) : scheduler_(scheduler), id_(id) {}

  bool IsRunning() const;
  uint64_t id() const { return id_; }

  bool await_ready() const { return !IsRunning(); }
  bool await_suspend(Routine::CoroutineHandle waiter) const;
  void await_resume() const noexcept {}

 private:
  RoutineScheduler* scheduler_ = nullptr;
  uint64_t id_ = 0;
};

// Owns every running routine of a world and resumes them in the routine phase.
// A routine is resumed at most once a frame and never in the frame it waited.
class RoutineScheduler {
 public:
  explicit RoutineScheduler(const Clock& clock);
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  // Runs the routine at once up to its first wait. Returns an empty handle
  // (and logs) when the owner is not active and enabled.
  RoutineHandle Start(Component& owner, std::string name, Routine routine);
  void Stop(const Component& owner, std::string_view name);
  void StopAll(const Component& owner);
  bool IsRunning(const Component& owner, std::string_view name) const;
  bool IsRunning(uint64_t id) const;
  size_t RunningCount() const;

  void Tick();

  const Clock& clock() const { return clock_; }

 private:
  friend struct RoutineRecord;
  friend struct Routine::NestedAwaiter;
  friend class RoutineHandle;
  RoutineRecord* Find(uint64_t id) const;
  void WaitFor(RoutineRecord& waiter, uint64_t awaitedId);
  void Resume(RoutineRecord& record);
  void End(RoutineRecord& record, bool stopped);
  void StopChain(RoutineRecord& record);
  void DestroyFrame(RoutineRecord& record);
  bool IsDue(const RoutineRecord& record) const;
  void RemoveEnded();

  const Clock& clock_;
  std::vector<std::unique_ptr<RoutineRecord>> records_;
  uint64_t lastId_ = 0;
};

// The scheduler's bookkeeping for one routine.
struct RoutineRecord {
  enum class Wait { None, Seconds, RealSeconds, Frame, Routine, Ready };

  RoutineScheduler* scheduler = nullptr;
  uint64_t id = 0;
  Handle<Component> owner;
  std::string name;
  Routine::CoroutineHandle coroutine;
  Wait wait = Wait::None;
  double resumeAt = 0.0;  // seconds: scaled for Wait::Seconds, unscaled for Wait::RealSeconds
  uint64_t waitedInFrame = 0;
  std::vector<uint64_t> waiters;  // routines waiting for this one to end
  uint64_t awaitedChild = 0;      // the owned routine this one waits for, 0 for none
  bool owned = false;             // awaited by a routine of the same component
  bool running = false;           // inside its step: its frame cannot be destroyed yet
  bool ended = false;
};

}  // namespace engine
