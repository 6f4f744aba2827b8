#pragma once

#include <array>

#include "content/ui/Widgets.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "kit/UpdateOrder.h"

namespace engine {
class Camera;
class RectTransform;
}  // namespace engine

namespace kit {
class PlayerWeapons;
class ScopeOverlay;
}  // namespace kit

namespace content {

struct PlayerRig;

// A crosshair in the middle of the view whose gap is the weapon's spread as it meets the
// screen: four white lines on dark edges around a dot, their inner ends on the spread's circle,
// never closer in than the least gap; a thrown weapon shows a small closed cross. While aiming
// down the sights, or while the scope's picture is up, the sights or the reticle take its
// place and it hides.
class SpreadCrosshair : public engine::Component {
 public:
  int UpdateOrder() const override { return kit::kUpdateHud; }

  static constexpr float kLineLength = 10.0f;  // canvas units
  static constexpr float kLineWidth = 2.0f;
  static constexpr float kLeastGap = 4.0f;
  static constexpr float kThrownGap = 3.0f;

  // The "Crosshair" node under `canvas` (a heads-up display's canvas), following the player's
  // weapons through its camera.
  static SpreadCrosshair& Build(Widgets& ui, engine::Node& canvas, const PlayerRig& player);

  // Canvas units from the screen's centre to where a cone of `spreadDegrees` about the
  // camera's axis meets the screen: tan(spread) over tan(half the field of view), times half
  // the view's height.
  static float ConeRadius(float spreadDegrees, float fieldOfViewDegrees, float viewHeight);

  // Canvas units from the centre to each line's inner end now.
  float Gap() const;

 protected:
  void LateUpdate() override;

 private:
  engine::Handle<kit::PlayerWeapons> weapons_;
  engine::Handle<kit::ScopeOverlay> scope_;
  engine::Handle<engine::Camera> camera_;
  engine::Handle<engine::Node> marks_;  // the lines and the dot, hidden while aiming
  std::array<engine::Handle<engine::RectTransform>, 4> lines_;  // left, right, up, down
};

}  // namespace content
