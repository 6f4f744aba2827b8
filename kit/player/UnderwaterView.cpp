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
  FollowListener(zone != nullptr);
  const bool wasUnderwater = underwater_;
  underwater_ = zone != nullptr;
  if (underwater_ != wasUnderwater) {
    onUnderwaterChanged.Invoke(underwater_);
  }
}

void UnderwaterView::OnDisable() {
  RestoreView();
  RestoreHearing();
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

void UnderwaterView::FollowListener(bool underwater) {
  // The active listener may change while under water (another camera): the old one hears
  // clearly again and the new one through the water. Finding the active one walks the scene,
  // so it is looked for only when the one muffled now is gone or switched off.
  const bool muffle = underwater && muffleSound;
  if (const engine::AudioListener* held = muffled_.Get();
      muffle && held != nullptr && held->IsActiveAndEnabled()) {
    return;
  }
  engine::AudioListener* listener = muffle ? engine::AudioListener::Active(world()) : nullptr;
  if (listener == muffled_.Get()) {
    return;
  }
  RestoreHearing();
  if (listener != nullptr) {
    Muffle(*listener);
  }
}

void UnderwaterView::Muffle(engine::AudioListener& listener) {
  aboveHearing_ = listener.lowPass;
  listener.lowPass = underwaterHearing;
  muffled_ = listener;
}

void UnderwaterView::RestoreHearing() {
  if (engine::AudioListener* listener = muffled_.Get()) {
    listener->lowPass = aboveHearing_;
  }
  muffled_.Reset();
}

}  // namespace kit
