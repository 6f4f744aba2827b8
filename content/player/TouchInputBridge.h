#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/World.h"
#include "kit/UpdateOrder.h"

namespace engine {
class TouchControls;
}

namespace kit {
class InputControl;
}

namespace content {

// Feeds the on-screen controls into the player's input, so touch plays alongside the keyboard,
// mouse and gamepad. The controls gather their state in the frame's UI step, after every
// Update and LateUpdate, and the kit merges its input in the input step at the start of a
// frame; so the bridge copies in the render step, between the two, and a touch seen by the UI
// in frame N moves the player in frame N + 1 (a key pressed in frame N acts in frame N).
//
// Mapping: the stick is the movement, the look drag the view (in window pixels, as the kit's
// touch rate expects), and each button drives the input as its row of TouchButtons binds it.
// Pause is left to whoever shows a pause menu: it reads the controls itself.
class TouchInputBridge : public engine::Component {
 public:
  int UpdateOrder() const override { return kit::kUpdateInput; }

  engine::Handle<engine::TouchControls> controls;
  engine::Handle<kit::InputControl> input;

  // Copies the controls' state into the input's on-screen controls now (the render-step hook
  // does this every frame).
  void Copy();

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void ReleaseHeld();

  engine::PhaseHookId hook_ = 0;
  float density_ = 0.0f;  // the look settings last passed to the controls
};

}  // namespace content
