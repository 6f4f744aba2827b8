/*
 * Stresses posting and cancelling main-thread tasks from other threads. Worker threads fill the
 * world's queue while the test thread steps frames, which is when the tasks run. Shared results
 * are written inside the tasks, so they need no lock as long as the queue keeps its promise to run
 * them on the main thread; the atomics serve what worker threads touch directly.
 */
#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

#include "support/WorldFixture.h"
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Handle.h"

namespace {

using engine::Handle;
using engine::Node;

class MainThreadQueueTest : public testing_support::WorldTest {};

// Workers post while the main thread steps frames: every task runs once, on the main thread,
// and each worker's tasks in the order it posted them.
TEST_F(MainThreadQueueTest, TasksPostedFromManyThreadsWhileFramesRunKeepEachThreadsOrder) {
  constexpr int kWorkers = 4;
  constexpr int kEach = 300;
  const Handle<Node> owner(world.CreateNode("owner"));
  std::vector<std::vector<int>> ran(kWorkers);  // touched on the main thread only
  bool allOnMainThread = true;
  const std::thread::id mainThread = std::this_thread::get_id();
  std::atomic<int> finished = 0;
  std::vector<std::thread> workers;
  for (int worker = 0; worker < kWorkers; ++worker) {
    // The worker index is captured by value, because the loop variable changes while the threads
    // run.
    workers.emplace_back([&, worker] {
      for (int task = 0; task < kEach; ++task) {
        world.PostToMainThread(owner, [&, worker, task] {
          ran[worker].push_back(task);
          allOnMainThread = allOnMainThread && std::this_thread::get_id() == mainThread;
        });
      }
      // Raised after the last post, so once it reaches kWorkers all tasks are in the queue.
      ++finished;
    });
  }
  while (finished < kWorkers) {
    StepFrames(1);
  }
  for (std::thread& worker : workers) {
    worker.join();
  }
  // The last tasks may have been posted after the loop's final frame had emptied the queue, so one
  // more frame picks them up.
  StepFrames(1);
  for (const std::vector<int>& tasks : ran) {
    ASSERT_EQ(tasks.size(), static_cast<size_t>(kEach));
    EXPECT_TRUE(std::is_sorted(tasks.begin(), tasks.end()));
  }
  EXPECT_TRUE(allOnMainThread);
}

TEST_F(MainThreadQueueTest, ATaskCancelledFromAnotherThreadBeforeItsFrameNeverRuns) {
  const Handle<Node> owner(world.CreateNode("owner"));
  std::atomic<int> ran = 0;
  std::vector<engine::PostedTaskId> posted;
  for (int task = 0; task < 100; ++task) {
    posted.push_back(world.PostToMainThread(owner, [&ran] { ++ran; }));
  }
  std::thread canceller([&] {
    // Takes ids 0, 2, 4 up to 98, which cancels 50 of the 100 tasks.
    for (size_t task = 0; task < posted.size(); task += 2) {
      world.CancelPosted(posted[task]);
    }
  });
  // Must come before the step, or the frame could run tasks whose cancellation is still on its
  // way.
  canceller.join();
  StepFrames(1);
  EXPECT_EQ(ran, 50);
}

}  // namespace
