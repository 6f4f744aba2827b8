#include "kit/player/UnderwaterView.h"

#include "engine/core/Node.h"
#include "engine/render/Renderer.h"
#include "kit/player/WaterZone.h"

namespace kit {

void UnderwaterView::LateUpdate() {
  WaterZone* zone = WaterZone::At(world(), node().transform().position());
  if (zone == nullptr || !tintView) {
    RestoreView();
  } else if (!tinted_ || tintedBy_.Get() != zone) {
    Tint(*zone);
  }
  const bool wasUnderwater = underwater_;
  underwater_ = zone != nullptr;
  if (underwater_ != wasUnderwater) {
    onUnderwaterChanged.Invoke(underwater_);
  }
}

void UnderwaterView::OnDisable() {
  RestoreView();
  if (underwater_) {
    underwater_ = false;
    onUnderwaterChanged.Invoke(false);
  }
}

void UnderwaterView::Tint(WaterZone& zone) {
  engine::RenderSettings& settings = engine::Renderer::Of(world()).settings();
  // Swimming from one water into another keeps the look from above.
  if (!tinted_) {
    aboveFog_ = settings.fog;
    aboveSky_ = settings.sky;
  }
  tinted_ = true;
  tintedBy_ = zone;
  settings.fog.enabled = true;
  settings.fog.colour = zone.colour;
  settings.fog.start = 0.0f;
  settings.fog.end = zone.visibility;
  settings.sky.top = settings.sky.horizon = settings.sky.ground = zone.colour;
  settings.sky.sunDiscDegrees = 0.0f;
}

void UnderwaterView::RestoreView() {
  if (!tinted_) {
    return;
  }
  engine::RenderSettings& settings = engine::Renderer::Of(world()).settings();
  settings.fog = aboveFog_;
  settings.sky = aboveSky_;
  tinted_ = false;
  tintedBy_.Reset();
}

}  // namespace kit
