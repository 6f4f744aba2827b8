#include "support/WorldFixture.h"
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Log.h"

namespace {

using engine::Component;
using engine::NextFrame;
using engine::Routine;
using engine::WaitSeconds;
using testing::ElementsAre;
using testing_support::WorldTest;

class Walker : public Component {
 public:
  std::vector<std::string> steps;

  Routine Patrol(int laps, double wait) {
    for (int lap = 1; lap <= laps; ++lap) {
      steps.push_back("lap " + std::to_string(lap));
      co_await WaitSeconds{wait};
    }
    steps.push_back("patrol done");
  }

  Routine EveryFrame() {
    for (;;) {
      steps.push_back("frame " + std::to_string(world().clock().frameCount()));
      co_await NextFrame{};
    }
  }

  Routine Outer() {
    steps.push_back("outer begins");
    co_await StartRoutine("inner", Patrol(2, 0.5));
    steps.push_back("outer after named inner");
    co_await Patrol(1, 0.25);
    steps.push_back("outer ends");
  }

  Routine Immediate() {
    steps.push_back("immediate");
    co_return;
  }

  Routine WaitsOnImmediate() {
    co_await Immediate();
    steps.push_back("went straight on");
  }
};

class RoutineTest : public WorldTest {
 protected:
  Walker& walker = world.CreateNode("walker").AddComponent<Walker>();
};

TEST_F(RoutineTest, RunsAtOnceUpToItsFirstWait) {
  walker.StartRoutine("patrol", walker.Patrol(3, 1.0));
  EXPECT_THAT(walker.steps, ElementsAre("lap 1"));
  EXPECT_TRUE(walker.IsRoutineRunning("patrol"));
}

TEST_F(RoutineTest, WaitSecondsResumesOnTheTickThatReachesIt) {
  walker.StartRoutine("patrol", walker.Patrol(2, 1.0));
  StepFrames(59);
  EXPECT_THAT(walker.steps, ElementsAre("lap 1")) << "must not resume before 1 s";
  StepFrames(1);
  EXPECT_THAT(walker.steps, ElementsAre("lap 1", "lap 2"));
  StepFrames(60);
  EXPECT_THAT(walker.steps, ElementsAre("lap 1", "lap 2", "patrol done"));
  EXPECT_FALSE(walker.IsRoutineRunning("patrol"));
}

TEST_F(RoutineTest, FrozenAtTimeScaleZero) {
  walker.StartRoutine("patrol", walker.Patrol(2, 0.5));
  world.clock().SetTimeScale(0.0);
  StepFrames(300);
  EXPECT_THAT(walker.steps, ElementsAre("lap 1"));
  world.clock().SetTimeScale(1.0);
  StepFrames(30);
  EXPECT_THAT(walker.steps, ElementsAre("lap 1", "lap 2"));
}

TEST_F(RoutineTest, NextFrameResumesOncePerFrame) {
  StepFrames(1);
  walker.StartRoutine("frames", walker.EveryFrame());
  StepFrames(2);
  EXPECT_THAT(walker.steps, ElementsAre("frame 1", "frame 2", "frame 3"));
}

TEST_F(RoutineTest, NestedRoutinesRunToTheirEndBeforeTheOuterGoesOn) {
  walker.StartRoutine("outer", walker.Outer());
  EXPECT_THAT(walker.steps, ElementsAre("outer begins", "lap 1"));
  StepFrames(60);  // inner: two waits of 0.5 s
  EXPECT_THAT(walker.steps, ElementsAre("outer begins", "lap 1", "lap 2", "patrol done",
                                        "outer after named inner", "lap 1"));
  StepFrames(15);
  EXPECT_EQ(walker.steps.back(), "outer ends");
  EXPECT_EQ(world.routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, AwaitingARoutineThatEndsAtOnceDoesNotWait) {
  walker.StartRoutine("w", walker.WaitsOnImmediate());
  EXPECT_THAT(walker.steps, ElementsAre("immediate", "went straight on"));
}

TEST_F(RoutineTest, StopByNameLeavesOthersRunning) {
  walker.StartRoutine("patrol", walker.Patrol(5, 0.1));
  walker.StartRoutine("frames", walker.EveryFrame());
  walker.StopRoutine("patrol");
  walker.steps.clear();
  StepFrames(12);
  EXPECT_EQ(walker.steps.size(), 12u);
  EXPECT_FALSE(walker.IsRoutineRunning("patrol"));
  EXPECT_TRUE(walker.IsRoutineRunning("frames"));
}

TEST_F(RoutineTest, StopsWhenDisabledDeactivatedOrDestroyed) {
  auto restart = [this] {
    walker.StartRoutine("frames", walker.EveryFrame());
    walker.steps.clear();
  };
  restart();
  walker.SetEnabled(false);
  StepFrames(3);
  EXPECT_TRUE(walker.steps.empty());

  walker.SetEnabled(true);
  restart();
  walker.node().SetActive(false);
  walker.node().SetActive(true);
  StepFrames(3);
  EXPECT_TRUE(walker.steps.empty());

  restart();
  world.Destroy(walker.node());
  StepFrames(3);
  EXPECT_EQ(world.routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, RefusesToStartOnAnInactiveNode) {
  engine::LogCapture log;
  walker.node().SetActive(false);
  const engine::RoutineHandle handle = walker.StartRoutine("patrol", walker.Patrol(1, 1.0));
  EXPECT_FALSE(handle.IsRunning());
  EXPECT_TRUE(walker.steps.empty());
  EXPECT_TRUE(log.Contains("routine \"patrol\" not started"));
}

TEST_F(RoutineTest, OuterGoesOnWhenItsInnerIsStopped) {
  walker.StartRoutine("outer", walker.Outer());
  walker.StopRoutine("inner");
  StepFrames(1);
  EXPECT_THAT(walker.steps,
              ElementsAre("outer begins", "lap 1", "outer after named inner", "lap 1"));
}

TEST_F(RoutineTest, TenThousandWaitingRoutinesAllResume) {
  int resumed = 0;
  auto once = [](int& counter) -> Routine {
    co_await NextFrame{};
    ++counter;
  };
  for (int i = 0; i < 10000; ++i) {
    walker.StartRoutine("r", once(resumed));
  }
  StepFrames(1);
  EXPECT_EQ(resumed, 10000);
  EXPECT_EQ(world.routines().RunningCount(), 0u);
}

}  // namespace
