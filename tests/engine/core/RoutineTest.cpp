/*
 * Tests routines, the coroutines a component starts, waits in and stops by name. Walker supplies
 * small routines that log into its steps vector; each test starts one, steps frames of 1/60 s and
 * compares the log. The tests cover when a wait ends, how an awaiting routine depends on the
 * awaited one, and which events end a routine. Routine frames refer to their component, so they
 * must be released before its memory goes, which the guard tests check.
 */
#include <algorithm>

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

  // Logs at the start of each lap and then waits, so the end is logged one wait after the last lap
  // began: two laps of 1 s finish at 2 s.
  Routine Patrol(int laps, double wait) {
    for (int lap = 1; lap <= laps; ++lap) {
      steps.push_back("lap " + std::to_string(lap));
      co_await WaitSeconds{wait};
    }
    steps.push_back("patrol done");
  }

  // Has no end of its own, so it runs until something stops it.
  Routine EveryFrame() {
    for (;;) {
      steps.push_back("frame " + std::to_string(world().clock().frameCount()));
      co_await NextFrame{};
    }
  }

  // Awaits a routine in both ways: first one started under its own name, which can be stopped by
  // that name, then one awaited directly, which has no name.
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

  // The awaited routine ends without waiting, so the line after it must follow in the same call,
  // without a frame in between.
  Routine WaitsOnImmediate() {
    co_await Immediate();
    steps.push_back("went straight on");
  }

  // Writes into its component when the routine's frame goes, as a guard in a
  // routine would: under ASan this fails if the frame outlives the component.
  struct Guard {
    Walker& owner;
    std::vector<std::string>& journal;
    ~Guard() {
      owner.steps.push_back("guard released");
      journal.push_back("guard released");
    }
  };
  Routine Guarded(std::vector<std::string>& journal) {
    Guard guard{*this, journal};
    for (;;) {
      co_await NextFrame{};
    }
  }

  Routine Shoot() {
    for (;;) {
      steps.push_back("shot");
      co_await WaitSeconds{0.1};
    }
  }
  // The shooting never ends by itself, so the step after it is reached only if the awaited routine
  // is stopped from outside.
  Routine AttackNested() {
    co_await Shoot();
    steps.push_back("attack went on");
  }
  Routine AttackNamed() {
    co_await StartRoutine("Shoot", Shoot());
    steps.push_back("attack went on");
  }

  // Waits in real seconds, which go on while the clock's time scale is zero.
  Routine Countdown() {
    steps.push_back("shown");
    co_await engine::WaitRealSeconds{1.0};
    steps.push_back("closable");
  }
};

class RoutineTest : public WorldTest {
 protected:
  Walker& walker = testing_support::AddAwake<Walker>(world.CreateNode("walker"));
};

TEST_F(RoutineTest, RunsAtOnceUpToItsFirstWait) {
  walker.StartRoutine("patrol", walker.Patrol(3, 1.0));
  EXPECT_THAT(walker.steps, ElementsAre("lap 1"));
  EXPECT_TRUE(walker.IsRoutineRunning("patrol"));
}

TEST_F(RoutineTest, WaitSecondsResumesOnTheTickThatReachesIt) {
  walker.StartRoutine("patrol", walker.Patrol(2, 1.0));
  // 59 frames of 1/60 s fall just short of the 1 s wait; the next frame completes it.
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
  // Set after the start, so a wait already under way has to freeze too.
  world.clock().SetTimeScale(0.0);
  // Five seconds' worth of frames, ten times the wait, and none of it may count.
  StepFrames(300);
  EXPECT_THAT(walker.steps, ElementsAre("lap 1"));
  world.clock().SetTimeScale(1.0);
  StepFrames(30);
  EXPECT_THAT(walker.steps, ElementsAre("lap 1", "lap 2"));
}

