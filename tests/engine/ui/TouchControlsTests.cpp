#include "UiTestScene.h"
#include "support/WorldFixture.h"
#include <gtest/gtest.h>

#include "engine/input/InputScript.h"
#include "engine/input/InputScriptPlayer.h"
#include "engine/ui/TouchControls.h"

namespace {

using engine::FingerAction;
using engine::Vector2;

// The controls' parts at the reference size: the stick's area is the left half, the look
// area the right half, and a fire button at the lower right lies over the look area.
class TouchControlsTest : public testing_support::UiTest {
 protected:
  void SetUp() override {
    engine::Canvas& canvas = MakeCanvas();
    engine::RectTransform& root = MakeWidget(canvas.node(), "Controls");
    root.StretchToParent();
    controls = &testing_support::AddAwake<engine::TouchControls>(root.node());

    engine::RectTransform& lookRect = MakeWidget(root.node(), "Look");
    lookRect.anchorMin = {0.5f, 0.0f};
    lookRect.anchorMax = {1.0f, 1.0f};
    lookRect.sizeDelta = {0.0f, 0.0f};
    testing_support::AddAwake<engine::Image>(lookRect.node()).color.w = 0.0f;
    look = &testing_support::AddAwake<engine::TouchLookArea>(lookRect.node());

    engine::RectTransform& stickRect = MakeWidget(root.node(), "Stick");
    stickRect.anchorMin = {0.0f, 0.0f};
    stickRect.anchorMax = {0.5f, 1.0f};
    stickRect.sizeDelta = {0.0f, 0.0f};
    testing_support::AddAwake<engine::Image>(stickRect.node()).color.w = 0.0f;
    stick = &testing_support::AddAwake<engine::TouchStick>(stickRect.node());
    engine::RectTransform& base =
        MakeWidget(stickRect.node(), "Base", {-200.0f, -150.0f}, {220.0f, 220.0f});
    testing_support::AddAwake<engine::Image>(base.node()).raycastTarget = false;
    stick->base = base;
    stick->knob = MakeWidget(base.node(), "Knob", {}, {90.0f, 90.0f});

    engine::RectTransform& fireRect =
        MakeWidget(root.node(), "Fire", {-150.0f, 150.0f}, {140.0f, 140.0f});
    fireRect.anchorMin = fireRect.anchorMax = {1.0f, 0.0f};
    testing_support::AddAwake<engine::Image>(fireRect.node());
    fire = &testing_support::AddAwake<engine::TouchButton>(fireRect.node());
    fire->action = "fire";
    fire->turnsView = true;

    controls->stick = *stick;
    controls->lookArea = *look;
    StepFrames(1);
  }

