#include "game/menu/UISetting.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/render/GraphicsQuality.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "game/state/GameConfiguration.h"
#include "kit/camera/MouseLook.h"

namespace game {
namespace {

using Config = GameConfiguration;

bool IsOn(const std::string& key) {
  return Config::GetGameIntegerGameValue(key) == 1;
}

// 0 when it was 1, else 1: any other stored value counts as off.
void Flip(const std::string& key) {
  Config::SetintegerGameValue(key, IsOn(key) ? 0 : 1);
}

// The chosen quality's name, High until one is chosen.
std::string StoredQuality() {
  const engine::GraphicsQuality quality =
      engine::GraphicsQualityNamed(Config::GetStringGameKeyValue(Config::gameGraphicsQualityKey));
  return std::string(engine::PresetOf(quality).name);
}

// Aim assist is on until the player turns it off, so a missing value reads as on.
bool AimAssistOn() {
  return !Config::HasGameKey(Config::gameAimAssistKey) ||
         Config::GetGameIntegerGameValue(Config::gameAimAssistKey) != 0;
}

}  // namespace

void UISetting::Start() {
  if (!menuMusic) {
    if (engine::Node* camera = world().FindWithTag("MainCamera")) {
      menuMusic = camera->GetComponent<engine::AudioSource>();
    }
  }
  // 1. Bind the switches and the slider, then show what is stored.
  if (engine::Button* sound = btn_Sound.Get()) {
    sound->onClick.AddListener(*this, [this] { OnSound(); });
  }
  if (engine::Button* music = btn_Music.Get()) {
    music->onClick.AddListener(*this, [this] { OnMusic(); });
  }
  if (engine::Slider* slider = sldr_Sensitivity.Get()) {
    slider->onValueChanged.AddListener(*this, [this](float) { OnSensitivity(); });
  }
  if (engine::Button* leftHanded = btn_LeftHanded.Get()) {
    leftHanded->onClick.AddListener(*this, [this] { OnLeftHanded(); });
  }
  if (engine::Button* assist = btn_AimAssist.Get()) {
    assist->onClick.AddListener(*this, [this] { OnAimAssist(); });
  }
  InitSound();
  InitMusic();
  InitSensitivity();
  InitSwitches();
  onGraphicShown.Invoke(StoredQuality());
}

void UISetting::ShowSwitch(const engine::Handle<engine::Image>& face, bool on) const {
  if (engine::Image* image = face.Get()) {
    image->sprite = on ? spr_ON : spr_OFF;
  }
}

// 2. A disabled listener silences every sound of the scene.
void UISetting::InitSound() {
  const bool on = IsOn(Config::gameSoundKey);
  ShowSwitch(img_Sound, on);
  if (engine::AudioListener* listener = world().FindComponent<engine::AudioListener>(true)) {
    listener->SetEnabled(on);
  }
}

// 3. The stored value is the music's volume, so 1 plays it at full volume and 0 mutes it; a
// muted source is also stopped, and played again when the music comes back on.
void UISetting::InitMusic() {
  const int stored = Config::GetGameIntegerGameValue(Config::gameMusicKey);
  ShowSwitch(img_Music, stored == 1);
  engine::AudioSource* music = menuMusic.Get();
  if (music == nullptr) {
    return;
  }
  music->volume = static_cast<float>(stored);
  if (stored == 1 && !music->isPlaying()) {
    music->loop = true;
    music->Play();
  } else if (stored != 1 && music->isPlaying()) {
    music->Stop();
  }
}

// 7. Nothing stored yet shows the kit's own default, not the slider's end, so that opening
// the screen never changes the look speed by itself.
void UISetting::InitSensitivity() {
  engine::Slider* slider = sldr_Sensitivity.Get();
  if (slider == nullptr) {
    return;
  }
  slider->SetValue(Config::HasGameKey(Config::gameSensitivityKey)
                       ? Config::GetFloatGameKeyValue(Config::gameSensitivityKey)
                       : kit::MouseLook::kDefaultSensitivity);
}

void UISetting::InitSwitches() {
  ShowSwitch(img_LeftHanded, IsOn(Config::gameLeftHandedKey));
  ShowSwitch(img_AimAssist, AimAssistOn());
}

void UISetting::InitGraphic(engine::World& world) {
  engine::ApplyGraphicsQuality(
      world,
      engine::GraphicsQualityNamed(Config::GetStringGameKeyValue(Config::gameGraphicsQualityKey)));
}

// 4. The click is heard only if the sound was on.
void UISetting::OnSound() {
  Config::PlayButtonSound();
  Flip(Config::gameSoundKey);
  InitSound();
}

void UISetting::OnMusic() {
  Config::PlayButtonSound();
  Flip(Config::gameMusicKey);
  InitMusic();
}

// 6. Storing the slider's value and setting the slider back to it raises no second change,
// since the value is the same.
void UISetting::OnSensitivity() {
  engine::Slider* slider = sldr_Sensitivity.Get();
  if (slider == nullptr) {
    return;
  }
  Config::SetFloatGameValue(Config::gameSensitivityKey, slider->value());
  InitSensitivity();
}

void UISetting::OnGraphic(const std::string& quality) {
  Config::PlayButtonSound();
  const engine::GraphicsPreset& preset = engine::PresetOf(engine::GraphicsQualityNamed(quality));
  Config::SetStringGameKeyValue(Config::gameGraphicsQualityKey, std::string(preset.name));
  InitGraphic(world());
  onGraphicShown.Invoke(std::string(preset.name));
}

void UISetting::OnLeftHanded() {
  Config::PlayButtonSound();
  Flip(Config::gameLeftHandedKey);
  InitSwitches();
}

void UISetting::OnAimAssist() {
  Config::PlayButtonSound();
  Config::SetintegerGameValue(Config::gameAimAssistKey, AimAssistOn() ? 0 : 1);
  InitSwitches();
}

}  // namespace game
