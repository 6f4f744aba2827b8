#pragma once

#include "engine/audio/AudioListener.h"
#include "engine/core/Component.h"
#include "engine/core/EventList.h"
#include "engine/core/Handle.h"
#include "engine/render/RenderSettings.h"
#include "kit/UpdateOrder.h"

namespace kit {

class WaterZone;

// On the camera: knows whether the camera is under water and makes the view show it. While it
// is, the renderer's fog closes in to the water's visibility in the water's colour and the sky
// takes that colour too, so the surface seen from below reads as water rather than as open
// sky. The scene's listener hears the world muffled, its high frequencies cut and a little
// quieter. All of it comes back as it was when the camera surfaces or this component goes
// away. A camera controller reads underwater() (or hears onUnderwaterChanged) for its own
// under-water handling. Put it after whatever places the camera, so that it sees this frame's
// position.
class UnderwaterView : public engine::Component {
 public:
  int UpdateOrder() const override { return kit::kUpdateCamera; }

  bool tintView = true;     // false leaves the renderer's fog and sky alone
  bool muffleSound = true;  // false leaves the listener's hearing alone
  // Dull, but an enemy's shots must still be heard while swimming.
  engine::AudioLowPass underwaterHearing{.gain = 0.8f, .gainHF = 0.1f};

  // Raised with the new state whenever the camera crosses a surface.
  engine::EventList<bool> onUnderwaterChanged;

  bool underwater() const { return underwater_; }

 protected:
  void LateUpdate() override;
  void OnDisable() override;

 private:
  void Tint(WaterZone& zone);
  void RestoreView();
  void FollowListener(bool underwater);
  void Muffle(engine::AudioListener& listener);
  void RestoreHearing();

  bool underwater_ = false;
  bool tinted_ = false;                 // the renderer shows the look of tintedBy_
  engine::Handle<WaterZone> tintedBy_;  // (reads empty if that water is gone)
  engine::FogSettings aboveFog_;        // the view's look before it went under
  engine::SkySettings aboveSky_;
  engine::Handle<engine::AudioListener> muffled_;  // the listener hearing through the water
  engine::AudioLowPass aboveHearing_;              // what muffled_ heard before
};

}  // namespace kit
