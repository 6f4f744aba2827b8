#pragma once

#include "engine/core/Component.h"
#include "engine/core/EventList.h"
#include "engine/core/Prefab.h"
#include "engine/ui/Image.h"
#include "kit/UpdateOrder.h"

namespace engine {
class World;
}

namespace kit {

// A full-screen black layer for deaths and respawns, drawn at `alpha` over the view and every
// other canvas by a canvas of its own. A fade runs on scaled time and ends exactly at its
// target, then raises onFadeEnded.
class FadeOverlay : public engine::Component {
 public:
  int UpdateOrder() const override { return kit::kUpdateHud; }

  float alpha = 0.0f;  // [0, 1]: 0 clear, 1 black
  // Removes the overlay's node when a fade to clear ends: the copies made for one respawn.
  bool destroyWhenClear = false;

  engine::EventList<> onFadeEnded;

  // Fades from `from` to `to` over `seconds` (scaled); replaces a running fade. A fade of 0 s
  // jumps and ends in the same call.
  void Fade(float from, float to, float seconds);
  void FadeToBlack(float seconds) { Fade(alpha, 1.0f, seconds); }
  void FadeFromBlack(float seconds) { Fade(1.0f, 0.0f, seconds); }
  void StopFades();
  // Clear at once, no signal.
  void Hide();
  bool isFading() const { return fading_; }

  // Above every other canvas: the fade covers the heads-up display too.
  static constexpr int kSortingOrder = 1000;

 protected:
  void Awake() override;
  void Update() override;
  void LateUpdate() override;

 private:
  void Finish();

  bool fading_ = false;
  float from_ = 0.0f;
  float to_ = 0.0f;
  float duration_ = 0.0f;   // seconds
  double startTime_ = 0.0;  // scaled clock seconds when the fade began
  engine::Handle<engine::Image> layer_;
};

// The template of a fade object: a node named "FadeOverlay" with the component.
engine::Prefab FadeOverlayPrefab();

}  // namespace kit
