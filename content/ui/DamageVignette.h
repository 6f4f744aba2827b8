#pragma once

#include <limits>

#include "content/ui/Widgets.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "kit/UpdateOrder.h"

namespace engine {
class Image;
}  // namespace engine

namespace kit {
class FPSPlayer;
struct DamageInfo;
}  // namespace kit

namespace content {

// Red at the edges of the screen when the player is hurt: deeper for a heavier hit, fading on
// game time, so it holds still while the game is paused.
class DamageVignette : public engine::Component {
 public:
  int UpdateOrder() const override { return kit::kUpdateHud; }

  static constexpr float kFadeSeconds = 0.9f;    // scaled, from a hit's full strength to none
  static constexpr float kLeastStrength = 0.4f;  // of the slightest hit, [0, 1]
  // A hit of this share of the player's maximum hit points shows at full strength.
  static constexpr float kFullStrengthShare = 0.3f;

  // The vignette over the whole of `parent` (a heads-up display's canvas; build it first, so
  // it lies under the display's marks and texts), listening to the player's hits.
  static DamageVignette& Build(Widgets& ui, Parent parent, kit::FPSPlayer& player);

  // How strongly it shows now, [0, 1].
  float Strength() const;

 protected:
  void LateUpdate() override;

 private:
  void OnDamaged(const kit::DamageInfo& damage);

  engine::Handle<engine::Image> image_;
  engine::Handle<kit::FPSPlayer> player_;
  float peak_ = 0.0f;  // strength at the latest hit
  double hitTime_ = -std::numeric_limits<double>::infinity();
};

}  // namespace content
