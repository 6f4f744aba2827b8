/*
 * Drives the UI with simulated mouse and finger input and checks which buttons are clicked,
 * pressed or passed over. Each test builds a canvas, steps a frame, sends input at screen pixels
 * and steps again before looking at the result. Clicks arrive through the buttons' listeners as
 * node names in one shared list, so a comparison shows who was clicked, in what order, and that
 * nobody else was. Canvas y runs up while pixel y runs down.
 */
#include "UiTestScene.h"
#include "support/WorldFixture.h"
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ScrollRect.h"

namespace {

using engine::FingerAction;
using engine::Vector2;

class EventTest : public testing_support::UiTest {
 protected:
  // A button whose image is its hit area, counting its clicks.
  engine::Button& MakeButton(engine::Node& parent, std::string name, Vector2 position,
                             Vector2 size = {200.0f, 80.0f}) {
    engine::Image& image = MakeImage(parent, std::move(name), position, size);
    auto& button = testing_support::AddAwake<engine::Button>(image.node());
    button.onClick.AddListener([this, &button] { clicked.push_back(button.node().name()); });
    return button;
  }

  // Grows until a test clears it, so later checks within a test include the earlier clicks.
  std::vector<std::string> clicked;
};

// Canvas (0, 0) is the screen's centre at 1280×720, so a button at (0, 0) covers pixels
// 540..740 across and 320..400 down.
constexpr Vector2 kCentre{640.0f, 360.0f};
constexpr Vector2 kOutside{100.0f, 100.0f};

TEST_F(EventTest, ClicksOnlyWhenReleasedOverThePressedButton) {
  engine::Canvas& canvas = MakeCanvas();
  MakeButton(canvas.node(), "Play", {0.0f, 0.0f});
  // 200 units below the centre is pixel row 560, so this button covers 520..600 down and the last
  // case releases in its middle.
  MakeButton(canvas.node(), "Quit", {0.0f, -200.0f});
  StepFrames(1);
  struct Case {
    const char* what;
    Vector2 down;
    Vector2 up;
    std::vector<std::string> clicks;
  };
  const Case cases[] = {
      {"down and up on it", kCentre, kCentre + Vector2(30.0f, 10.0f), {"Play"}},
      {"dragged off before release", kCentre, kOutside, {}},
      {"pressed elsewhere, released on it", kOutside, kCentre, {}},
      {"pressed on one, released on the other", kCentre, kCentre + Vector2(0.0f, 200.0f), {}},
  };
  // Press, move and release each get a frame, so the UI handles the three stages one after
  // another.
  for (const Case& gesture : cases) {
    clicked.clear();
    MouseDown(gesture.down);
    StepFrames(1);
    MouseMove(gesture.up);
    StepFrames(1);
    MouseUp(gesture.up);
    StepFrames(1);
    EXPECT_EQ(clicked, gesture.clicks) << gesture.what;
  }
}

TEST_F(EventTest, ANonInteractableButtonOrGroupIgnoresClicksButStillBlocks) {
  engine::Canvas& canvas = MakeCanvas();
  engine::Button& below = MakeButton(canvas.node(), "Below", {0.0f, 0.0f});
  // The later sibling, lying exactly over Below. An empty list therefore shows two things: the
  // disabled button did not click, and it did not let the touch fall through.
  engine::Button& button = MakeButton(canvas.node(), "Button", {0.0f, 0.0f});
  button.interactable = false;
  StepFrames(1);
  Click(kCentre);
  EXPECT_TRUE(clicked.empty());

  button.interactable = true;
  // The group sits on the canvas, above both buttons, so switching it off makes both report not
  // interactable although their own flags are true.
  auto& group = testing_support::AddAwake<engine::CanvasGroup>(canvas.node());
  group.interactable = false;
  StepFrames(1);
  Click(kCentre);
  EXPECT_TRUE(clicked.empty());
  EXPECT_FALSE(button.IsInteractable());
  EXPECT_FALSE(below.IsInteractable());

  group.interactable = true;
  StepFrames(1);
  Click(kCentre);
  EXPECT_EQ(clicked, std::vector<std::string>{"Button"});
}

TEST_F(EventTest, GroupsThatDoNotBlockLetTouchesThroughToWhatLiesBelow) {
  engine::Canvas& canvas = MakeCanvas();
  MakeButton(canvas.node(), "Menu", {0.0f, 0.0f});
  engine::RectTransform& screen = MakeWidget(canvas.node(), "Screen");
  screen.StretchToParent();
  auto& group = testing_support::AddAwake<engine::CanvasGroup>(screen.node());
  // Popup comes after Menu and covers it: 440..840 by 260..460 pixels against 540..740 by
  // 320..400. The centre hits both, and the group's settings decide which one answers.
  MakeButton(screen.node(), "Popup", {0.0f, 0.0f}, {400.0f, 200.0f});
  StepFrames(1);
  struct Case {
    float alpha;
    bool blocks;
    const char* clickedName;
  };
  // Opacity alone decides nothing: a faded-out screen that still blocks takes the touch.
  const Case cases[] = {
      {1.0f, true, "Popup"}, {1.0f, false, "Menu"}, {0.0f, false, "Menu"}, {0.0f, true, "Popup"}};
  for (const Case& setting : cases) {
    group.alpha = setting.alpha;
    group.blocksRaycasts = setting.blocks;
    StepFrames(1);
    clicked.clear();
    Click(kCentre);
    EXPECT_EQ(clicked, std::vector<std::string>{setting.clickedName})
        << "alpha " << setting.alpha << " blocks " << setting.blocks;
  }
}

TEST_F(EventTest, TheLastSiblingIsOnTopAndTakesTheTouch) {
  engine::Canvas& canvas = MakeCanvas();
  engine::Button& first = MakeButton(canvas.node(), "First", {0.0f, 0.0f});
  MakeButton(canvas.node(), "Second", {0.0f, 0.0f});
  StepFrames(1);
  Click(kCentre);
  // The list is not cleared between the two clicks, so the final comparison also shows that the
  // first one went to Second.
  first.node().SetAsLastSibling();
  StepFrames(1);
  Click(kCentre);
  EXPECT_EQ(clicked, (std::vector<std::string>{"Second", "First"}));
}

TEST_F(EventTest, SeveralFingersHoldDifferentButtonsAtOnce) {
  engine::Canvas& canvas = MakeCanvas();
  engine::Button& left = MakeButton(canvas.node(), "Left", {-400.0f, 0.0f});
  engine::Button& right = MakeButton(canvas.node(), "Right", {400.0f, 0.0f});
  StepFrames(1);
  Finger(1, FingerAction::Down, {240.0f, 360.0f});
  Finger(2, FingerAction::Down, {1040.0f, 360.0f});
  StepFrames(1);
  EXPECT_TRUE(left.isPressed());
  EXPECT_TRUE(right.isPressed());
  EXPECT_TRUE(ui().IsPointerOnUi(1));
  // Finger 2 lifts while finger 1 stays down: Right must click without disturbing the press held
  // on Left.
  Finger(2, FingerAction::Up, {1040.0f, 360.0f});
  StepFrames(1);
  EXPECT_TRUE(left.isPressed());
  EXPECT_FALSE(right.isPressed());
  EXPECT_EQ(clicked, std::vector<std::string>{"Right"});
  Finger(1, FingerAction::Cancel, {240.0f, 360.0f});
  StepFrames(1);
  EXPECT_FALSE(left.isPressed());
  EXPECT_EQ(clicked, std::vector<std::string>{"Right"});  // a cancelled touch never clicks
}

// With the cursor locked the mouse turns the view and its button fires: it must not also
// press whatever widget the hidden cursor sits on. Fingers still reach the widgets.
TEST_F(EventTest, ALockedCursorPointsAtNoWidgetButFingersStillDo) {
  engine::Canvas& canvas = MakeCanvas();
  MakeButton(canvas.node(), "Play", {0.0f, 0.0f});
  StepFrames(1);
  engine::Input& input = engine::Input::Of(world);

  MouseDown(kCentre);  // held when the lock comes: let go without a click
  StepFrames(1);
  ASSERT_TRUE(ui().IsPointerOnUi(engine::kMousePointerId));
  // The lock arrives in the middle of a press. One frame later the mouse must have left the UI, so
  // the release that follows has no press to complete.
  input.SetCursorLockMode(engine::CursorLockMode::Locked);
  StepFrames(1);
  EXPECT_FALSE(ui().IsPointerOnUi(engine::kMousePointerId));
  MouseUp(kCentre);
  StepFrames(1);
  Click(kCentre);
  EXPECT_TRUE(clicked.empty());

  // The cursor is still locked here, so this click can come from the finger alone.
  Finger(4, FingerAction::Down, kCentre);
  StepFrames(1);
  Finger(4, FingerAction::Up, kCentre);
  StepFrames(1);
  EXPECT_EQ(clicked, std::vector<std::string>{"Play"});

  input.SetCursorLockMode(engine::CursorLockMode::None);
  Click(kCentre);
  EXPECT_EQ(clicked, (std::vector<std::string>{"Play", "Play"}));
}

TEST_F(EventTest, DraggingAListMovesItGlidesOnAndCancelsTheButtonClick) {
  engine::Canvas& canvas = MakeCanvas();
  engine::RectTransform& view = MakeWidget(canvas.node(), "View", {0.0f, 0.0f}, {300.0f, 200.0f});
  testing_support::AddAwake<engine::Image>(view.node());
  testing_support::AddAwake<engine::RectMask>(view.node());
  auto& scroll = testing_support::AddAwake<engine::ScrollRect>(view.node());
  engine::RectTransform& content = MakeWidget(view.node(), "Content", {}, {300.0f, 800.0f});
  // With anchor and pivot both at the upper-left corner, anchoredPosition.y is the distance
  // scrolled: 0 at the top and 800 - 200 = 600 at the far end.
  content.anchorMin = content.anchorMax = content.pivot = {0.0f, 1.0f};
  content.anchoredPosition = {0.0f, 0.0f};
  scroll.content = content;
  // The value passed as top is the row's centre: -40 puts an 80-unit row at pixels 260..340 down,
  // flush with the content's upper edge, while -300 gives 520..600, below the view's edge at 460.
  const auto topLeftRow = [&](const char* name, float top) {
    engine::Button& row = MakeButton(content.node(), name, {150.0f, top}, {300.0f, 80.0f});
    auto* rect = row.GetComponent<engine::RectTransform>();
    rect->anchorMin = rect->anchorMax = {0.0f, 1.0f};
    return &row.node();
  };
  engine::Node* row = topLeftRow("Row", -40.0f);
  // A row further down the list lies below the viewport, clipped away.
  topLeftRow("Hidden", -300.0f);
  StepFrames(1);
  ASSERT_EQ(ui().Raycast({640.0f, 290.0f}), row);
  EXPECT_EQ(ui().Raycast({640.0f, 560.0f}), nullptr);

  Finger(1, FingerAction::Down, {640.0f, 290.0f});
  StepFrames(1);
  // Ten moves of 10 pixels carry the finger from 290 up to 190. It leaves the view at 260 on the
  // way, yet the list must keep following it.
  for (int step = 1; step <= 10; ++step) {
    Finger(1, FingerAction::Move, {640.0f, 290.0f - 10.0f * step});
    StepFrames(1);
  }
  Finger(1, FingerAction::Up, {640.0f, 190.0f});
  StepFrames(1);
  EXPECT_TRUE(clicked.empty());
  const float released = content.anchoredPosition.y;
  EXPECT_GE(released, 100.0f);
  EXPECT_GT(scroll.velocity().y, 0.0f);
  StepFrames(30);
  EXPECT_GT(content.anchoredPosition.y, released);  // glided on after the finger lifted
  // Long enough for the glide to die out: the velocity must then be exactly zero.
  StepFrames(600);
  EXPECT_LE(content.anchoredPosition.y, 600.0f);  // never past the end of the content
  EXPECT_EQ(scroll.velocity(), Vector2(0.0f));
}

}  // namespace
