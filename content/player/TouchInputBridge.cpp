#include "content/player/TouchInputBridge.h"

#include <algorithm>

#include "content/ui/TouchControlsLayout.h"
#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "engine/ui/TouchControls.h"
#include "kit/input/InputControl.h"

namespace content {

void TouchInputBridge::OnEnable() {
  hook_ = world().AddPhaseHook(engine::FramePhase::Render, [this] { Copy(); });
}

void TouchInputBridge::OnDisable() {
  world().RemovePhaseHook(hook_);
  hook_ = 0;
  ReleaseHeld();
}

void TouchInputBridge::Update() {
  engine::TouchControls* touch = controls.Get();
  if (touch == nullptr) {
    return;
  }
  // The UI measures drags in drawable pixels and the kit's touch rate is per window pixel, so
  // the density is the ratio the UI itself scales pointers by (Window::pixelDensity on a
  // desktop, 1 on most phones). The look sensitivity stays 1: MouseLook applies the stored
  // "sensitivity" to every device, and applying it here as well would square it.
  const float windowWidth = std::max(engine::Input::Of(world()).screenSize().x, 1.0f);
  const float density =
      static_cast<float>(engine::Renderer::Of(world()).screenWidth()) / windowWidth;
  if (density > 0.0f && density != density_) {
    density_ = density;
    touch->SetLookSettings({density, 1.0f});
  }
}

void TouchInputBridge::Copy() {
  kit::InputControl* control = input.Get();
  if (control == nullptr || !control->IsActiveAndEnabled()) {
    return;  // nothing reads it, and a drag kept for later would jerk the view when it does
  }
  const engine::TouchControls* touch = controls.Get();
  // Controls that the UI did not step this frame (hidden behind a menu, switched off) report
  // nothing: their last state would otherwise hold the trigger or turn the view every frame.
  if (touch == nullptr || touch->stateFrame() != world().clock().frameCount()) {
    ReleaseHeld();
    return;
  }
  const engine::TouchControlState& state = touch->state();
  kit::VirtualControls& virtualControls = control->virtualControls;
  virtualControls.move = state.move;
  // The drag and the presses add to what the input step has not read yet.
  virtualControls.lookPixels += state.lookDelta;
  for (const TouchButtonSpec& button : TouchButtons()) {
    if (const auto held = button.binding.whileHeld) {
      virtualControls.*held = state.Held(button.action);
    }
    if (const auto press = button.binding.onPress) {
      virtualControls.*press |= state.Pressed(button.action);
    }
  }
}

void TouchInputBridge::ReleaseHeld() {
  kit::InputControl* control = input.Get();
  if (control == nullptr) {
    return;
  }
  kit::VirtualControls& virtualControls = control->virtualControls;
  virtualControls.move = {0.0f, 0.0f};
  for (const TouchButtonSpec& button : TouchButtons()) {
    if (const auto held = button.binding.whileHeld) {
      virtualControls.*held = false;
    }
  }
}

}  // namespace content
