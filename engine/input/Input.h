#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/ButtonStates.h"
#include "engine/input/CursorLockMode.h"
#include "engine/input/Gamepad.h"
#include "engine/input/InputEvent.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchTracker.h"
#include "engine/math/Vector.h"

namespace engine {

class World;

// "Mouse X" and "Mouse Y" read this much per pixel of motion, so a brisk flick of a few
// hundred pixels reads in the tens, the range look sensitivities are tuned for.
inline constexpr float kMouseAxisPerPixel = 0.1f;

// Distances in from each edge of the screen, drawable pixels.
struct ScreenInsets {
  float left = 0.0f;
  float right = 0.0f;
  float top = 0.0f;
  float bottom = 0.0f;
};

// The world's one input state: keyboard, mouse, touches, gamepads and typed text as of this
// frame, plus what the game asks of the pointer and the on-screen keyboard.
//
// Events fed in (from the platform, a script or a test) take effect at the start of the next
// frame, in the world's input step, so everything that runs in a frame sees the same state.
// The Down and Up flags, the motion and wheel deltas and the typed text last exactly that
// one frame.
class Input {
 public:
  explicit Input(World& world);
  ~Input();
  Input(const Input&) = delete;
  Input& operator=(const Input&) = delete;

  // The world's input state, created on first use.
  static Input& Of(World& world);

  void Feed(InputEvent event);

  // A feeder runs at the start of every frame's input step, before the fed events are
  // applied, so what it feeds lands in that same frame (input scripts use this).
  using FeederId = uint64_t;
  FeederId AddFeeder(std::function<void(Input&)> feeder);
  void RemoveFeeder(FeederId id);

  // While an input capture is set, every event fed in goes to it instead of this state, as if
  // another program had taken the screen: a full-screen advert takes all input this way.
  // Setting one lets go of every key, button and finger held, as losing focus does; gamepads
  // still connect and disconnect. One capture at a time.
  using Capture = std::function<void(const InputEvent&)>;
  void SetCapture(Capture capture);
  void ReleaseCapture() { capture_ = nullptr; }
  bool captured() const { return capture_ != nullptr; }

  // Keyboard.
  bool GetKey(KeyCode key) const { return keys_.Held(key); }
  bool GetKeyDown(KeyCode key) const { return keys_.Down(key); }
  bool GetKeyUp(KeyCode key) const { return keys_.Up(key); }
  bool anyKey() const { return keys_.AnyHeld() || mouseButtons_.AnyHeld(); }
  bool anyKeyDown() const { return keys_.AnyDown() || mouseButtons_.AnyDown(); }

  // Mouse.
  bool GetMouseButton(MouseButton button) const { return mouseButtons_.Held(button); }
  bool GetMouseButtonDown(MouseButton button) const { return mouseButtons_.Down(button); }
  bool GetMouseButtonUp(MouseButton button) const { return mouseButtons_.Up(button); }
  Vector2 mousePosition() const { return mousePosition_; }   // window pixels
  Vector2 mouseDelta() const { return mouseDelta_; }         // pixels moved this frame, y down
  Vector2 mouseScrollDelta() const { return scrollDelta_; }  // wheel notches this frame

  // Named axes: "Horizontal" and "Vertical" ([-1, 1] from A/D, W/S, the arrows and the
  // first gamepad's left stick), "Mouse X" and "Mouse Y" (this frame's motion times
  // kMouseAxisPerPixel, y up), "Mouse Scroll Wheel" (notches this frame, positive away
  // from the user). Any other name is a programming error.
  float GetAxis(std::string_view name) const;

  // Touches, in the order the fingers went down.
  const std::vector<Touch>& touches() const { return touches_.touches(); }
  int touchCount() const { return static_cast<int>(touches_.touches().size()); }
  const Touch* FindTouch(int64_t fingerId) const { return touches_.Find(fingerId); }

  // Gamepads, in the order they connected; `index` 0 is the first one still connected.
  int gamepadCount() const { return static_cast<int>(gamepads_.size()); }
  const Gamepad* gamepad(int index) const;

  // Text typed this frame (UTF-8), for text fields.
  const std::string& inputString() const { return typedText_; }
  // A text field asks for text while it has focus: on phones this shows the on-screen
  // keyboard. The window applies it each frame.
  void SetTextInputActive(bool active) { textInputActive_ = active; }
  bool textInputActive() const { return textInputActive_; }

  // What the game asks of the pointer; the window applies it each frame.
  void SetCursorLockMode(CursorLockMode mode) { cursorLockMode_ = mode; }
  CursorLockMode cursorLockMode() const { return cursorLockMode_; }
  void SetCursorVisible(bool visible) { cursorVisible_ = visible; }
  bool cursorVisible() const { return cursorVisible_; }

  // The window's size in pixels, which positions are measured in; 1280×720 without a window.
  Vector2 screenSize() const { return screenSize_; }
  void SetScreenSize(Vector2 size) { screenSize_ = size; }

  // The edges of the screen that a notch or rounded corners hide, drawable pixels; every
  // canvas's safe area keeps clear of them. None without a window or on a plain desktop one.
  ScreenInsets safeAreaInsets() const { return safeAreaInsets_; }
  void SetSafeAreaInsets(ScreenInsets insets) { safeAreaInsets_ = insets; }

 private:
  void BeginFrame();
  void ApplyPending();
  void LetGoOfEverything();
  void Apply(const InputEvent& event);
  void Apply(const KeyEvent& event);
  void Apply(const MouseButtonEvent& event);
  void Apply(const MouseMotionEvent& event);
  void Apply(const MouseWheelEvent& event);
  void Apply(const TextEvent& event);
  void Apply(const GamepadDeviceEvent& event);
  void Apply(const GamepadAxisEvent& event);
  void Apply(const GamepadButtonEvent& event);
  void Apply(const FocusEvent& event);
  Gamepad* FindGamepad(int64_t id);
  float DigitalAxis(KeyCode negative, KeyCode negativeAlt, KeyCode positive,
                    KeyCode positiveAlt) const;

  World& world_;
  uint64_t hookId_ = 0;

  struct Feeder {
    FeederId id;
    std::function<void(Input&)> feed;
  };
  std::vector<Feeder> feeders_;
  FeederId lastFeederId_ = 0;
  std::vector<InputEvent> pending_;
  Capture capture_;

  ButtonStates<KeyCode, kKeyCodeCount> keys_;
  ButtonStates<MouseButton, kMouseButtonCount> mouseButtons_;
  Vector2 mousePosition_{0.0f, 0.0f};
  Vector2 mouseDelta_{0.0f, 0.0f};
  Vector2 scrollDelta_{0.0f, 0.0f};
  TouchTracker touches_;
  std::vector<Gamepad> gamepads_;
  std::string typedText_;

  bool textInputActive_ = false;
  CursorLockMode cursorLockMode_ = CursorLockMode::None;
  bool cursorVisible_ = true;
  Vector2 screenSize_{1280.0f, 720.0f};
  ScreenInsets safeAreaInsets_;
};

}  // namespace engine
