// The player's controls in a level: the weapons carried, the medical kit, auto-shoot, the
// sound, pausing and the ways out of a level.
#include <string>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Scenes.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/mission/Adverts.h"
#include "game/mission/GameController.h"
#include "game/state/GameConfiguration.h"
#include "kit/player/FPSPlayer.h"
#include "kit/weapons/WeaponBehavior.h"

namespace game {
namespace {

constexpr int kMainMenuSceneIndex = 1;

int Stored(const std::string& key) {
  return GameConfiguration::GetGameIntegerGameValue(key);
}

void ShowInterstitialIfAny() {
  if (AdvertService* adverts = Adverts::Instance()) {
    adverts->ShowInterstitial();
  }
}

void SetShown(const engine::Handle<engine::Node>& object, bool shown) {
  if (engine::Node* node = object.Get()) {
    node->SetActive(shown);
  }
}

}  // namespace

void GameController::BindButtons() {
  if (engine::Button* button = btn_MedicalKit.Get()) {
    button->onClick.AddListener(*this, [this] { OnMedicalKit(); });
  }
  if (engine::Button* button = btn_AutoShoot.Get()) {
    button->onClick.AddListener(*this, [this] { OnAutoShoot(); });
  }
  if (engine::Button* button = btn_DoubleReward.Get()) {
    button->onClick.AddListener(*this, [this] { OnDoubleReward(); });
  }
}

// The player carries exactly the weapons the store says are owned; the weapon set adds the
// equipped one when it starts.
void GameController::InitPlayerWeapons() {
  for (const engine::Handle<kit::WeaponBehavior>& handle : playerWeapons) {
    if (kit::WeaponBehavior* weapon = handle.Get()) {
      weapon->haveWeapon = Stored(weapon->weaponName()) == 1;
    }
  }
}

void GameController::InitMedicalKits() {
  if (engine::Text* kits = txt_MedicalKits.Get()) {
    kits->text = std::to_string(Stored(GameConfiguration::gameMedicalKit));
  }
}

void GameController::InitAutoShoot() {
  const bool on = Stored(GameConfiguration::gameAutoShootKey) != 0;
  if (engine::Image* picture = img_AutoShoot.Get()) {
    picture->sprite = on ? spr_AS_ON : spr_AS_OFF;
  }
  // Auto-shoot fires for the player, so the fire button goes while it is on.
  SetShown(obj_Fire, !on);
}

// "music" is the in-level music's own business (LevelMusic).
void GameController::InitSoundAndMusic() {
  if (Stored(GameConfiguration::gameSoundKey) != 0) {
    return;
  }
  if (engine::AudioSource* source = audioSource.Get()) {
    source->volume = 0.0f;
  }
  if (engine::AudioListener* listener = engine::AudioListener::Active(world())) {
    listener->SetEnabled(false);
  }
}

// A kit is refused silently at full health, with none left, or once the player is dead.
void GameController::OnMedicalKit() {
  const kit::FPSPlayer* body = fps.Get();
  if (body == nullptr || body->IsDead() || body->hitPoints >= body->maximumHitPoints ||
      Stored(GameConfiguration::gameMedicalKit) <= 0) {
    return;
  }
  ApplyMedicalKit();
  GameConfiguration::SetVariableIntegerGameValue(GameConfiguration::gameMedicalKit, -1);
  InitMedicalKits();
}

void GameController::ApplyMedicalKit() {
  if (kit::FPSPlayer* body = fps.Get()) {
    body->HealPlayer(static_cast<float>(world().random().Range(20, 30)));
  }
}

void GameController::OnAutoShoot() {
  const bool wasOn = Stored(GameConfiguration::gameAutoShootKey) != 0;
  GameConfiguration::SetintegerGameValue(GameConfiguration::gameAutoShootKey, wasOn ? 0 : 1);
  InitAutoShoot();
}

void GameController::OnDoubleReward() {
  // 1. The reward is paid even if the level has been left by the time the video ends.
  if (AdvertService* adverts = Adverts::Instance()) {
    const engine::Handle<engine::Text> total = txt_totalLevelReward;
    const int reward = totalLevelReward;
    adverts->ShowRewardedVideo([total, reward] {
      GameConfiguration::SetVariableIntegerGameValue(GameConfiguration::gameCashKey, reward);
      if (engine::Text* label = total.Live()) {
        label->text = std::to_string(reward * 2);
      }
    });
  }
  // 2. One offer per level, watched or not.
  GameConfiguration::PlayButtonSound();
  if (engine::Button* button = btn_DoubleReward.Get()) {
    button->node().SetActive(false);
  }
}

void GameController::OnPause() {
  engine::Time::SetTimeScale(0.0f);
  SetShown(pauseMenu, true);
  GameConfiguration::PlayButtonSound();
  ShowInterstitialIfAny();
}

// A level sent to the background (a call, the home button, the window losing focus) waits in its
// own pause menu, as if the player had paused it: coming back finds it paused until the player
// resumes. No button sound and no advert: the player did not press anything.
void GameController::OnApplicationPause(bool paused) {
  const engine::Node* menu = pauseMenu.Get();
  const bool alreadyPaused = menu != nullptr && menu->activeSelf();
  if (!paused || levelOver_ || matchOver_ || alreadyPaused) {
    return;
  }
  engine::Time::SetTimeScale(0.0f);
  SetShown(pauseMenu, true);
}

void GameController::OnResume() {
  engine::Time::SetTimeScale(1.0f);
  SetShown(pauseMenu, false);
  GameConfiguration::PlayButtonSound();
}

// The main menu sets the time scale back to 1 when it starts.
void GameController::OnHome() {
  ShowInterstitialIfAny();
  SetShown(loading, true);
  GameConfiguration::PlayButtonSound();
  world().LoadScene(kMainMenuSceneIndex);
}

void GameController::OnReplay() {
  ShowInterstitialIfAny();
  ShowLoading();
  ReloadLevel();
}

void GameController::OnNext() {
  ShowInterstitialIfAny();
  ShowLoading();
  GameConfiguration::SetintegerGameValue(GameConfiguration::gameSelectedLevelKey, lvl_Index + 1);
  ReloadLevel();
}

void GameController::ShowLoading() {
  engine::Time::SetTimeScale(1.0f);
  SetShown(loading, true);
  GameConfiguration::PlayButtonSound();
}

// The stored level number decides the level, so the same scene loaded again plays it.
void GameController::ReloadLevel() {
  if (const engine::SceneEntry* scene = world().activeScene()) {
    world().LoadScene(scene->name);
  }
}

void GameController::Delay() {
  if (kit::FPSPlayer* body = fps.Get()) {
    body->invulnerable = false;
  }
}

}  // namespace game
