// The controller's creation and start steps, the level's set-up and the HUD it refreshes
// every frame.
#include <algorithm>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/mission/ButtonAttention.h"
#include "game/mission/GameController.h"
#include "game/services/IntegrationManager.h"
#include "game/state/GameConfiguration.h"
#include "kit/player/FPSPlayer.h"

namespace game {

GameController* GameController::Find(engine::World& world) {
  return world.FindComponent<GameController>();
}

// The creation step: before any start step of the scene.
void GameController::Awake() {
  audioSource = node().GetComponent<engine::AudioSource>();
  InitPlayerWeapons();
  BindButtons();
}

void GameController::Start() {
  // S1, S2.
  InitRefrences();
  InitLevelIndex();
  ListenForPlayerDeath();

  if (GameConfiguration::isTDMMode()) {
    // S3: the match operations prepare the teams and spawn them.
    StartMatch();
  } else {
    // S4.
    ShowCareerOrMatchObjects(careerObjects);
    // The level goes with the quit event; the menus leave it at 0.
    if (IntegrationManager* integration = IntegrationManager::Instance()) {
      integration->currentLevel = lvl_Index;
    }
    InitLevelStartPosition();
    InitLevelTotalEnemiesCount();
    InitLevelEnemiesPositions();
    InitLevel();
    if (kit::FPSPlayer* body = fps.Get()) {
      body->invulnerable = false;
    }
  }

  // S5, S6.
  Schedule("PlayBoostUpSounds", kBoostUpDelay, [this] { PlayBoostUpSounds(); });
  InitMedicalKits();
  InitAutoShoot();
  InitSoundAndMusic();
}

void GameController::Update() {
  RefreshHud();
}

void GameController::InitRefrences() {
  engine::Node* root = player.Get();
  fps = root != nullptr ? root->GetComponent<kit::FPSPlayer>() : nullptr;
  if (!fps) {
    engine::Log::Error("GameController: the player has no FPSPlayer; the level cannot be played");
  }
}

// A level number that no level has (0, negative, or past the last level, as a completion of
// the last level leaves behind) plays the nearest level that exists.
void GameController::InitLevelIndex() {
  const int stored =
      GameConfiguration::GetGameIntegerGameValue(GameConfiguration::gameSelectedLevelKey);
  lvl_Index = std::clamp(stored, 1, std::max(1, lastLevel));
  if (lvl_Index != stored) {
    engine::Log::Warning("GameController: there is no level {}; playing level {}", stored,
                         lvl_Index);
  }
  if (engine::Text* label = txt_LevelNo.Get()) {
    label->text = "Level No. " + std::to_string(lvl_Index);
  }
}

void GameController::ListenForPlayerDeath() {
  if (kit::FPSPlayer* body = fps.Get()) {
    body->onDied.AddListener(*this, [this] {
      if (GameConfiguration::isTDMMode()) {
        PlayerKilledInTDM();
      } else {
        OnGameFail();
      }
    });
  }
}

void GameController::ShowCareerOrMatchObjects(
    const std::vector<engine::Handle<engine::Node>>& objects) {
  for (const engine::Handle<engine::Node>& object : objects) {
    if (engine::Node* shown = object.Get()) {
      shown->SetActive(true);
    }
  }
}

void GameController::InitLevelStartPosition() {
  if (lvl_StartPositions.empty()) {
    return;
  }
  const int pick = world().random().Range(0, static_cast<int>(lvl_StartPositions.size()));
  currentLevelStartPosition = lvl_StartPositions[pick];
}

void GameController::InitLevelTotalEnemiesCount() {
  engine::Random& random = world().random();
  const int level = lvl_Index;

  // 1. The enemy count: up to three more than the level number below level 25.
  if (level < 16) {
    lvl_totalEnemiesCount = level + random.Range(1, 4);
  } else if (level <= 24) {
    lvl_totalEnemiesCount = level + random.Range(0, 4);
  } else {
    lvl_totalEnemiesCount = level;
  }

  // 2. Wave bounds.
  min_offset = level >= 10 ? 4 : 2;
  max_offset = level >= 10 ? 8 : 4;

  // 3. The waves.
  InitEnemyBehaviourWaves(list_EnemiesBehaviourWaves, lvl_totalEnemiesCount);
}

// Waves of min_offset .. max_offset - 1 enemies; a rest below max_offset is the last wave.
void GameController::InitEnemyBehaviourWaves(std::vector<int>& list, int num) {
  // 1. Too few for more than one wave.
  if (num < max_offset) {
    list.push_back(num);
    return;
  }
  // 2. Random waves until the rest fits in one.
  do {
    const int wave = world().random().Range(min_offset, max_offset);
    list.push_back(wave);
    num -= wave;
    if (num >= 1 && num < max_offset) {
      list.push_back(num);
    }
  } while (num >= max_offset);
}

void GameController::InitLevelEnemiesPositions() {
  if (enemySpawningPosiiton.empty()) {
    return;
  }
  const int points = static_cast<int>(enemySpawningPosiiton.size());
  for (int enemy = 0; enemy < lvl_totalEnemiesCount; ++enemy) {
    lvl_EnemiesSpawnPoint.push_back(enemySpawningPosiiton[world().random().Range(0, points)]);
  }
}

void GameController::InitLevel() {
  // 1. The player to the start point, keeping its rotation.
  engine::Node* body = player.Get();
  const engine::Node* start = currentLevelStartPosition.Get();
  if (body != nullptr && start != nullptr) {
    body->transform().SetPosition(start->transform().position());
  }
  // 2, 3.
  UpdateEnemiesText();
  StartRoutine("SpawnEnemies", SpawnEnemies());
}

void GameController::RefreshHud() {
  const kit::FPSPlayer* body = fps.Get();
  const float hitPoints = body != nullptr ? body->hitPoints : 0.0f;

  // 1. Health.
  if (engine::Image* bar = img_HealthBar.Get()) {
    bar->fillAmount = std::clamp(hitPoints / kFullHealth, 0.0f, 1.0f);
  }
  // 2. Grenades.
  if (engine::Text* grenades = txt_Grenades.Get()) {
    grenades->text =
        std::to_string(GameConfiguration::GetGameIntegerGameValue(GameConfiguration::gameGrenade));
  }
  // 3. The medical-kit button calls for attention while a kit would save the player.
  if (engine::Button* button = btn_MedicalKit.Get()) {
    if (auto* attention = button->node().GetComponent<ButtonAttention>()) {
      const bool needed =
          GameConfiguration::GetGameIntegerGameValue(GameConfiguration::gameMedicalKit) >= 1 &&
          hitPoints <= kLowHealth;
      attention->SetEnabled(needed);
    }
  }
  // 4. Medical kits.
  InitMedicalKits();
}

}  // namespace game