TEST_F(RoutineTest, NextFrameResumesOncePerFrame) {
  // Brings the frame count to 1, which is the number the routine logs when it starts at once,
  // before the next step.
  StepFrames(1);
  walker.StartRoutine("frames", walker.EveryFrame());
  StepFrames(2);
  EXPECT_THAT(walker.steps, ElementsAre("frame 1", "frame 2", "frame 3"));
}

TEST_F(RoutineTest, NestedRoutinesRunToTheirEndBeforeTheOuterGoesOn) {
  walker.StartRoutine("outer", walker.Outer());
  EXPECT_THAT(walker.steps, ElementsAre("outer begins", "lap 1"));
  // The outer routine goes on in the same frame in which the inner one ends, so the second "lap 1"
  // is already there.
  StepFrames(60);  // inner: two waits of 0.5 s
  EXPECT_THAT(walker.steps, ElementsAre("outer begins", "lap 1", "lap 2", "patrol done",
                                        "outer after named inner", "lap 1"));
  // 15 frames make the 0.25 s of the last wait.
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
  // The stopped patrol would have gone on after 6 frames, so 12 frames would show it; the count of
  // 12 leaves room for the frame routine alone.
  StepFrames(12);
  EXPECT_EQ(walker.steps.size(), 12u);
  EXPECT_FALSE(walker.IsRoutineRunning("patrol"));
  EXPECT_TRUE(walker.IsRoutineRunning("frames"));
}

TEST_F(RoutineTest, StopsWhenDisabledDeactivatedOrDestroyed) {
  auto restart = [this] {
    walker.StartRoutine("frames", walker.EveryFrame());
    // Starting logs a step at once, so the log is cleared to make any later entry stand out.
    walker.steps.clear();
  };
  restart();
  walker.SetEnabled(false);
  StepFrames(3);
  EXPECT_TRUE(walker.steps.empty());

  walker.SetEnabled(true);
  restart();
  walker.node().SetActive(false);
  // Active again before a frame passes: the routine must have been stopped by the deactivation
  // itself, not by a check in the next frame, and activating must not revive it.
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
  // Not even the part before the first wait may run, unlike a normal start.
  EXPECT_TRUE(walker.steps.empty());
  EXPECT_TRUE(log.Contains("routine \"patrol\" not started"));
}

TEST_F(RoutineTest, OuterGoesOnWhenItsInnerIsStopped) {
  walker.StartRoutine("outer", walker.Outer());
  // Ends the inner wait early: "lap 2" and "patrol done" never appear, and the outer routine
  // continues on the next frame.
  walker.StopRoutine("inner");
  StepFrames(1);
  EXPECT_THAT(walker.steps,
              ElementsAre("outer begins", "lap 1", "outer after named inner", "lap 1"));
}

