#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "kit/UpdateOrder.h"

namespace kit {
class PlayerWeapons;
class ScopeOverlay;
}  // namespace kit

namespace content {

class RangeScore;

// What the range shows over the view until the game's own interface takes over: a crosshair
// that opens with the weapon's spread (the sights or the scope's reticle take its place while
// aiming), a hit marker and call-outs for the latest hit and kill, the weapon and its rounds,
// and the controls for the first seconds.
class RangeHud : public engine::Component {
 public:
  int UpdateOrder() const override { return kit::kUpdateHud; }

  static constexpr float kHitMarkerSeconds = 0.18f;
  static constexpr float kCallOutSeconds = 0.9f;
  static constexpr float kHelpSeconds = 12.0f;

  engine::Handle<RangeScore> score;
  engine::Handle<kit::PlayerWeapons> weapons;
  engine::Handle<kit::ScopeOverlay> scope;

 protected:
  void LateUpdate() override;

 private:
  void DrawCrosshair();
  void DrawHitFeedback();
  void DrawWeapon();
  void DrawHelp();
};

}  // namespace content
