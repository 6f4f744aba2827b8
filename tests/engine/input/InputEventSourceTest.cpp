/*
 * Feeds hand-made SDL events through an InputEventSource and checks where each one ends up. Push
 * places an event in SDL's queue, Poll reads it, and a stepped frame follows before the input
 * state is examined. Keys, mouse, touches, text and gamepads are read from the world's Input.
 * Requests that concern the application, such as fullscreen, closing, pausing and low memory, come
 * back in the poll result.
 */
#include <cstring>
#include <optional>

#include "support/WorldFixture.h"
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/input/InputEventSource.h"

namespace engine {
namespace {

using testing_support::WorldTest;

// Pushes hand-made platform events, as a real window would queue them, and polls them
// through the source into a world's input state.
class InputEventSourceTest : public WorldTest {
 protected:
  // SDL keeps one queue for the whole process, so events left over from an earlier test would
  // otherwise be read by the next.
  void SetUp() override { SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT); }

  // Takes the event by value so that it can set the timestamp on its own copy. SDL_PushEvent
  // returns 1 only when the event was queued. A failed ASSERT leaves just this helper, and the
  // calling test runs on.
  void Push(SDL_Event event) {
    event.common.timestamp = SDL_GetTicks();
    ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
  }
  // Only the scancode is filled in and the key symbol stays 0, so these tests pass only if keys
  // are mapped by their position.
  void PushKey(Uint32 type, SDL_Scancode scancode, Uint16 mod = KMOD_NONE, Uint8 repeat = 0) {
    SDL_Event event{};
    event.type = type;
    event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.key.repeat = repeat;
    event.key.keysym.scancode = scancode;
    event.key.keysym.mod = mod;
    Push(event);
  }
  // Polls before stepping, so the events belong to the frame that the checks after this call look
  // at.
  InputEventSource::PollResult PollAndStep() {
    InputEventSource::PollResult result = source.Poll(input, kWindowSize);
    StepFrames(1);
    return result;
  }