TEST_F(RoutineTest, AStoppedRoutinesLocalsGoAtOnce) {
  walker.StartRoutine("guarded", walker.Guarded(journal));
  StepFrames(2);
  walker.StopRoutine("guarded");
  // Compared without stepping another frame: stopping destroys the routine's locals inside the
  // call.
  EXPECT_THAT(journal, ElementsAre("guard released"));
  EXPECT_EQ(world.routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, ADestroyedComponentsRoutinesGoBeforeItsMemory) {
  walker.StartRoutine("guarded", walker.Guarded(journal));
  // The guard's destructor writes to its Walker, so the routine frame has to go while that
  // component still exists.
  world.Destroy(walker.node());
  EXPECT_TRUE(journal.empty()) << "destruction waits for the end of the frame";
  StepFrames(1);
  EXPECT_THAT(journal, ElementsAre("guard released"));
  StepFrames(2);
  EXPECT_EQ(world.routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, AFinishedRoutinesLocalsGoWhenItEnds) {
  // Takes its objects as parameters instead of captures. Captures live in the lambda object, not
  // in the coroutine's frame, and would dangle if the lambda went first.
  auto once = [](Walker& owner, std::vector<std::string>& log) -> Routine {
    Walker::Guard guard{owner, log};
    co_await NextFrame{};
  };
  walker.StartRoutine("once", once(walker, journal));
  EXPECT_TRUE(journal.empty());
  StepFrames(1);
  EXPECT_THAT(journal, ElementsAre("guard released"));
}

// Every way of stopping an attack stops the shooting it awaits, nested or named.
struct StopCase {
  const char* name;
  // Picks AttackNamed when true and AttackNested when false.
  bool named;
  void (*stop)(Walker&);
};

class RoutineChainTest : public RoutineTest, public testing::WithParamInterface<StopCase> {};

TEST_P(RoutineChainTest, StoppingTheAwaitingRoutineStopsTheAwaitedOne) {
  const StopCase& stopCase = GetParam();
  walker.StartRoutine("attack", stopCase.named ? walker.AttackNamed() : walker.AttackNested());
  // Nine frames are 0.15 s, which lies between the second shot at 0.1 s and the third at 0.2 s, so
  // rounding cannot change the count.
  StepFrames(9);  // shots at 0 s and 0.1 s
  ASSERT_EQ(std::count(walker.steps.begin(), walker.steps.end(), "shot"), 2);
  // The Destroy case frees the walker during the frames below, so its log may be read only while
  // this handle is set.
  const engine::Handle<Walker> alive(walker);
  const size_t shots = walker.steps.size();
  stopCase.stop(walker);
  // Half a second, time for about five more shots had the shooting gone on.
  StepFrames(30);
  if (alive) {
    EXPECT_EQ(walker.steps.size(), shots) << "the shooting must stop with the attack";
    EXPECT_FALSE(walker.IsRoutineRunning("Shoot"));
  }
  // Checked in the Destroy case too, since the world outlives the walker.
  EXPECT_EQ(world.routines().RunningCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, RoutineChainTest,
    testing::Values(StopCase{"StopNested", false, [](Walker& w) { w.StopRoutine("attack"); }},
                    StopCase{"StopNamed", true, [](Walker& w) { w.StopRoutine("attack"); }},
                    StopCase{"StopAll", true, [](Walker& w) { w.StopAllRoutines(); }},
                    StopCase{"Disable", false, [](Walker& w) { w.SetEnabled(false); }},
                    StopCase{"Deactivate", true, [](Walker& w) { w.node().SetActive(false); }},
                    StopCase{"Destroy", false, [](Walker& w) { w.world().Destroy(w.node()); }}),
    [](const testing::TestParamInfo<StopCase>& param) { return param.param.name; });

TEST_F(RoutineTest, AnAwaitedRoutineStoppedAloneLetsTheAwaitingOneGoOn) {
  walker.StartRoutine("attack", walker.AttackNamed());
  walker.StopRoutine("Shoot");
  // The awaiting routine is resumed in the next frame, not inside StopRoutine.
  StepFrames(1);
  EXPECT_THAT(walker.steps, ElementsAre("shot", "attack went on"));
}

TEST_F(RoutineTest, WaitRealSecondsRunsOutAtTimeScaleZero) {
  world.clock().SetTimeScale(0.0);
  walker.StartRoutine("countdown", walker.Countdown());
  // The same 59 and 1 split as in the scaled wait, here with the scale at zero.
  StepFrames(59);
  EXPECT_THAT(walker.steps, ElementsAre("shown")) << "must not resume before 1 s of real time";
  StepFrames(1);
  EXPECT_THAT(walker.steps, ElementsAre("shown", "closable"));
}

TEST_F(RoutineTest, TenThousandWaitingRoutinesAllResume) {
  int resumed = 0;
  auto once = [](int& counter) -> Routine {
    co_await NextFrame{};
    ++counter;
  };
  for (int i = 0; i < 10000; ++i) {
    // They all share one name on one component, so starting a routine must not replace a running
    // one of that name.
    walker.StartRoutine("r", once(resumed));
  }
  StepFrames(1);
  EXPECT_EQ(resumed, 10000);
  EXPECT_EQ(world.routines().RunningCount(), 0u);
}

}  // namespace
