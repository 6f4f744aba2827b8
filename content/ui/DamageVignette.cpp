#include "content/ui/DamageVignette.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "kit/player/FPSPlayer.h"

namespace content {

DamageVignette& DamageVignette::Build(Widgets& ui, Parent parent, kit::FPSPlayer& player) {
  engine::World& world = parent.node().world();
  engine::World::BuildScope scope(world);
  // A little past the edges: the painted gradient's outermost texels blend with the clear
  // pixels around it in the atlas.
  engine::Image& image =
      ui.Icon(parent, "img_DamageVignette", "vignette", Place::Fill({-16, -16, -16, -16}));
  image.preserveAspect = false;
  image.color.w = 0.0f;
  auto& vignette = image.node().AddComponent<DamageVignette>();
  vignette.image_ = image;
  vignette.player_ = player;
  player.onDamaged.AddListener(
      vignette, [&vignette](const kit::DamageInfo& damage) { vignette.OnDamaged(damage); });
  return vignette;
}

float DamageVignette::Strength() const {
  const double age = world().clock().time() - hitTime_;
  if (!(age < kFadeSeconds)) {
    return 0.0f;
  }
  return peak_ * (1.0f - static_cast<float>(age / kFadeSeconds));
}

void DamageVignette::OnDamaged(const kit::DamageInfo& damage) {
  const kit::FPSPlayer* player = player_.Get();
  const float maximum = player != nullptr ? std::max(player->maximumHitPoints, 1.0f) : 100.0f;
  const float share = damage.amount / (maximum * kFullStrengthShare);
  const float strength = std::clamp(kLeastStrength + (1.0f - kLeastStrength) * share, 0.0f, 1.0f);
  // A light hit during a heavy one's fade does not weaken it.
  peak_ = std::max(strength, Strength());
  hitTime_ = world().clock().time();
}

void DamageVignette::LateUpdate() {
  if (engine::Image* image = image_.Get()) {
    image->color.w = Strength();
  }
}

}  // namespace content
