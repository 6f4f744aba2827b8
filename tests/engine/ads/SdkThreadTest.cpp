/*
 * Checks the order in which the SDK's thread runs posted work, that it copes with several posting
 * threads, and what becomes of work still queued when it is destroyed. Results are read either
 * under a mutex or after the thread object has gone.
 */
#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/ads/SdkThread.h"

namespace {

using engine::SdkThread;
using testing::ElementsAre;

TEST(SdkThreadTest, RunsWorkOnItsOwnThreadInDeadlineOrderAndPostedOrderWithin) {
  std::mutex mutex;
  std::vector<int> order;
  std::vector<bool> onSdkThread;
  SdkThread thread;
  auto note = [&](int value) {
    // The value is copied, since the parameter is gone by the time the work runs; the rest is
    // captured by reference and outlives the work.
    return [&, value] {
      std::lock_guard lock(mutex);
      order.push_back(value);
      onSdkThread.push_back(thread.IsSdkThread());
    };
  };
  // Posted first but due last, so running in posted order alone would give 3, 1, 2.
  thread.PostAfter(0.05, note(3));
  thread.Post(note(1));
  thread.Post(note(2));
  ASSERT_TRUE(thread.WaitUntilIdle());
  {
    std::lock_guard lock(mutex);
    EXPECT_THAT(order, ElementsAre(1, 2)) << "later work must not run before its deadline";
  }
  // WaitUntilIdle does not wait for work that is not yet due, so the test polls until the third
  // value is in.
  while (true) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_TRUE(thread.WaitUntilIdle());
    std::lock_guard lock(mutex);
    if (order.size() == 3) {
      break;
    }
  }
  EXPECT_THAT(order, ElementsAre(1, 2, 3));
  EXPECT_THAT(onSdkThread, ElementsAre(true, true, true));
}

TEST(SdkThreadTest, KeepsEachPostersOrderWhenManyThreadsPostAtOnce) {
  constexpr int kPosters = 4;
  constexpr int kEach = 500;
  std::vector<std::vector<int>> seen(kPosters);  // touched on the SDK's thread only
  {
    SdkThread thread;
    std::vector<std::thread> posters;
    for (int poster = 0; poster < kPosters; ++poster) {
      posters.emplace_back([&, poster] {
        for (int item = 0; item < kEach; ++item) {
          thread.Post([&seen, poster, item] { seen[poster].push_back(item); });
        }
      });
    }
    for (std::thread& poster : posters) {
      poster.join();
    }
    // Once idle, all 2000 items have run; leaving the block then ends the thread before seen is
    // read without a lock.
    ASSERT_TRUE(thread.WaitUntilIdle());
  }
  for (const std::vector<int>& items : seen) {
    ASSERT_EQ(items.size(), static_cast<size_t>(kEach));
    // Order is promised within one poster, not between posters, so each list is checked alone.
    EXPECT_TRUE(std::is_sorted(items.begin(), items.end()));
  }
}

TEST(SdkThreadTest, WorkStillWaitingWhenTheThreadStopsIsDropped) {
  std::atomic<bool> ran = false;
  {
    SdkThread thread;
    // Due in an hour: a destructor that waited for it would hang the test.
    thread.PostAfter(3600.0, [&ran] { ran = true; });
  }
  EXPECT_FALSE(ran);
}

}  // namespace