  // Finger positions arrive as fractions of the window, and this size turns them into pixels.
  static constexpr Vector2 kWindowSize{1280.0f, 720.0f};
  InputEventSource source;
  Input& input = Input::Of(world);
};

TEST_F(InputEventSourceTest, KeysGoInByPositionAndRepeatsAreDropped) {
  PushKey(SDL_KEYDOWN, SDL_SCANCODE_W);
  PushKey(SDL_KEYDOWN, SDL_SCANCODE_1);
  PushKey(SDL_KEYDOWN, SDL_SCANCODE_LSHIFT);
  PollAndStep();
  EXPECT_TRUE(input.GetKeyDown(KeyCode::W));
  EXPECT_TRUE(input.GetKey(KeyCode::Alpha1));
  EXPECT_TRUE(input.GetKey(KeyCode::LeftShift));

  // A repeat for a key still held down. Counted as a new press, it would make GetKeyDown true
  // again in this frame.
  PushKey(SDL_KEYDOWN, SDL_SCANCODE_W, KMOD_NONE, 1);
  PushKey(SDL_KEYUP, SDL_SCANCODE_1);
  PollAndStep();
  EXPECT_FALSE(input.GetKeyDown(KeyCode::W));
  EXPECT_TRUE(input.GetKeyUp(KeyCode::Alpha1));
}

TEST_F(InputEventSourceTest, FullscreenShortcutsGoToTheWindowNotTheGame) {
  PushKey(SDL_KEYDOWN, SDL_SCANCODE_F11);
  EXPECT_TRUE(PollAndStep().fullscreenToggled);
  EXPECT_FALSE(input.GetKey(KeyCode::F11));

  PushKey(SDL_KEYDOWN, SDL_SCANCODE_RETURN, KMOD_LALT);
  EXPECT_TRUE(PollAndStep().fullscreenToggled);
  EXPECT_FALSE(input.GetKey(KeyCode::Enter));

  // No key-up came after the Alt shortcut, yet this still counts as a fresh press, because the
  // shortcut never reached the input state.
  PushKey(SDL_KEYDOWN, SDL_SCANCODE_RETURN);
  EXPECT_FALSE(PollAndStep().fullscreenToggled);
  EXPECT_TRUE(input.GetKeyDown(KeyCode::Enter));
}

TEST_F(InputEventSourceTest, TheCloseButtonAsksToEnd) {
  SDL_Event close{};
  close.type = SDL_WINDOWEVENT;
  close.window.event = SDL_WINDOWEVENT_CLOSE;
  Push(close);
  EXPECT_TRUE(PollAndStep().closeRequested);

  // SDL_QUIT has to give the same answer as the close event of a single window.
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  Push(quit);
  EXPECT_TRUE(PollAndStep().closeRequested);
}

TEST_F(InputEventSourceTest, MouseEventsCarryPositionMotionAndWheel) {
  SDL_Event motion{};
  motion.type = SDL_MOUSEMOTION;
  motion.motion.x = 300;
  motion.motion.y = 200;
  // The x and y fields are the pointer's place in the window, while xrel and yrel are the motion
  // since the last event.
  motion.motion.xrel = 12;
  motion.motion.yrel = -3;
  Push(motion);
  SDL_Event button{};
  button.type = SDL_MOUSEBUTTONDOWN;
  button.button.button = SDL_BUTTON_LEFT;
  button.button.x = 300;
  button.button.y = 200;
  Push(button);
  SDL_Event wheel{};
  wheel.type = SDL_MOUSEWHEEL;
  // The whole-number y stays 0, so the axis value comes from preciseY. Its 1 reads as -1 because
  // the flipped direction turns the sign.
  wheel.wheel.preciseY = 1.0f;
  wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;  // "natural" scrolling reports it reversed
  Push(wheel);
  PollAndStep();
  EXPECT_EQ(input.mousePosition(), Vector2(300, 200));
  EXPECT_EQ(input.mouseDelta(), Vector2(12, -3));
  EXPECT_TRUE(input.GetMouseButtonDown(MouseButton::Left));
  EXPECT_FLOAT_EQ(input.GetAxis("Mouse Scroll Wheel"), -1.0f);
}

TEST_F(InputEventSourceTest, TouchesComeOnceInWindowPixelsNotAlsoAsTheMouse) {
  SDL_Event finger{};
  finger.type = SDL_FINGERDOWN;
  finger.tfinger.fingerId = 3;
  // In a window of 1280 by 720 this is 0.25 * 1280 = 320 and 0.5 * 720 = 360.
  finger.tfinger.x = 0.25f;
  finger.tfinger.y = 0.5f;
  Push(finger);
  // SDL's own copy of the touch for programs that know only the mouse.
  SDL_Event mirrored{};
  mirrored.type = SDL_MOUSEBUTTONDOWN;
  // This id is how SDL marks a mouse event made from a touch. Without checking it, one tap would
  // count both as a finger and as a left click.
  mirrored.button.which = SDL_TOUCH_MOUSEID;
  mirrored.button.button = SDL_BUTTON_LEFT;
  Push(mirrored);
  PollAndStep();
  ASSERT_EQ(input.touchCount(), 1);
  EXPECT_EQ(input.touches()[0].fingerId, 3);
  EXPECT_EQ(input.touches()[0].position, Vector2(320, 360));
  EXPECT_FALSE(input.GetMouseButton(MouseButton::Left));
}

// A shown phone: the left button is one finger, in the phone's points; the other buttons and a
// bare pointer say nothing, and nothing reads as the mouse.
TEST_F(InputEventSourceTest, AMouseReadAsTouchIsOneFingerInPoints) {
  // Window pixels are multiplied by the scale, so a press at (200, 100) becomes a finger at (100,
  // 50).
  const MouseReading phone{.scale = 0.5f, .asTouch = true};
  const auto pushButton = [this](Uint32 type, Uint8 button, int x, int y) {
    SDL_Event event{};
    event.type = type;
    event.button.button = button;
    event.button.x = x;
    event.button.y = y;
    Push(event);
  };
  const auto pushMotion = [this](Uint32 buttons, int x, int y) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    // The state is a mask of the buttons held during the motion; 0 is a bare pointer, which must
    // not create or move a finger.
    event.motion.state = buttons;
    event.motion.x = x;
    event.motion.y = y;
    Push(event);
  };
  // PollAndStep passes no mouse reading, so this test needs its own version that hands over the
  // phone's.
  const auto pollAndStep = [&] {
    source.Poll(input, kWindowSize, phone);
    StepFrames(1);
  };

  pushMotion(0, 100, 100);
  pushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 100, 100);
  pollAndStep();
  EXPECT_EQ(input.touchCount(), 0);
  EXPECT_FALSE(input.GetMouseButton(MouseButton::Right));

  pushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 200, 100);
  pollAndStep();
  ASSERT_EQ(input.touchCount(), 1);
  EXPECT_EQ(input.touches()[0].phase, TouchPhase::Began);
  EXPECT_EQ(input.touches()[0].position, Vector2(100, 50));
  EXPECT_FALSE(input.GetMouseButton(MouseButton::Left));

  pushMotion(SDL_BUTTON_LMASK, 240, 120);
  pollAndStep();
  ASSERT_EQ(input.touchCount(), 1);
  EXPECT_EQ(input.touches()[0].position, Vector2(120, 60));

  pushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 240, 120);
  pollAndStep();
  // A lifted finger is still listed for the frame in which it ends, so that its Ended phase can be
  // seen.
  ASSERT_EQ(input.touchCount(), 1);
  EXPECT_EQ(input.touches()[0].phase, TouchPhase::Ended);
}

