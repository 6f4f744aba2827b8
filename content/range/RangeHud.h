#pragma once

#include <array>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector.h"
#include "kit/UpdateOrder.h"

namespace engine {
class Camera;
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
struct PlayerRig;

// What the range shows over the view until the game's own interface takes over, on a canvas
// of its own that takes no touches: the crosshair that follows the weapon's spread
// (SpreadCrosshair), a hit marker
// and call-outs for the latest hit and kill, the weapon and its rounds, the tally, and a red
// vignette when the player is hurt. Its marks fade on game time, so they hold still while the
// game does. Every text is outlined, to read on the sky and the floor alike.
class RangeHud : public engine::Component {
 public:
  int UpdateOrder() const override { return kit::kUpdateHud; }

  static constexpr float kHitMarkerSeconds = 0.18f;
  static constexpr float kCallOutSeconds = 0.9f;
  // The hit marker's size after a head hit, as a multiple of a body hit's.
  static constexpr float kHeadMarkerScale = 1.45f;
  static constexpr engine::Vector4 kKillColour{1.0f, 0.22f, 0.18f, 1.0f};
  // Over the scope's picture, under the on-screen controls.
  static constexpr int kSortingOrder = -10;

  // The canvas "HudCanvas" with every widget, and the HUD that keeps them up to date.
  static RangeHud& Build(engine::World& world, RangeScore& score, const PlayerRig& player);

  engine::Handle<RangeScore> score;
  engine::Handle<kit::PlayerWeapons> weapons;
  engine::Handle<kit::ScopeOverlay> scope;
  engine::Handle<engine::Camera> camera;

 protected:
  void LateUpdate() override;

 private:
  void ShowHitFeedback();
  void ShowWeapon();
  void ShowTally();

  engine::Handle<engine::Image> img_HitMarker;
  engine::Handle<engine::Text> txt_CallOut;
  engine::Handle<engine::Image> img_Weapon;
  engine::Handle<engine::Text> txt_Weapon;
  engine::Handle<engine::Text> txt_Hits;
  engine::Handle<engine::Text> txt_HeadHits;
  engine::Handle<engine::Text> txt_Kills;
};

}  // namespace content
