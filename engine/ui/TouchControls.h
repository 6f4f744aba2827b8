#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/math/Vector.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBehaviour.h"

namespace engine {

// The on-screen controls of a touch game, made of widgets so that the event system gives each
// finger to the control it landed on and several work at once: a stick, a look drag area and
// buttons that stand for whatever actions the game names them with. Each control keeps this
// frame's values; TouchControls gathers them for the game's input.

// Look drag shared by the look area and any button that also turns the view: drawable
// pixels turned into density-independent ones and times the look sensitivity, summed over
// every event of the frame, so the view turns as far for the same swipe at any frame rate.
struct TouchLookSettings {
  float pixelDensity = 1.0f;     // drawable pixels per window pixel (Window::pixelDensity)
  float lookSensitivity = 1.0f;  // the player's setting
};

// A movement stick that appears where the thumb lands in its (large, invisible) area and
// follows the thumb until it lifts, also outside its circle.
class TouchStick : public UiBehaviour, public PointerHandler {
 public:
  Handle<RectTransform> base;  // the ring, moved to where the thumb lands
  Handle<RectTransform> knob;  // child of the base, follows the thumb within the radius
  float radius = 110.0f;       // canvas units of thumb travel for a full deflection
  float deadZone = 0.15f;      // [0, 1) of the radius that reads as no movement

  // [-1, 1] on each axis, y up (forward), length at most 1.
  Vector2 value() const { return value_; }
  bool held() const { return pointerId_.has_value(); }

  bool TakesDrag() const override { return true; }
  void OnPointerDown(const PointerEvent& event) override;
  void OnDrag(const PointerEvent& event) override;
  void OnPointerUp(const PointerEvent& event) override;

 protected:
  void Start() override;

 private:
  void Follow(Vector2 pixels);

  std::optional<int64_t> pointerId_;
  Vector2 centre_{0.0f};        // in the stick area's space, canvas units
  Vector2 restPosition_{0.0f};  // where the base waits, anchored position
  Vector2 value_{0.0f};
};

// The look area: a drag anywhere in it turns the view.
class TouchLookArea : public UiBehaviour, public PointerHandler {
 public:
  TouchLookSettings settings;

  // Density-independent pixels this frame, x right, y up.
  Vector2 lookDelta() const { return lookDelta_; }

  bool TakesDrag() const override { return true; }
  void OnDrag(const PointerEvent& event) override;
  void UiFrameBegin() override { lookDelta_ = Vector2(0.0f); }

  // The drag of one event as look input.
  static Vector2 LookFromDrag(Vector2 dragPixels, const TouchLookSettings& settings);

 private:
  Vector2 lookDelta_{0.0f};
};

// A button of the controls: held while any finger is on it, with a pressed edge in the frame
// it went down; a toggle button is held from one press to the next instead.
class TouchButton : public UiBehaviour, public PointerHandler {
 public:
  enum class Mode { Hold, Toggle };

  std::string action;  // what it stands for, named by whoever lays out the controls
  Mode mode = Mode::Hold;
  bool turnsView = false;  // dragging on it turns the view too
  TouchLookSettings settings;

  bool held() const { return mode == Mode::Toggle ? toggledOn_ : fingers_ > 0; }
  bool pressedThisFrame() const { return pressed_; }
  Vector2 lookDelta() const { return lookDelta_; }
  void SetToggled(bool on) { toggledOn_ = on; }

  bool TakesDrag() const override { return turnsView; }
  void OnPointerDown(const PointerEvent& event) override;
  void OnPointerUp(const PointerEvent& event) override;
  void OnDrag(const PointerEvent& event) override;
  void UiFrameBegin() override;

 protected:
  void OnDisable() override;

 private:
  int fingers_ = 0;
  bool pressed_ = false;
  bool toggledOn_ = false;
  Vector2 lookDelta_{0.0f};
};

// One button's values this frame.
struct TouchButtonState {
  std::string action;
  bool held = false;
  bool pressed = false;  // went down this frame
};

// This frame's values of every on-screen control.
struct TouchControlState {
  Vector2 move{0.0f};       // stick, [-1, 1], y forward
  Vector2 lookDelta{0.0f};  // density-independent pixels times sensitivity, x right, y up
  std::vector<TouchButtonState> buttons;  // those on active nodes, in hierarchy order

  // Whether any button standing for `action` is held, or went down this frame; false when
  // there is none.
  bool Held(std::string_view action) const;
  bool Pressed(std::string_view action) const;
};

// Gathers the controls below its node after the UI has routed this frame's touches; the
// game's input reads state() in the next frame's input step.
class TouchControls : public UiBehaviour {
 public:
  Handle<TouchStick> stick;
  Handle<TouchLookArea> lookArea;
  bool leftHanded = false;  // the layout is mirrored (set by whoever builds it)

  const TouchControlState& state() const { return state_; }
  // The world's frame count when state() was gathered: a reader in a later frame knows the
  // controls were not stepped since (their canvas or node is off) and the state is stale.
  uint64_t stateFrame() const { return stateFrame_; }
  TouchButton* FindButton(std::string_view action) const;
  // Passes the density and the sensitivity to every control that turns the view.
  void SetLookSettings(const TouchLookSettings& settings);

  void UiUpdate(float unscaledDeltaSeconds) override;

 private:
  TouchControlState state_;
  uint64_t stateFrame_ = 0;
};

}  // namespace engine
