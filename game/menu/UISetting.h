#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/EventList.h"
#include "engine/core/Handle.h"
#include "engine/ui/Sprite.h"

namespace engine {
class AudioSource;
class Button;
class Image;
class Slider;
class World;
}  // namespace engine

namespace game {

// The settings screen: sound and music switches, the look-sensitivity slider, the graphics
// quality, left-handed controls and aim assist. Every change is stored at once and applied at
// once: sound off disables the scene's audio listener, music sets the menu music's volume and
// plays or stops it, the quality sets the renderer; the look speed, aim assist and the mirrored
// controls are read by each level as it starts.
class UISetting : public engine::Component {
 public:
  // The slider's range; the kit's default look speed sits in its middle.
  static constexpr float kMinSensitivity = 0.2f;
  static constexpr float kMaxSensitivity = 1.8f;

  engine::Handle<engine::Button> btn_Sound;
  engine::Handle<engine::Button> btn_Music;
  engine::Handle<engine::Slider> sldr_Sensitivity;
  engine::Sprite spr_ON;
  engine::Sprite spr_OFF;

  // Each switch's face, which shows spr_ON or spr_OFF.
  engine::Handle<engine::Image> img_Sound;
  engine::Handle<engine::Image> img_Music;
  engine::Handle<engine::Button> btn_LeftHanded;
  engine::Handle<engine::Image> img_LeftHanded;
  engine::Handle<engine::Button> btn_AimAssist;
  engine::Handle<engine::Image> img_AimAssist;
  // The menu music: the main camera's source unless set.
  engine::Handle<engine::AudioSource> menuMusic;
  // Raised with the quality's name whenever it is chosen, and once at start, for the screen
  // to mark the chosen button.
  engine::EventList<const std::string&> onGraphicShown;

  void OnSound();
  void OnMusic();
  void OnSensitivity();
  void OnGraphic(const std::string& quality);
  void OnLeftHanded();
  void OnAimAssist();

  void InitSound();
  void InitMusic();
  void InitSensitivity();
  void InitSwitches();
  // The stored quality applied to the world's renderer; the program calls it at start.
  static void InitGraphic(engine::World& world);

 protected:
  void Start() override;

 private:
  void ShowSwitch(const engine::Handle<engine::Image>& face, bool on) const;
};

}  // namespace game
