/*
 * Turns fingers on on-screen widgets into movement, look and button values. The stick maps one
 * pointer's offset to a vector, the look area and the buttons sum their drags, and
 * TouchControls::UiUpdate copies it all into state_. Look sums and pressed edges last one frame,
 * so UiFrameBegin has to clear them before the frame's pointer events and UiUpdate has to gather
 * them after.
 */
#include "engine/ui/TouchControls.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/core/World.h"

namespace engine {

void TouchStick::Start() {
  if (RectTransform* ring = base.Get()) {
    restPosition_ = ring->anchoredPosition;
  }
}

void TouchStick::OnPointerDown(const PointerEvent& event) {
  if (pointerId_.has_value()) {
    return;  // one thumb steers; a second finger in the area is ignored
  }
  pointerId_ = event.pointerId;
  const auto* area = GetComponent<RectTransform>();
  centre_ = area != nullptr ? area->ScreenToLocal(event.position) : Vector2(0.0f);
  if (RectTransform* ring = base.Get(); ring != nullptr && area != nullptr) {
    // The base is a child of the area anchored at its centre.
    ring->anchorMin = ring->anchorMax = {0.5f, 0.5f};
    // The position counts from the anchor, now the area's centre, while centre_ is in the area's
    // own space, hence the subtraction.
    ring->anchoredPosition = centre_ - area->rect().center();
  }
  Follow(event.position);
}

void TouchStick::OnDrag(const PointerEvent& event) {
  // An empty optional equals no id, so drags from other fingers, or with no finger steering, are
  // ignored.
  if (pointerId_ == event.pointerId) {
    Follow(event.position);
  }
}

void TouchStick::OnPointerUp(const PointerEvent& event) {
  if (pointerId_ != event.pointerId) {
    return;
  }
  pointerId_.reset();
  value_ = Vector2(0.0f);
  if (RectTransform* ring = base.Get()) {
    ring->anchoredPosition = restPosition_;
  }
  if (RectTransform* thumb = knob.Get()) {
    thumb->anchoredPosition = Vector2(0.0f);
  }
}

void TouchStick::Follow(Vector2 pixels) {
  const auto* area = GetComponent<RectTransform>();
  if (area == nullptr || radius <= 0.0f) {
    return;
  }
  const Vector2 offset = area->ScreenToLocal(pixels) - centre_;
  const float distance = glm::length(offset);
  // Only the knob is held to the circle; centre_ stays put, so a thumb beyond the radius keeps
  // full deflection in its direction.
  const Vector2 reach = distance > radius ? offset * (radius / distance) : offset;
  if (RectTransform* thumb = knob.Get()) {
    thumb->anchoredPosition = reach;
  }
  // Past the dead zone the deflection starts again from 0, so small wobbles read as nothing
  // and the full range stays available.
  const float deflection = std::min(1.0f, distance / radius);
  if (deflection <= deadZone || distance <= 0.0f) {
    value_ = Vector2(0.0f);
    return;
  }
  // With radius 110 and dead zone 0.15, a thumb 63.25 units out has a deflection of 0.575 and
  // reads as 0.425 / 0.85 = 0.5.
  const float scaled = (deflection - deadZone) / (1.0f - deadZone);
  value_ = offset / distance * scaled;
}

Vector2 TouchLookArea::LookFromDrag(Vector2 dragPixels, const TouchLookSettings& settings) {
  // The floor avoids dividing by zero. A drag of 30 pixels at density 2 and sensitivity 1.5 gives
  // 22.5.
  const float density = std::max(settings.pixelDensity, 1e-3f);
  // Pointer pixels run down; look up is positive.
  return Vector2(dragPixels.x, -dragPixels.y) / density * settings.lookSensitivity;
}

void TouchLookArea::OnDrag(const PointerEvent& event) {
  lookDelta_ += LookFromDrag(event.delta, settings);
}

void TouchButton::OnPointerDown(const PointerEvent& /*event*/) {
  ++fingers_;
  pressed_ = true;
  if (mode == Mode::Toggle) {
    // The flip comes on the way down, and for each finger, so a second finger landing flips it
    // back.
    toggledOn_ = !toggledOn_;
  }
}

void TouchButton::OnPointerUp(const PointerEvent& /*event*/) {
  fingers_ = std::max(0, fingers_ - 1);
}

void TouchButton::OnDrag(const PointerEvent& event) {
  if (turnsView) {
    lookDelta_ += TouchLookArea::LookFromDrag(event.delta, settings);
  }
}

void TouchButton::UiFrameBegin() {
  // fingers_ and toggledOn_ are left alone: they are lasting states, not events of one frame.
  pressed_ = false;
  lookDelta_ = Vector2(0.0f);
}

void TouchButton::OnDisable() {
  // toggledOn_ is kept, so a toggle that was on is still on when the button is enabled again.
  fingers_ = 0;
  pressed_ = false;
}

bool TouchControlState::Held(std::string_view action) const {
  return std::any_of(buttons.begin(), buttons.end(), [&](const TouchButtonState& button) {
    return button.held && button.action == action;
  });
}

bool TouchControlState::Pressed(std::string_view action) const {
  return std::any_of(buttons.begin(), buttons.end(), [&](const TouchButtonState& button) {
    return button.pressed && button.action == action;
  });
}

TouchButton* TouchControls::FindButton(std::string_view action) const {
  // When several buttons share an action, the first one found is returned.
  for (TouchButton* button : node().GetComponentsInChildren<TouchButton>(true)) {
    if (button->action == action) {
      return button;
    }
  }
  return nullptr;
}

void TouchControls::SetLookSettings(const TouchLookSettings& settings) {
  if (TouchLookArea* area = lookArea.Get()) {
    area->settings = settings;
  }
  // The settings are copied into each button, so one added later keeps its own until this is
  // called again.
  for (TouchButton* button : node().GetComponentsInChildren<TouchButton>(true)) {
    button->settings = settings;
  }
}

void TouchControls::UiUpdate(float /*unscaledDeltaSeconds*/) {
  // Refilled in place: the button list keeps its storage from frame to frame.
  state_.move = Vector2(0.0f);
  state_.lookDelta = Vector2(0.0f);
  state_.buttons.clear();
  if (const TouchStick* moveStick = stick.Get()) {
    state_.move = moveStick->value();
  }
  if (const TouchLookArea* area = lookArea.Get()) {
    state_.lookDelta += area->lookDelta();
  }
  for (const TouchButton* button : node().GetComponentsInChildren<TouchButton>()) {
    state_.lookDelta += button->lookDelta();
    state_.buttons.push_back({button->action, button->held(), button->pressedThisFrame()});
  }
  stateFrame_ = world().clock().frameCount();
}

}  // namespace engine
