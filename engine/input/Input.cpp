/*
 * Turns queued input events into the state that game code polls during a frame. Feed only appends
 * to the queue; a hook on the world's Input phase runs the feeders, ends the last frame's
 * one-frame state and then applies the queue in order. While a capture is set, events go to it
 * instead of the key, mouse, touch and gamepad state, except that gamepad connections are applied
 * as well.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <cassert>
#include <utility>

#include "engine/core/World.h"
#include "engine/input/Overloaded.h"

namespace engine {

Input::Input(World& world) : world_(world) {
  hookId_ = world_.AddPhaseHook(FramePhase::Input, [this] { BeginFrame(); });
}

Input::~Input() {
  // The hook holds a bare pointer to this object, so it must not outlive it.
  world_.RemovePhaseHook(hookId_);
}

Input& Input::Of(World& world) {
  if (Input* input = world.services().Find<Input>()) {
    return *input;
  }
  return world.services().Provide(std::make_unique<Input>(world));
}

void Input::Feed(InputEvent event) {
  pending_.push_back(std::move(event));
}

Input::FeederId Input::AddFeeder(std::function<void(Input&)> feeder) {
  feeders_.push_back(Feeder{++lastFeederId_, std::move(feeder)});
  return lastFeederId_;
}

void Input::RemoveFeeder(FeederId id) {
  // A feeder removed by another feeder during BeginFrame can still be called in that pass, which
  // runs over a copy of the list.
  std::erase_if(feeders_, [id](const Feeder& feeder) { return feeder.id == id; });
}

void Input::SetCapture(Capture capture) {
  assert(capture_ == nullptr && "Input::SetCapture: another capture is set; release it first");
  capture_ = std::move(capture);
  LetGoOfEverything();
  // Sticks and buttons too: their releases will go to the capture.
  for (Gamepad& pad : gamepads_) {
    // A fresh pad under the same id loses its axes and held buttons without raising release flags,
    // unlike the keys and mouse buttons above.
    pad = Gamepad(pad.id());
  }
}

void Input::LetGoOfEverything() {
  // Each held key raises its release flag, so code waiting for a key to come up still sees it. The
  // real release, arriving later, is ignored because the key is no longer held.
  keys_.ReleaseAll();
  mouseButtons_.ReleaseAll();
  touches_.CancelAll();
}

// Indices follow connection order, so a disconnect shifts the later pads down by one. The pointer
// is good only until a pad connects or disconnects.
const Gamepad* Input::gamepad(int index) const {
  if (index < 0 || index >= gamepadCount()) {
    return nullptr;
  }
  return &gamepads_[static_cast<size_t>(index)];
}

float Input::GetAxis(std::string_view name) const {
  if (name == "Horizontal" || name == "Vertical") {
    const bool horizontal = name == "Horizontal";
    float value = horizontal ? DigitalAxis(KeyCode::A, KeyCode::Left, KeyCode::D, KeyCode::Right)
                             : DigitalAxis(KeyCode::S, KeyCode::Down, KeyCode::W, KeyCode::Up);
    if (const Gamepad* pad = gamepad(0)) {
      const Vector2 stick = pad->GetStick(GamepadSide::Left);
      value += horizontal ? stick.x : stick.y;
    }
    // Keys and stick add up: D held with the stick at -0.25 gives 0.75, while D with the stick at
    // 0.5 makes 1.5 and is cut to 1.
    return std::clamp(value, -1.0f, 1.0f);
  }
  if (name == "Mouse X") {
    return mouseDelta_.x * kMouseAxisPerPixel;
  }
  if (name == "Mouse Y") {
    return -mouseDelta_.y * kMouseAxisPerPixel;
  }
  if (name == "Mouse Scroll Wheel") {
    return scrollDelta_.y;
  }
  assert(false &&
         "GetAxis: unknown axis; use Horizontal, Vertical, Mouse X, Mouse Y or Mouse Scroll "
         "Wheel");
  return 0.0f;
}

float Input::DigitalAxis(KeyCode negative, KeyCode negativeAlt, KeyCode positive,
                         KeyCode positiveAlt) const {
  // Opposite keys cancel to 0, and holding both keys of one direction still counts once.
  float value = 0.0f;
  if (GetKey(negative) || GetKey(negativeAlt)) {
    value -= 1.0f;
  }
  if (GetKey(positive) || GetKey(positiveAlt)) {
    value += 1.0f;
  }
  return value;
}

void Input::BeginFrame() {
  // Feeders first, so what they add is applied in this frame. Copied: one may remove itself.
  const std::vector<Feeder> feeders = feeders_;
  for (const Feeder& feeder : feeders) {
    feeder.feed(*this);
  }

  // Last frame's one-frame state ends.
  keys_.BeginFrame();
  mouseButtons_.BeginFrame();
  for (Gamepad& pad : gamepads_) {
    pad.BeginFrame();
  }
  touches_.BeginFrame();
  mouseDelta_ = Vector2{0.0f, 0.0f};
  scrollDelta_ = Vector2{0.0f, 0.0f};
  typedText_.clear();

  // Has to come after the clearing above, or this frame's presses, motion and text would be wiped
  // before the game could read them.
  ApplyPending();
}

void Input::ApplyPending() {
  // Emptying the queue first lets a capture feed new events, and fingers put theirs back, without
  // disturbing the loop; both wait for the next frame.
  std::vector<InputEvent> batch = std::exchange(pending_, {});
  // A finger whose event had to wait keeps all its later events waiting too, in order.
  std::vector<int64_t> waitingFingers;
  for (InputEvent& event : batch) {
    if (capture_) {
      // Connections still count; the capture may end itself on any event, and what follows
      // then reaches the game again.
      if (std::holds_alternative<GamepadDeviceEvent>(event)) {
        Apply(event);
      }
      // Runs from a copy, so a capture that ends itself does not destroy the function while it is
      // still executing.
      const Capture capture = capture_;
      capture(event);
      continue;
    }
    if (const auto* finger = std::get_if<FingerEvent>(&event)) {
      const bool alreadyWaiting =
          std::ranges::find(waitingFingers, finger->fingerId) != waitingFingers.end();
      // The order of the tests matters: once a finger waits, its later events are not offered to
      // the touches at all. If finger 7's first event is refused, its next one queues behind it
      // while finger 8 carries on.
      if (alreadyWaiting || !touches_.Apply(*finger)) {
        if (!alreadyWaiting) {
          waitingFingers.push_back(finger->fingerId);
        }
        pending_.push_back(std::move(event));
      }
      continue;
    }
    Apply(event);
  }
}

void Input::Apply(const InputEvent& event) {
  // Every other event type needs its own Apply overload; without one, the value would convert back
  // to an InputEvent and call this method again without end.
  std::visit(Overloaded{[](const FingerEvent&) {},  // handled by ApplyPending
                        [this](const auto& typed) { Apply(typed); }},
             event);
}

void Input::Apply(const KeyEvent& event) {
  if (event.key == KeyCode::None) {
    return;
  }
  if (event.pressed) {
    keys_.Press(event.key);
  } else {
    keys_.Release(event.key);
  }
}

void Input::Apply(const MouseButtonEvent& event) {
  // An event without a position leaves the pointer where it was last known to be.
  if (event.position) {
    mousePosition_ = *event.position;
  }
  if (event.pressed) {
    mouseButtons_.Press(event.button);
  } else {
    mouseButtons_.Release(event.button);
  }
}

void Input::Apply(const MouseMotionEvent& event) {
  mouseDelta_ += event.delta;
  // Deltas add up over the frame, so motions of 3 and 4 read as 7, while a reported position
  // replaces the tracked one outright.
  mousePosition_ = event.position.value_or(mousePosition_ + event.delta);
}

void Input::Apply(const MouseWheelEvent& event) {
  scrollDelta_ += event.notches;
}

void Input::Apply(const TextEvent& event) {
  typedText_ += event.text;
}

void Input::Apply(const GamepadDeviceEvent& event) {
  Gamepad* existing = FindGamepad(event.gamepadId);
  // A repeated connect keeps the existing pad with its held buttons, and a disconnect for an
  // unknown id does nothing.
  if (event.connected && existing == nullptr) {
    gamepads_.emplace_back(event.gamepadId);
  } else if (!event.connected && existing != nullptr) {
    std::erase_if(gamepads_, [&event](const Gamepad& pad) { return pad.id() == event.gamepadId; });
  }
}

void Input::Apply(const GamepadAxisEvent& event) {
  if (Gamepad* pad = FindGamepad(event.gamepadId)) {
    pad->SetAxis(event.axis, event.value);
  }
}

void Input::Apply(const GamepadButtonEvent& event) {
  if (Gamepad* pad = FindGamepad(event.gamepadId)) {
    if (event.pressed) {
      pad->Press(event.button);
    } else {
      pad->Release(event.button);
    }
  }
}

void Input::Apply(const FocusEvent& event) {
  // Gamepads keep their state when focus is lost; only keys, mouse buttons and touches are let go.
  if (!event.focused) {
    LetGoOfEverything();
  }
}

Gamepad* Input::FindGamepad(int64_t id) {
  auto found = std::ranges::find(gamepads_, id, &Gamepad::id);
  // The pointer goes into the vector itself, so use it before pads are added or removed.
  return found == gamepads_.end() ? nullptr : &*found;
}

}  // namespace engine
