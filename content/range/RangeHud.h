#pragma once

#include <array>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "kit/UpdateOrder.h"

namespace engine {
class CanvasGroup;
class Image;
class RectTransform;
class Text;
class World;
}  // namespace engine

namespace kit {
class PlayerWeapons;
class ScopeOverlay;
}  // namespace kit

namespace content {

class RangeScore;

// What the range shows over the view until the game's own interface takes over, on a canvas
// of its own that takes no touches: a crosshair that opens with the weapon's spread (the sights
// or the scope's reticle take its place while aiming), a hit marker and call-outs for the
// latest hit and kill, the weapon and its rounds, the tally, and the controls for the first
// seconds. Its marks fade on game time, so they hold still while the game does.
class RangeHud : public engine::Component {
 public:
  int UpdateOrder() const override { return kit::kUpdateHud; }

  static constexpr float kHitMarkerSeconds = 0.18f;
  static constexpr float kCallOutSeconds = 0.9f;
  static constexpr float kHelpSeconds = 12.0f;
  // Over the scope's picture, under the on-screen controls.
  static constexpr int kSortingOrder = -10;

  // The canvas "HudCanvas" with every widget, and the HUD that keeps them up to date.
  static RangeHud& Build(engine::World& world, RangeScore& score,
                         engine::Handle<kit::PlayerWeapons> weapons,
                         engine::Handle<kit::ScopeOverlay> scope);

  engine::Handle<RangeScore> score;
  engine::Handle<kit::PlayerWeapons> weapons;
  engine::Handle<kit::ScopeOverlay> scope;

 protected:
  void LateUpdate() override;

 private:
  void ShowCrosshair();
  void ShowHitFeedback();
  void ShowWeapon();
  void ShowTally();
  void ShowHelp();

  engine::Handle<engine::RectTransform> obj_Crosshair;
  std::array<engine::Handle<engine::RectTransform>, 4> crosshairLines_;  // left, right, up, down
  engine::Handle<engine::RectTransform> obj_HitMarker;
  std::array<engine::Handle<engine::Image>, 4> hitMarks_;
  engine::Handle<engine::Text> txt_CallOut;
  engine::Handle<engine::Image> img_Weapon;
  engine::Handle<engine::Text> txt_Weapon;
  engine::Handle<engine::Text> txt_Hits;
  engine::Handle<engine::Text> txt_HeadHits;
  engine::Handle<engine::Text> txt_Kills;
  engine::Handle<engine::CanvasGroup> pnl_Help;
};

}  // namespace content
