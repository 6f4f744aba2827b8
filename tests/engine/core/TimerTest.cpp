/*
 * Checks the timers that a component schedules by name, counting callbacks while StepFrames
 * advances the world in ticks of 1/60 s. Several tests stop one tick short of the due time and
 * then take one more, which pins the exact frame of firing. Scaled and unscaled time, repetition,
 * cancelling and the end of a timer with its component are covered, and the last test checks the
 * clock itself.
 */
#include "support/WorldFixture.h"
#include <gtest/gtest.h>

namespace {

using engine::Component;
using engine::Node;
using testing_support::WorldTest;

class Host : public Component {};

class TimerTest : public WorldTest {
 protected:
  // Made from the inherited world, which is constructed before the members of this class.
  Host& host = testing_support::AddAwake<Host>(world.CreateNode("host"));
  int calls = 0;
};

TEST_F(TimerTest, FiresOnTheTickThatReachesItsDelay) {
  host.Schedule("LevelComplete", 2.0, [this] { ++calls; });
  StepFrames(119);
  EXPECT_EQ(calls, 0) << "must not fire before 2 s";
  EXPECT_TRUE(host.IsScheduled("LevelComplete"));
  StepFrames(1);
  EXPECT_EQ(calls, 1) << "120 ticks of 1/60 s reach 2 s";
  EXPECT_FALSE(host.IsScheduled("LevelComplete"));
  StepFrames(200);
  EXPECT_EQ(calls, 1);
}

TEST_F(TimerTest, RepeatsAtItsPeriodWithoutDrift) {
  host.ScheduleRepeating("Tick", 1.0, 0.5, [this] { ++calls; });
  StepFrames(59);
  EXPECT_EQ(calls, 0);
  StepFrames(1);
  EXPECT_EQ(calls, 1);
  StepFrames(60 * 10);  // 10 more seconds: 20 more periods
  // One call at 1 s and 20 repeats in the 10 s after it.
  EXPECT_EQ(calls, 21);
}

TEST_F(TimerTest, StandsStillAtTimeScaleZero) {
  host.Schedule("Later", 0.5, [this] { ++calls; });
  world.clock().SetTimeScale(0.0);
  StepFrames(600);
  EXPECT_EQ(calls, 0);
  world.clock().SetTimeScale(1.0);
  // The full 30 ticks are still needed, so none of the 600 frames at scale 0 counted towards the
  // delay.
  StepFrames(30);
  EXPECT_EQ(calls, 1);
}

TEST_F(TimerTest, AnUnscaledTimerRunsAtTimeScaleZero) {
  int ticks = 0;
  world.clock().SetTimeScale(0.0);
  host.ScheduleUnscaled("CloseButton", 1.0, [this] { ++calls; });
  host.ScheduleRepeatingUnscaled("Countdown", 0.5, 0.5, [&ticks] { ++ticks; });
  // 59 ticks are about 0.983 s, past the countdown's first 0.5 s but short of 1 s.
  StepFrames(59);
  EXPECT_EQ(calls, 0) << "must not fire before 1 s of real time";
  EXPECT_EQ(ticks, 1);
  StepFrames(1);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(ticks, 2);
}

TEST_F(TimerTest, FollowsTheTimeScale) {
  host.Schedule("Later", 1.0, [this] { ++calls; });
  world.clock().SetTimeScale(2.0);
  // At scale 2 a tick adds 1/30 s, so a delay of 1 s takes 30 ticks.
  StepFrames(29);
  EXPECT_EQ(calls, 0);
  StepFrames(1);
  EXPECT_EQ(calls, 1);
}

TEST_F(TimerTest, CancelStopsOnlyTheNamedTimer) {
  int other = 0;
  host.Schedule("A", 0.1, [this] { ++calls; });
  // Names need not be unique: two timers called A stand side by side, and one cancel removes both.
  host.Schedule("A", 0.2, [this] { ++calls; });
  host.Schedule("B", 0.1, [&other] { ++other; });
  host.CancelScheduled("A");
  EXPECT_FALSE(host.IsScheduled("A"));
  StepFrames(30);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(other, 1);
}

TEST_F(TimerTest, RepeatingTimerCanCancelItself) {
  host.ScheduleRepeating("Count", 0.0, 0.1, [this] {
    // The timer is cancelled from inside its own callback. The 2 s that follow would otherwise
    // leave room for many more calls.
    if (++calls == 3) {
      host.CancelScheduled("Count");
    }
  });
  StepFrames(120);
  EXPECT_EQ(calls, 3);
}

TEST_F(TimerTest, KeepsRunningWhileDisabledAndDiesWithItsComponent) {
  host.Schedule("First", 0.1, [this] { ++calls; });
  host.Schedule("Second", 1.0, [this] { ++calls; });
  host.SetEnabled(false);
  host.node().SetActive(false);
  // Ten ticks are about 0.167 s, which reaches First but not Second, so Second is still pending
  // when the node is destroyed.
  StepFrames(10);
  EXPECT_EQ(calls, 1);
  world.Destroy(host.node());
  StepFrames(120);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(world.timers().Count(), 0u);
}

TEST_F(TimerTest, ClockCountsFramesAndLevelTime) {
  StepFrames(30);
  world.clock().MarkLevelLoaded();
  StepFrames(60);
  EXPECT_EQ(world.clock().frameCount(), 90u);
  EXPECT_NEAR(world.clock().timeSinceLevelLoad(), 1.0, 1e-9);
  world.clock().SetTimeScale(0.0);
  StepFrames(60);
  // Scaled time stops after 30 + 60 frames, at 1.5 s, while unscaled time counts all 150, or 2.5
  // s.
  EXPECT_NEAR(world.clock().time(), 1.5, 1e-9);
  EXPECT_NEAR(world.clock().unscaledTime(), 2.5, 1e-9);
  EXPECT_EQ(world.clock().deltaTime(), 0.0);
}

}  // namespace
