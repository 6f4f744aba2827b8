/*
 * Runs posted functions one at a time on a single worker thread, ordered by due time. PostAfter
 * files work in the sorted queue and signals wake_; Run sleeps until the first entry is due, runs
 * it with the mutex released and then signals idle_, on which WaitUntilIdle waits.
 */
#include "engine/ads/SdkThread.h"

#include <algorithm>
#include <cassert>

namespace engine {
namespace {

constexpr double kMaxDelaySeconds = 24.0 * 60.0 * 60.0;

}  // namespace

SdkThread::SdkThread() : thread_([this] { Run(); }) {}

SdkThread::~SdkThread() {
  {
    // Under the mutex, so the stop cannot slip in between Run's check of stopping_ and its wait,
    // where the wake-up would be missed.
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  thread_.join();
  // Dropped work may hold handlers that post to a world; they go here, on the owner's thread.
  queue_.clear();
}

void SdkThread::PostAfter(double delaySeconds, std::function<void()> work) {
  assert(delaySeconds >= 0.0 && delaySeconds <= kMaxDelaySeconds &&
         "SdkThread::PostAfter: the delay must be from 0 to a day");
  const auto delay = std::chrono::duration_cast<SteadyClock::duration>(
      std::chrono::duration<double>(std::clamp(delaySeconds, 0.0, kMaxDelaySeconds)));
  {
    std::lock_guard lock(mutex_);
    // The sequence number makes each key unique, so work with an equal due time is neither refused
    // by the map nor reordered.
    queue_.emplace(Key{SteadyClock::now() + delay, ++lastSequence_}, std::move(work));
  }
  wake_.notify_all();
}

// The caller must hold mutex_.
bool SdkThread::NothingDue(SteadyClock::time_point now) const {
  return !running_ && (queue_.empty() || queue_.begin()->first.due > now);
}

bool SdkThread::WaitUntilIdle(double timeoutSeconds) {
  assert(!IsSdkThread() && "SdkThread::WaitUntilIdle from the SDK's own thread would never end");
  const auto deadline = SteadyClock::now() + std::chrono::duration_cast<SteadyClock::duration>(
                                                 std::chrono::duration<double>(timeoutSeconds));
  std::unique_lock lock(mutex_);
  while (!NothingDue(SteadyClock::now())) {
    if (idle_.wait_until(lock, deadline) == std::cv_status::timeout) {
      return NothingDue(SteadyClock::now());
    }
  }
  return true;
}

void SdkThread::Run() {
  std::unique_lock lock(mutex_);
  while (!stopping_) {
    if (queue_.empty()) {
      wake_.wait(lock);
      continue;
    }
    const auto next = queue_.begin();
    if (next->first.due > SteadyClock::now()) {
      // Woken early by new work (perhaps due sooner) or by the stop.
      wake_.wait_until(lock, next->first.due);
      continue;
    }
    std::function<void()> work = std::move(next->second);
    queue_.erase(next);
    running_ = true;
    // Released so that the work may itself post more without deadlocking; its entry is already out
    // of the queue, which may change meanwhile.
    lock.unlock();
    work();
    work = nullptr;  // its captures go before the thread reports idle
    lock.lock();
    running_ = false;
    idle_.notify_all();
  }
}

}  // namespace engine