  engine::TouchControls* controls = nullptr;
  engine::TouchStick* stick = nullptr;
  engine::TouchLookArea* look = nullptr;
  engine::TouchButton* fire = nullptr;
};

TEST_F(TouchControlsTest, StickLookAndFireWorkTogetherFromThreeScriptedFingers) {
  // Thumb down at (300, 500) pushes right and up; a finger drags the view on the right;
  // another holds fire at (1130, 570) and drags it too.
  engine::Result<engine::InputScript> script = engine::InputScript::Parse(
      "0.00 finger down 1 300 500\n"
      "0.05 finger move 1 360 440\n"
      "0.00 finger down 2 900 300\n"
      "0.05 finger move 2 940 300\n"
      "0.00 finger down 3 1130 570\n"
      "0.05 finger move 3 1130 560\n"
      "0.50 finger up 1\n"
      "0.50 finger up 2\n"
      "0.50 finger up 3\n");
  ASSERT_TRUE(script.Ok()) << script.Error();
  engine::InputScriptPlayer::Play(world, std::move(script.Value()));

  Vector2 lookTotal{0.0f};
  bool sawAllAtOnce = false;
  for (int frame = 0; frame < 20; ++frame) {
    StepFrames(1);
    const engine::TouchControlState& state = controls->state();
    lookTotal += state.lookDelta;
    sawAllAtOnce |= state.Held("fire") && glm::length(state.move) > 0.3f && stick->held();
  }
  EXPECT_TRUE(sawAllAtOnce);
  // Right 60 and up 60 of a 110 radius, past the dead zone: a diagonal of about 0.59.
  const Vector2 move = controls->state().move;
  EXPECT_NEAR(move.x, move.y, 1e-4f);
  EXPECT_NEAR(glm::length(move), (std::sqrt(7200.0f) / 110.0f - 0.15f) / 0.85f, 1e-3f);
  // Look: 40 right from the look area, 10 up from the fire button.
  EXPECT_NEAR(lookTotal.x, 40.0f, 1e-3f);
  EXPECT_NEAR(lookTotal.y, 10.0f, 1e-3f);

  StepFrames(30);
  EXPECT_FALSE(controls->state().Held("fire"));
  EXPECT_EQ(controls->state().move, Vector2(0.0f));
}

// The controls know no actions of their own: a button answers for whatever it was named, two
// buttons may stand for one action, and a press lasts the frame the finger landed in.
TEST_F(TouchControlsTest, ButtonsAnswerForTheActionTheyWereGiven) {
  {
    const engine::World::BuildScope scope(world);
    engine::RectTransform& spareRect =
        MakeWidget(controls->node(), "SpareFire", {-150.0f, -150.0f}, {140.0f, 140.0f});
    spareRect.anchorMin = spareRect.anchorMax = {1.0f, 1.0f};
    spareRect.node().AddComponent<engine::Image>();
    spareRect.node().AddComponent<engine::TouchButton>().action = "fire";
    engine::RectTransform& toggleRect =
        MakeWidget(controls->node(), "Toggle", {150.0f, -150.0f}, {140.0f, 140.0f});
    toggleRect.anchorMin = toggleRect.anchorMax = {0.0f, 1.0f};
    toggleRect.node().AddComponent<engine::Image>();
    auto& toggle = toggleRect.node().AddComponent<engine::TouchButton>();
    toggle.action = "stay";
    toggle.mode = engine::TouchButton::Mode::Toggle;
  }
  StepFrames(1);

  Finger(4, FingerAction::Down, {1130.0f, 150.0f});  // the spare
  Finger(5, FingerAction::Down, {150.0f, 150.0f});   // the toggle
  StepFrames(1);
  const engine::TouchControlState& state = controls->state();
  EXPECT_TRUE(state.Held("fire") && state.Pressed("fire"));
  EXPECT_TRUE(state.Held("stay") && state.Pressed("stay"));
  EXPECT_FALSE(state.Held("jump") || state.Pressed("jump")) << "no button stands for it";

  StepFrames(1);
  EXPECT_TRUE(state.Held("fire"));
  EXPECT_FALSE(state.Pressed("fire")) << "a press lasts one frame";

  Finger(4, FingerAction::Up, {1130.0f, 150.0f});
  Finger(5, FingerAction::Up, {150.0f, 150.0f});
  StepFrames(1);
  EXPECT_FALSE(state.Held("fire"));
  EXPECT_TRUE(state.Held("stay")) << "a toggle stays on until the next press";
}

TEST_F(TouchControlsTest, TheStickHasADeadZoneAndKeepsWorkingOutsideItsCircle) {
  struct Case {
    float offset;  // canvas units to the right of where the thumb landed
    float expected;
  };
  const Case cases[] = {
      {10.0f, 0.0f}, {16.0f, 0.0f}, {63.25f, 0.5f}, {110.0f, 1.0f}, {400.0f, 1.0f}};
  for (const Case& push : cases) {
    Finger(1, FingerAction::Down, {300.0f, 400.0f});
    StepFrames(1);
    Finger(1, FingerAction::Move, {300.0f + push.offset, 400.0f});
    StepFrames(1);
    EXPECT_NEAR(controls->state().move.x, push.expected, 1e-3f) << push.offset;
    EXPECT_NEAR(controls->state().move.y, 0.0f, 1e-6f);
    Finger(1, FingerAction::Up, {300.0f + push.offset, 400.0f});
    StepFrames(1);
  }
  // The base appeared under the thumb, and went back when it lifted.
  EXPECT_EQ(stick->base->anchoredPosition, Vector2(-200.0f, -150.0f));
}

TEST_F(TouchControlsTest, LookTurnsAsFarAtAnyFrameRateAndFollowsDensityAndSensitivity) {
  struct Case {
    double step;
    float density;
    float sensitivity;
    float expected;  // look units for a 300-pixel swipe
  };
  const Case cases[] = {{1.0 / 30.0, 1.0f, 1.0f, 300.0f},
                        {1.0 / 120.0, 1.0f, 1.0f, 300.0f},
                        {1.0 / 60.0, 2.0f, 1.0f, 150.0f},
                        {1.0 / 60.0, 1.0f, 0.5f, 150.0f}};
  for (const Case& run : cases) {
    controls->SetLookSettings({run.density, run.sensitivity});
    Finger(7, FingerAction::Down, {700.0f, 300.0f});
    StepFrames(1, run.step);
    float total = 0.0f;
    const int frames = static_cast<int>(0.5 / run.step);
    for (int frame = 1; frame <= frames; ++frame) {
      Finger(7, FingerAction::Move, {700.0f + 300.0f * frame / frames, 300.0f});
      StepFrames(1, run.step);
      total += controls->state().lookDelta.x;
    }
    Finger(7, FingerAction::Up, {1000.0f, 300.0f});
    StepFrames(1, run.step);
    EXPECT_NEAR(total, run.expected, 1e-2f) << run.step << " " << run.density;
  }
}

}  // namespace
