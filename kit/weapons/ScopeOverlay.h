#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/CanvasGroup.h"
#include "kit/UpdateOrder.h"

namespace kit {

class Ironsights;

// The view through a scope: while the player's sights look through one, a canvas of its own
// shows the scope's picture (ScopePicture) over the 3D view. It comes and goes in a blink, so
// that scoping in feels crisp, and never takes a touch.
class ScopeOverlay : public engine::Component {
 public:
  int UpdateOrder() const override { return kit::kUpdateHud; }

  engine::Handle<Ironsights> ironsights;
  float fadeSeconds = 0.08f;  // scaled seconds from clear to fully shown, and back; 0 at once

  float alpha() const { return alpha_; }  // [0, 1]: 0 not drawn at all
  bool isShown() const { return alpha_ > 0.0f; }

  // Over the view and under every heads-up canvas (the on-screen controls are at 0), so the
  // fire and aim buttons stay in sight over the black; the death fade covers it too.
  static constexpr int kSortingOrder = -100;

 protected:
  void Awake() override;
  void LateUpdate() override;
  void OnDisable() override;

 private:
  bool LooksThroughScope() const;
  void ShowAlpha();

  float alpha_ = 0.0f;
  engine::Handle<engine::CanvasGroup> group_;
};

}  // namespace kit
