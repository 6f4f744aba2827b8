/*
 * Plays short text scripts of timed input into a world and checks on which frame each event
 * reaches Input. Play parses the text and starts a player, and each stepped frame then moves the
 * script on by 1/60 s. Time runs from the start of playing and goes on at time scale 0.
 */
#include "support/WorldFixture.h"
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/input/InputScriptPlayer.h"

namespace engine {
namespace {

using testing_support::WorldTest;

class InputScriptPlayerTest : public WorldTest {
 protected:
  // A text that does not parse ends this helper early and leaves player null. The script is moved
  // out of the result, which must not be read for it afterwards.
  void Play(const char* text) {
    Result<InputScript> script = InputScript::Parse(text);
    ASSERT_TRUE(script) << script.Error();
    player = &InputScriptPlayer::Play(world, std::move(script.Value()));
  }

  Input& input = Input::Of(world);
  InputScriptPlayer* player = nullptr;
};

TEST_F(InputScriptPlayerTest, AnEventLandsOnTheFirstFrameThatReachesItsTime) {
  Play("0.5 key down W\n1.0 key up W");
  StepFrames(29);
  EXPECT_FALSE(input.GetKey(KeyCode::W)) << "frame 29 is at 0.483 s";
  StepFrames(1);
  EXPECT_TRUE(input.GetKeyDown(KeyCode::W)) << "frame 30 is at 0.5 s";
  StepFrames(29);
  EXPECT_TRUE(input.GetKey(KeyCode::W));
  EXPECT_FALSE(player->finished());
  StepFrames(1);
  EXPECT_TRUE(input.GetKeyUp(KeyCode::W)) << "frame 60 is at 1 s";
  EXPECT_TRUE(player->finished());
}

TEST_F(InputScriptPlayerTest, EventsAtTimeZeroLandOnTheFirstFrame) {
  Play("0 key down Tab");
  StepFrames(1);
  EXPECT_TRUE(input.GetKeyDown(KeyCode::Tab));
}

TEST_F(InputScriptPlayerTest, TimesCountFromWhenPlayingBegan) {
  // Puts the world's clock at 1 s first. Measured from the world's start, the event at 0.5 s would
  // already be overdue on the next frame.
  StepFrames(60);
  Play("0.5 key down W");
  StepFrames(29);
  EXPECT_FALSE(input.GetKey(KeyCode::W));
  StepFrames(1);
  EXPECT_TRUE(input.GetKeyDown(KeyCode::W));
}

TEST_F(InputScriptPlayerTest, PositionsAreScaledFromTheCanvasToTheScreen) {
  input.SetScreenSize(Vector2{1920, 1080});
  // The screen is 1.5 times the canvas, so (640, 360) becomes (960, 540). Mouse motion is scaled
  // too, from (10, -4) to (15, -6).
  Play("0 tap 640 360\n0 mouse move 10 -4");
  StepFrames(1);
  ASSERT_EQ(input.touchCount(), 1);
  EXPECT_EQ(input.touches()[0].position, Vector2(960, 540));
  EXPECT_EQ(input.touches()[0].phase, TouchPhase::Began);
  EXPECT_EQ(input.mouseDelta(), Vector2(15, -6));
  // A tap is a press and a lift on two successive frames.
  StepFrames(1);
  EXPECT_EQ(input.touches()[0].phase, TouchPhase::Ended);
}

TEST_F(InputScriptPlayerTest, PlaysOnWhileTheGameIsPaused) {
  world.clock().SetTimeScale(0.0);
  Play("0.5 tap 100 100");
  StepFrames(30);
  EXPECT_EQ(input.touchCount(), 1) << "a paused menu still takes taps";
}

TEST_F(InputScriptPlayerTest, ADragIsFedAcrossFrames) {
  Play("0 drag 100 600 300 600 0.5");
  StepFrames(1);
  ASSERT_EQ(input.touchCount(), 1);
  EXPECT_EQ(input.touches()[0].phase, TouchPhase::Began);
  // The first frame plus these 14 make frame 15, at 0.25 s. Half of the way from x 100 to x 300 is
  // 200.
  StepFrames(14);
  EXPECT_EQ(input.touches()[0].phase, TouchPhase::Moved);
  EXPECT_NEAR(input.touches()[0].position.x, 200.0f, 0.01f) << "halfway at 0.25 s (frame 15)";
  StepFrames(15);
  EXPECT_EQ(input.touches()[0].phase, TouchPhase::Ended) << "lifted at 0.5 s (frame 30)";
  EXPECT_EQ(input.touches()[0].position, Vector2(300, 600));
}

}  // namespace
}  // namespace engine
