#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <thread>
#include <utility>

namespace engine {

// The advertising SDK's own thread, as a real SDK has one: it answers loads after their
// network delay and raises every advert event. Work runs in deadline order, and work due at
// the same time in the order it was posted, so the events of one advert keep their order.
// Work still queued when the thread is stopped is dropped.
class SdkThread {
 public:
  SdkThread();
  ~SdkThread();  // stops the thread and waits for it
  SdkThread(const SdkThread&) = delete;
  SdkThread& operator=(const SdkThread&) = delete;

  // Safe from any thread.
  void Post(std::function<void()> work) { PostAfter(0.0, std::move(work)); }
  // Runs `work` once `delaySeconds` of real time (at most a day) have passed.
  void PostAfter(double delaySeconds, std::function<void()> work);

  // Blocks until nothing is due or running (work waiting for a later deadline does not
  // count), or `timeoutSeconds` of real time have passed; false on a timeout. For tests, which
  // then step the world to deliver what the work posted to the main thread.
  bool WaitUntilIdle(double timeoutSeconds = 5.0);

  bool IsSdkThread() const { return std::this_thread::get_id() == thread_.get_id(); }

 private:
  using SteadyClock = std::chrono::steady_clock;
  struct Key {
    SteadyClock::time_point due;
    uint64_t sequence;
    auto operator<=>(const Key&) const = default;
  };

  void Run();
  bool NothingDue(SteadyClock::time_point now) const;

  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  std::map<Key, std::function<void()>> queue_;  // guarded by mutex_
  uint64_t lastSequence_ = 0;                   // guarded by mutex_
  bool running_ = false;                        // guarded by mutex_: a task is being run
  bool stopping_ = false;                       // guarded by mutex_
  std::thread thread_;                          // last: starts once the rest exists
};

}  // namespace engine
