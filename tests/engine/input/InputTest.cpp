/*
 * Checks how raw input events become the per-frame state that game code reads. Events passed to
 * Feed wait in the Input until StepFrames runs the next frame, so the tests feed, step, then
 * assert. Down and up flags, deltas and typed text last for one frame, while held keys and the
 * pointer position stay. Touches and gamepads go through the same queue.
 */
#include <cmath>
#include <vector>

#include "support/WorldFixture.h"
#include <gtest/gtest.h>

#include "engine/input/Input.h"

namespace engine {
namespace {

using testing_support::WorldTest;

class InputTest : public WorldTest {
 protected:
  // The base class is built first, so its world exists when this reference is bound.
  Input& input = Input::Of(world);

  void Press(KeyCode key) { input.Feed(KeyEvent{key, true}); }
  void Release(KeyCode key) { input.Feed(KeyEvent{key, false}); }
  void Finger(int64_t id, FingerAction action, float x, float y) {
    input.Feed(FingerEvent{id, action, Vector2{x, y}});
  }
  // An ASSERT can't be used in a function that returns a value. A missing finger is therefore
  // reported here and Canceled is returned, which avoids a null dereference.
  TouchPhase PhaseOf(int64_t id) const {
    const Touch* touch = input.FindTouch(id);
    EXPECT_NE(touch, nullptr) << "finger " << id << " is not on the screen";
    return touch != nullptr ? touch->phase : TouchPhase::Canceled;
  }
};

TEST_F(InputTest, KeyDownAndUpFlagsLastExactlyOneFrame) {
  Press(KeyCode::W);
  EXPECT_FALSE(input.GetKey(KeyCode::W)) << "fed events wait for the next frame";

  StepFrames(1);
  EXPECT_TRUE(input.GetKey(KeyCode::W));
  EXPECT_TRUE(input.GetKeyDown(KeyCode::W));
  EXPECT_FALSE(input.GetKeyDown(KeyCode::S));

  StepFrames(1);
  EXPECT_TRUE(input.GetKey(KeyCode::W));
  EXPECT_FALSE(input.GetKeyDown(KeyCode::W));

  Release(KeyCode::W);
  StepFrames(1);
  EXPECT_FALSE(input.GetKey(KeyCode::W));
  EXPECT_TRUE(input.GetKeyUp(KeyCode::W));

  StepFrames(1);
  EXPECT_FALSE(input.GetKeyUp(KeyCode::W));
}

// Both edges are kept even though the key ends the frame up. Looking at the held state alone would
// lose a press shorter than a frame.
TEST_F(InputTest, PressAndReleaseBetweenTwoFramesShowBothFlags) {
  Press(KeyCode::Space);
  Release(KeyCode::Space);
  StepFrames(1);
  EXPECT_TRUE(input.GetKeyDown(KeyCode::Space));
  EXPECT_TRUE(input.GetKeyUp(KeyCode::Space));
  EXPECT_FALSE(input.GetKey(KeyCode::Space));
}

// A held key's press may be repeated, so a down counts only when the key was up before. Q was
// never held, so its release sets no flag.
TEST_F(InputTest, ARepeatedPressIsNotASecondDownAndAStrayReleaseIsIgnored) {
  Press(KeyCode::E);
  StepFrames(1);
  Press(KeyCode::E);
  Release(KeyCode::Q);
  StepFrames(1);
  EXPECT_FALSE(input.GetKeyDown(KeyCode::E));
  EXPECT_TRUE(input.GetKey(KeyCode::E));
  EXPECT_FALSE(input.GetKeyUp(KeyCode::Q));
}

// Deltas within a frame add up (10 + 5, -4 + 0) while the last position wins. The mouse axes scale
// by 0.1 with y negated, so 15 becomes 1.5 and -4 becomes 0.4. The two wheel notches add up to 2,
// unscaled.
TEST_F(InputTest, MouseButtonsMotionAndWheelAreThisFramesOnly) {
  input.Feed(MouseMotionEvent{Vector2{10, -4}, Vector2{110, 96}});
  input.Feed(MouseMotionEvent{Vector2{5, 0}, Vector2{115, 96}});
  input.Feed(MouseButtonEvent{MouseButton::Right, true, std::nullopt});
  input.Feed(MouseWheelEvent{Vector2{0, 1}});
  input.Feed(MouseWheelEvent{Vector2{0, 1}});
  StepFrames(1);
  EXPECT_EQ(input.mouseDelta(), Vector2(15, -4));
  EXPECT_EQ(input.mousePosition(), Vector2(115, 96));
  EXPECT_FLOAT_EQ(input.GetAxis("Mouse X"), 1.5f);
  EXPECT_FLOAT_EQ(input.GetAxis("Mouse Y"), 0.4f) << "screen y grows down, the axis up";
  EXPECT_FLOAT_EQ(input.GetAxis("Mouse Scroll Wheel"), 2.0f);
  EXPECT_TRUE(input.GetMouseButtonDown(MouseButton::Right));

  StepFrames(1);
  EXPECT_EQ(input.mouseDelta(), Vector2(0, 0));
  EXPECT_EQ(input.mousePosition(), Vector2(115, 96)) << "the pointer stays where it was";
  EXPECT_FLOAT_EQ(input.GetAxis("Mouse Scroll Wheel"), 0.0f);
  EXPECT_TRUE(input.GetMouseButton(MouseButton::Right));
  EXPECT_FALSE(input.GetMouseButtonDown(MouseButton::Right));
}

// The first event sets the pointer to 100, 100 with no delta. The second carries only a step, so
// it is added: 100 + 20 and 100 - 10.
TEST_F(InputTest, RelativeMotionWithoutAPositionMovesThePointer) {
  input.Feed(MouseMotionEvent{Vector2{0, 0}, Vector2{100, 100}});
  input.Feed(MouseMotionEvent{Vector2{20, -10}, std::nullopt});
  StepFrames(1);
  EXPECT_EQ(input.mousePosition(), Vector2(120, 90));
}

struct MoveAxisCase {
  const char* label;
  std::vector<KeyCode> held;
  float horizontal;
  float vertical;
};

// Opposite keys cancel and two keys for the same direction count once, so the values here are -1,
// 0 or 1 and can be compared exactly.
TEST_F(InputTest, MoveAxesComeFromWasdAndTheArrows) {
  const std::vector<MoveAxisCase> cases = {
      {"nothing", {}, 0, 0},
      {"W", {KeyCode::W}, 0, 1},
      {"S", {KeyCode::S}, 0, -1},
      {"A and up", {KeyCode::A, KeyCode::Up}, -1, 1},
      {"D and right do not add up", {KeyCode::D, KeyCode::Right}, 1, 0},
      {"A and D cancel", {KeyCode::A, KeyCode::D}, 0, 0},
      {"left and down", {KeyCode::Left, KeyCode::Down}, -1, -1},
  };
  for (const MoveAxisCase& testCase : cases) {
    for (KeyCode key : testCase.held) {
      Press(key);
    }
    StepFrames(1);
    EXPECT_EQ(input.GetAxis("Horizontal"), testCase.horizontal) << testCase.label;
    EXPECT_EQ(input.GetAxis("Vertical"), testCase.vertical) << testCase.label;
    // Lets go and runs a frame so that the next case starts with nothing held.
    for (KeyCode key : testCase.held) {
      Release(key);
    }
    StepFrames(1);
  }
}

TEST_F(InputTest, TouchGoesThroughItsPhasesOverFrames) {
  Finger(7, FingerAction::Down, 100, 200);
  StepFrames(1);
  EXPECT_EQ(PhaseOf(7), TouchPhase::Began);

  StepFrames(1);
  EXPECT_EQ(PhaseOf(7), TouchPhase::Stationary);

  Finger(7, FingerAction::Move, 110, 195);
  Finger(7, FingerAction::Move, 130, 190);
  StepFrames(1);
  EXPECT_EQ(PhaseOf(7), TouchPhase::Moved);
  EXPECT_EQ(input.FindTouch(7)->position, Vector2(130, 190));
  // Measured from the last frame's position, across both moves: 130 - 100 and 190 - 200.
  EXPECT_EQ(input.FindTouch(7)->deltaPosition, Vector2(30, -10));

  Finger(7, FingerAction::Up, 130, 190);
  StepFrames(1);
  EXPECT_EQ(PhaseOf(7), TouchPhase::Ended);

  StepFrames(1);
  EXPECT_EQ(input.touchCount(), 0);
}

// The lift waits a frame because a touch has one phase per frame. Ending it at once would hide
// that it ever began.
TEST_F(InputTest, AQuickTapShowsBeganThenEndedOnTheNextFrame) {
  Finger(1, FingerAction::Down, 640, 360);
  Finger(1, FingerAction::Up, 640, 360);
  Press(KeyCode::R);  // other input of the same moment is not held back
  StepFrames(1);
  EXPECT_EQ(PhaseOf(1), TouchPhase::Began);
  EXPECT_TRUE(input.GetKeyDown(KeyCode::R));
  StepFrames(1);
  EXPECT_EQ(PhaseOf(1), TouchPhase::Ended);
  StepFrames(1);
  EXPECT_EQ(input.touchCount(), 0);
}

// A lift and a new down with one id can't share a frame, since FindTouch gives one touch per id.
// The down waits until the old touch has been seen as Ended.
TEST_F(InputTest, TheSameFingerLiftedAndPutBackIsANewTouchNextFrame) {
  Finger(2, FingerAction::Down, 10, 10);
  StepFrames(1);
  Finger(2, FingerAction::Up, 10, 10);
  Finger(2, FingerAction::Down, 50, 50);
  StepFrames(1);
  EXPECT_EQ(PhaseOf(2), TouchPhase::Ended);
  StepFrames(1);
  EXPECT_EQ(PhaseOf(2), TouchPhase::Began);
  EXPECT_EQ(input.FindTouch(2)->position, Vector2(50, 50));
}

TEST_F(InputTest, SeveralFingersAtOnceKeepTheirOwnPhases) {
  Finger(1, FingerAction::Down, 100, 600);  // move stick
  Finger(2, FingerAction::Down, 900, 400);  // look drag
  StepFrames(1);
  Finger(2, FingerAction::Move, 950, 380);
  Finger(3, FingerAction::Down, 1200, 650);  // fire
  StepFrames(1);

  ASSERT_EQ(input.touchCount(), 3);
  EXPECT_EQ(input.touches()[0].fingerId, 1) << "in the order the fingers went down";
  EXPECT_EQ(PhaseOf(1), TouchPhase::Stationary);
  EXPECT_EQ(PhaseOf(2), TouchPhase::Moved);
  EXPECT_EQ(PhaseOf(3), TouchPhase::Began);

  Finger(1, FingerAction::Up, 100, 600);
  StepFrames(1);
  EXPECT_EQ(PhaseOf(1), TouchPhase::Ended);
  EXPECT_EQ(PhaseOf(2), TouchPhase::Stationary);
  StepFrames(1);
  EXPECT_EQ(input.touchCount(), 2);
  EXPECT_EQ(input.FindTouch(1), nullptr);
}

// Releases may not reach a window without focus, so held keys and buttons would stick if they
// weren't let go here. Keys and buttons get an ordinary up, whereas the touch becomes Canceled,
// which game code can tell from a real lift.
TEST_F(InputTest, LosingFocusLetsGoOfEverythingHeld) {
  Press(KeyCode::LeftShift);
  input.Feed(MouseButtonEvent{MouseButton::Left, true, std::nullopt});
  Finger(4, FingerAction::Down, 300, 300);
  StepFrames(1);

  input.Feed(FocusEvent{false});
  StepFrames(1);
  EXPECT_FALSE(input.GetKey(KeyCode::LeftShift));
  EXPECT_TRUE(input.GetKeyUp(KeyCode::LeftShift));
  EXPECT_TRUE(input.GetMouseButtonUp(MouseButton::Left));
  EXPECT_EQ(PhaseOf(4), TouchPhase::Canceled);
}

TEST_F(InputTest, TypedTextIsThisFramesOnly) {
  input.Feed(TextEvent{"ab"});
  input.Feed(TextEvent{"ç"});
  StepFrames(1);
  EXPECT_EQ(input.inputString(), "abç");
  StepFrames(1);
  EXPECT_EQ(input.inputString(), "");
}

struct DeadZoneCase {
  Vector2 raw;
  Vector2 expected;
};

TEST_F(InputTest, SticksHaveARadialDeadZone) {
  // Travel past the dead zone is rescaled to run from 0 at its edge to 1 at full tilt, so the
  // reading doesn't jump at the edge. A half push therefore reads less than 0.5.
  const float outside = (0.5f - kStickDeadZone) / (1.0f - kStickDeadZone);
  const std::vector<DeadZoneCase> cases = {
      {{0.0f, 0.0f}, {0.0f, 0.0f}},
      {{0.1f, 0.0f}, {0.0f, 0.0f}},
      {{0.15f, 0.0f}, {0.0f, 0.0f}},
      {{0.1f, 0.1f}, {0.0f, 0.0f}},  // 0.14 from centre: inside, though past 0.1 on each axis
      {{0.5f, 0.0f}, {outside, 0.0f}},
      {{0.0f, -0.5f}, {0.0f, -outside}},
      {{0.6f, 0.8f}, {0.6f, 0.8f}},          // full travel stays full travel
      {{1.0f, 1.0f}, {0.70711f, 0.70711f}},  // a square gate's corner reads as the circle's edge
  };
  input.Feed(GamepadDeviceEvent{42, true});
  for (const DeadZoneCase& testCase : cases) {
    // Both axes are set for each case, because the cases share one pad and a stick keeps its last
    // reading.
    input.Feed(GamepadAxisEvent{42, GamepadAxis::RightX, testCase.raw.x});
    input.Feed(GamepadAxisEvent{42, GamepadAxis::RightY, testCase.raw.y});
    StepFrames(1);
    ASSERT_NE(input.gamepad(0), nullptr);
    const Vector2 stick = input.gamepad(0)->GetStick(GamepadSide::Right);
    // The raw 1, 1 has length 1.414 and is cut to length 1, giving 0.70711 on each axis, while
    // 0.6, 0.8 already has length 1. The tolerance covers the rounded constants.
    EXPECT_NEAR(stick.x, testCase.expected.x, 1e-4) << testCase.raw.x << ", " << testCase.raw.y;
    EXPECT_NEAR(stick.y, testCase.expected.y, 1e-4) << testCase.raw.x << ", " << testCase.raw.y;
  }
}

TEST_F(InputTest, GamepadsConnectPressAndDisconnect) {
  input.Feed(GamepadButtonEvent{5, GamepadButton::A, true});  // not connected: ignored
  input.Feed(GamepadDeviceEvent{5, true});
  input.Feed(GamepadButtonEvent{5, GamepadButton::A, true});
  input.Feed(GamepadAxisEvent{5, GamepadAxis::LeftY, 1.0f});
  input.Feed(GamepadAxisEvent{5, GamepadAxis::RightTrigger, 0.75f});
  StepFrames(1);
  ASSERT_EQ(input.gamepadCount(), 1);
  const Gamepad& pad = *input.gamepad(0);
  EXPECT_TRUE(pad.GetButtonDown(GamepadButton::A));
  EXPECT_FLOAT_EQ(pad.GetTrigger(GamepadSide::Right), 0.75f);
  EXPECT_FLOAT_EQ(input.GetAxis("Vertical"), 1.0f) << "the first pad's left stick moves too";

  input.Feed(GamepadButtonEvent{5, GamepadButton::A, false});
  StepFrames(1);
  EXPECT_TRUE(input.gamepad(0)->GetButtonUp(GamepadButton::A));
  EXPECT_FALSE(input.gamepad(0)->GetButton(GamepadButton::A));

  // No event returned the stick to the centre, so the axis reads 0 afterwards because the pad is
  // gone.
  input.Feed(GamepadDeviceEvent{5, false});
  StepFrames(1);
  EXPECT_EQ(input.gamepadCount(), 0);
  EXPECT_EQ(input.GetAxis("Vertical"), 0.0f);
}

TEST_F(InputTest, AFeedersEventsLandInTheFrameItRunsIn) {
  uint64_t feedFrame = 0;
  // The feeder runs before the frame's events are applied, so F shows as down in frame 3 itself
  // and not one frame later.
  const Input::FeederId id = input.AddFeeder([&](Input& fed) {
    if (world.clock().frameCount() == 3) {
      feedFrame = world.clock().frameCount();
      fed.Feed(KeyEvent{KeyCode::F, true});
    }
  });
  StepFrames(2);
  EXPECT_FALSE(input.GetKey(KeyCode::F));
  StepFrames(1);
  EXPECT_EQ(feedFrame, 3u);
  EXPECT_TRUE(input.GetKeyDown(KeyCode::F));
  // The feeder refers to the local feedFrame, so it must be gone before this test returns.
  input.RemoveFeeder(id);
}

}  // namespace
}  // namespace engine
