/*
 * Checks the screen fade by stepping frames and reading its opacity, end signal and drawn quads.
 * Frame counts rest on 60 frames to the second, so a 2 s fade ends on frame 120. Most tests drive
 * an overlay directly and count its end signals; the last goes through the player's death, which
 * starts the fade and passes on its end.
 */
#include <algorithm>

#include "support/WorldFixture.h"

#include "engine/ui/UiSystem.h"
#include "kit/player/FadeOverlay.h"
#include "kit/player/PlayerFixture.h"

namespace testing_support {
namespace {

class FadeTest : public WorldTest {
 protected:
  kit::FadeOverlay& overlay = testing_support::AddAwake<kit::FadeOverlay>(world.CreateNode("Fade"));
  int ended = 0;

  void SetUp() override {
    overlay.onFadeEnded.AddListener([this] { ++ended; });
  }
};

TEST_F(FadeTest, FadesToBlackOverItsTimeAndSignalsTheEndOnce) {
  overlay.FadeToBlack(2.0f);
  StepFrames(60);
  EXPECT_NEAR(overlay.alpha, 0.5f, 0.01f);
  StepFrames(59);
  EXPECT_LT(overlay.alpha, 1.0f);
  EXPECT_EQ(ended, 0);
  StepFrames(1);
  EXPECT_FLOAT_EQ(overlay.alpha, 1.0f);
  EXPECT_EQ(ended, 1);
  StepFrames(60);
  EXPECT_EQ(ended, 1);
}

TEST_F(FadeTest, DrawsOneFullScreenQuadAtItsOpacityAndNothingWhenClear) {
  StepFrames(1);
  EXPECT_EQ(engine::UiSystem::Of(world).drawList().quadCount(), 0u);
  overlay.FadeToBlack(1.0f);
  StepFrames(30);
  const engine::ScreenDrawList& drawn = engine::UiSystem::Of(world).drawList();
  ASSERT_EQ(drawn.quadCount(), 1u);
  // Half of the 1 s fade has run, and 0.5 of 255 is about 128.
  EXPECT_NEAR(drawn.vertices()[0].colour[3], 128, 3);
  overlay.Hide();
  StepFrames(1);
  EXPECT_EQ(engine::UiSystem::Of(world).drawList().quadCount(), 0u);
}

TEST_F(FadeTest, StandsStillWhileTheGameIsPaused) {
  overlay.FadeFromBlack(1.0f);
  StepFrames(30);
  world.clock().SetTimeScale(0.0);
  StepFrames(120);
  // The 30 frames before the pause took it from 1 to 0.5; the 120 paused ones add nothing.
  EXPECT_NEAR(overlay.alpha, 0.5f, 0.01f);
  EXPECT_EQ(ended, 0);
}

TEST_F(FadeTest, ANewFadeReplacesTheRunningOne) {
  overlay.FadeToBlack(1.0f);
  StepFrames(30);
  overlay.FadeFromBlack(1.0f);
  StepFrames(45);
  // 75 frames have passed since the first fade began, so it would have signalled at frame 60 had
  // it still been running.
  EXPECT_EQ(ended, 0);
  StepFrames(15);
  EXPECT_EQ(ended, 1);
  EXPECT_FLOAT_EQ(overlay.alpha, 0.0f);
}

TEST_F(FadeTest, ACopyThatFadesToClearRemovesItself) {
  engine::Node& copy =
      engine::Instantiate(kit::FadeOverlayPrefab(), {0, 0, 0}, engine::kQuaternionIdentity);
  auto& fade = *copy.GetComponent<kit::FadeOverlay>();
  fade.destroyWhenClear = true;
  fade.FadeFromBlack(0.5f);
  // Taken while the node exists, because the references to it dangle once it is removed. The fade
  // needs 30 frames, and 40 leave time for the removal.
  const engine::Handle<engine::Node> handle(copy);
  StepFrames(40);
  EXPECT_FALSE(handle);
}

TEST_F(PlayerTest, DeathFadesToBlackThenSignalsAndHidesTheOverlayASecondLater) {
  BuildPlayer();
  kit::FPSPlayer& fps = *rig.fps;
  fps.deathFadeTime = 2.0f;
  std::vector<std::string> order;
  fps.onDied.AddListener([&order] { order.push_back("died"); });
  fps.onDeathFadeEnded.AddListener([&order] { order.push_back("faded"); });

  fps.ApplyDamage(200.0f, {0.0f, 0.0f, 0.0f});
  StepFrames(119);
  EXPECT_EQ(order, std::vector<std::string>{"died"});
  StepFrames(1);
  EXPECT_EQ(order, (std::vector<std::string>{"died", "faded"}));
  EXPECT_FLOAT_EQ(fps.fadeOverlay->alpha, 1.0f);
  // The overlay stays black for 59 frames after the fade and clears on the 60th.
  StepFrames(59);
  EXPECT_FLOAT_EQ(fps.fadeOverlay->alpha, 1.0f);
  StepFrames(1);
  EXPECT_FLOAT_EQ(fps.fadeOverlay->alpha, 0.0f);

  // A second death fades again, with one signal, not two.
  fps.hitPoints = 100.0f;
  StepFrames(1);
  fps.ApplyDamage(200.0f, {0.0f, 0.0f, 0.0f});
  StepFrames(121);
  // The total over both deaths; a listener added again at the second death would make it 3.
  EXPECT_EQ(std::count(order.begin(), order.end(), "faded"), 2);
}

}  // namespace
}  // namespace testing_support
