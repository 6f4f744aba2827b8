/*
 * Runs a world through RunHeadless and checks the three ways the loop ends: the frame limit, a
 * quit request from a component, and the interrupt flag. The returned frame count tells them
 * apart.
 */
#include "support/WorldFixture.h"
#include <gtest/gtest.h>

#include "engine/core/HeadlessLoop.h"

namespace {

using testing_support::WorldTest;

class QuitAfter : public engine::Component {
 public:
  explicit QuitAfter(uint64_t frames) : frames_(frames) {}
  bool toldToQuit = false;

 protected:
  void Update() override {
    if (world().clock().frameCount() == frames_) {
      world().RequestQuit();
    }
  }
  void OnApplicationQuit() override { toldToQuit = true; }

 private:
  uint64_t frames_;
};

using HeadlessLoopTest = WorldTest;

TEST_F(HeadlessLoopTest, RunsTheGivenFramesAtTheFixedStepThenQuits) {
  // A million lies far past the 600 frame limit, so the quit hook must come from the loop's end
  // and not from this component's request.
  auto& quitter = testing_support::AddAwake<QuitAfter>(world.CreateNode("q"), 1000000);
  const uint64_t frames = engine::RunHeadless(world, {.fixedStepSeconds = 0.02, .frames = 600});
  EXPECT_EQ(frames, 600u);
  // 600 steps of 0.02 s make 12 s.
  EXPECT_NEAR(world.clock().time(), 12.0, 1e-6);
  EXPECT_TRUE(quitter.toldToQuit);
}

TEST_F(HeadlessLoopTest, StopsWhenTheGameAsksToQuit) {
  testing_support::AddAwake<QuitAfter>(world.CreateNode("q"), 5);
  EXPECT_EQ(engine::RunHeadless(world, {.frames = 100}), 5u);
}

TEST_F(HeadlessLoopTest, StopsWhenInterrupted) {
  std::atomic<bool> interrupt = true;
  // The flag is already set on entry, so not even one frame runs.
  EXPECT_EQ(engine::RunHeadless(world, {.frames = 100}, &interrupt), 0u);
}

}  // namespace