// A phone's lifecycle as SDL reports it, and the desktop's focus and minimising read the same.
TEST_F(InputEventSourceTest, LifecycleEventsPauseAndResumeTheApplication) {
  const auto window = [](SDL_WindowEventID id) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = id;
    return event;
  };
  const auto app = [](Uint32 type) {
    SDL_Event event{};
    event.type = type;
    return event;
  };
  // The expected value has three states: true pauses, false resumes, and an empty optional means
  // the event says nothing about pausing.
  const struct {
    SDL_Event event;
    std::optional<bool> paused;
  } cases[] = {
      {window(SDL_WINDOWEVENT_FOCUS_LOST), true},    {window(SDL_WINDOWEVENT_MINIMIZED), true},
      {app(SDL_APP_WILLENTERBACKGROUND), true},      {window(SDL_WINDOWEVENT_FOCUS_GAINED), false},
      {window(SDL_WINDOWEVENT_RESTORED), false},     {app(SDL_APP_DIDENTERFOREGROUND), false},
      {window(SDL_WINDOWEVENT_MOVED), std::nullopt},
  };
  // Each event is polled alone, so that the result can only come from it. No frame is stepped,
  // since the answer is in the result and not in Input.
  for (const auto& one : cases) {
    Push(one.event);
    EXPECT_EQ(source.Poll(input, kWindowSize).applicationPaused, one.paused)
        << "event " << one.event.type << "/" << int(one.event.window.event);
  }
  Push(app(SDL_APP_LOWMEMORY));
  EXPECT_TRUE(source.Poll(input, kWindowSize).lowMemory);
}

TEST_F(InputEventSourceTest, TextAndFocusEventsPassThrough) {
  // No key-up is ever pushed for A, so the loss of focus further down finds it still held.
  PushKey(SDL_KEYDOWN, SDL_SCANCODE_A);
  SDL_Event text{};
  text.type = SDL_TEXTINPUT;
  // This letter takes more than one byte in UTF-8, so the text has to come through whole and not
  // byte by byte.
  std::strcpy(text.text.text, "é");
  Push(text);
  PollAndStep();
  EXPECT_EQ(input.inputString(), "é");

  SDL_Event focus{};
  focus.type = SDL_WINDOWEVENT;
  focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  Push(focus);
  PollAndStep();
  EXPECT_TRUE(input.GetKeyUp(KeyCode::A)) << "a key held when focus went is let go";
}

// A virtual controller drives SDL's real game-controller path: open on connect, axis and
// button events, close on disconnect.
TEST_F(InputEventSourceTest, AConnectedGamepadReportsSticksAndButtons) {
  SDL_VirtualJoystickDesc description{};
  description.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
  // The type and the full counts of axes and buttons let SDL treat the virtual device as a game
  // controller and not as a bare joystick.
  description.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
  description.naxes = SDL_CONTROLLER_AXIS_MAX;
  description.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
  description.name = "test pad";
  const int deviceIndex = SDL_JoystickAttachVirtualEx(&description);
  ASSERT_GE(deviceIndex, 0) << SDL_GetError();
  // Attaching queues a device event, and the source learns of the pad only by polling it.
  PollAndStep();
  ASSERT_EQ(input.gamepadCount(), 1);

  // The test needs a handle of its own to set the pad's values. SDL counts the opens, so closing
  // this one later leaves any other handle valid.
  SDL_Joystick* joystick = SDL_JoystickOpen(deviceIndex);
  ASSERT_NE(joystick, nullptr) << SDL_GetError();
  // SDL's stick axes grow downwards, so the lowest value means fully up and has to read as +1 on
  // Vertical.
  SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTY, -32768);  // pushed up
  SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_A, SDL_PRESSED);
  // Values set on a virtual device take effect only at the next joystick update, which then
  // produces the events to poll.
  SDL_JoystickUpdate();
  PollAndStep();
  EXPECT_FLOAT_EQ(input.GetAxis("Vertical"), 1.0f);
  EXPECT_TRUE(input.gamepad(0)->GetButtonDown(GamepadButton::A));

  SDL_JoystickClose(joystick);
  // Detaching queues the removal, so one more poll is needed before the pad is gone from the
  // count.
  SDL_JoystickDetachVirtual(deviceIndex);
  PollAndStep();
  EXPECT_EQ(input.gamepadCount(), 0);
}

}  // namespace
}  // namespace engine
