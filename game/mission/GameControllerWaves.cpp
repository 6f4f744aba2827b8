// The level's waves, and the kills and head shots the kit reports.
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/mission/Adverts.h"
#include "game/mission/EnemySpawner.h"
#include "game/mission/GameController.h"
#include "kit/player/FPSPlayer.h"

namespace game {

// Several may run at once: the kill that clears a wave starts the next one's while the
// previous routine may still be in the wait after its last enemy.
engine::Routine GameController::SpawnEnemies() {
  // 1, 2.
  co_await engine::WaitSeconds{kWaveDelay};
  if (waveEnemyIndex >= static_cast<int>(list_EnemiesBehaviourWaves.size())) {
    co_return;
  }
  // 3. The wave is taken as its spawning begins, not after the wait that follows its last
  // enemy: a wave cleared within that wait would otherwise be read, and spawned, a second time
  // by the routine its clearing kill starts. Its size is kept here, since that routine's wave
  // becomes the current one while this one still waits.
  const int waveSize = list_EnemiesBehaviourWaves[waveEnemyIndex];
  currentWaveEnemiesCount = waveSize;
  ++waveEnemyIndex;

  // 4, 5.
  for (int enemy = 0; enemy < waveSize; ++enemy) {
    EnemySpawner* spawner = enemySpawner.Live();
    if (spawner != nullptr && !lvl_EnemiesSpawnPoint.empty()) {
      const int point = world().random().Range(0, static_cast<int>(lvl_EnemiesSpawnPoint.size()));
      if (engine::Node* spawnPoint = lvl_EnemiesSpawnPoint[point].Get()) {
        spawner->InstanitateEnemy(GetRandomEnemy(), *spawnPoint);
      }
    }
    co_await engine::WaitSeconds{timeOffset};
  }
}

const engine::Prefab& GameController::GetRandomEnemy() {
  static const engine::Prefab kNone;
  if (enemies.empty()) {
    return kNone;
  }
  return enemies[world().random().Range(0, static_cast<int>(enemies.size()))];
}

void GameController::SetEnemiesKilledCount() {
  // 1, 2. An enemy-down clip after every second kill.
  ++lvl_totalEnemiesKilledCount;
  ++countForDeathSounds;
  if (countForDeathSounds >= 2) {
    Schedule("PlaySoundOnEnemyDeath", kEnemyDownDelay, [this] { PlaySoundOnEnemyDeath(); });
    countForDeathSounds = 0;
  }
  // 3–5.
  CheckCurrentEnemyWaveStatus();
  CheckLevelStatus();
  UpdateEnemiesText();
}

void GameController::CheckCurrentEnemyWaveStatus() {
  ++waveEnemiesKilledCount;
  if (waveEnemiesKilledCount >= currentWaveEnemiesCount) {
    waveEnemiesKilledCount = 0;
    StartRoutine("SpawnEnemies", SpawnEnemies());
  }
}

// Only the kill that reaches the count completes the level; an extra enemy still alive then
// pays nothing more when it dies. A player already dead stays failed.
void GameController::CheckLevelStatus() {
  if (lvl_totalEnemiesKilledCount != lvl_totalEnemiesCount || levelOver_) {
    return;
  }
  levelOver_ = true;
  if (engine::Button* button = btn_DoubleReward.Get()) {
    AdvertService* adverts = Adverts::Instance();
    button->node().SetActive(adverts != nullptr && adverts->HasRewardedVideo());
  }
  Schedule("LevelComplete", kCompletionDelay, [this] { LevelComplete(); });
}

void GameController::UpdateEnemiesText() {
  if (engine::Text* counter = txt_Enemies.Get()) {
    counter->text =
        std::to_string(lvl_totalEnemiesKilledCount) + "/" + std::to_string(lvl_totalEnemiesCount);
  }
}

void GameController::SetHeadShotCount() {
  ++totalHeadShotsCount;
  PlayEnemyDeath(true);
  if (engine::Node* marker = obj_HeadShot.Get()) {
    marker->SetActive(true);
  }
}

// The head-shot clip is the last of enemyDeathSound; any other is an ordinary death.
void GameController::PlayEnemyDeath(bool val) {
  if (enemyDeathSound.empty()) {
    return;
  }
  const engine::AudioClipRef* clip =
      val ? &enemyDeathSound.back() : RandomClip(enemyDeathSound, enemyDeathSound.size() - 1);
  if (engine::AudioSource* source = audioSource.Get(); source != nullptr && clip != nullptr) {
    source->clip = *clip;
    source->Play();
  }
}

void GameController::PlaySoundOnEnemyDeath() {
  if (const engine::AudioClipRef* clip = RandomClip(enemyDown, enemyDown.size())) {
    PlayClip(*clip);
  }
}

void GameController::PlayBoostUpSounds() {
  if (const engine::AudioClipRef* clip = RandomClip(boostUpSounds, boostUpSounds.size())) {
    PlayClip(*clip);
  }
}

// Over what the source plays, so a call-out does not cut a death cry short.
void GameController::PlayClip(const engine::AudioClipRef& clip) {
  if (engine::AudioSource* source = audioSource.Get()) {
    source->PlayOneShot(clip);
  }
}

// One of the first `count` clips, uniformly; none when there are none.
const engine::AudioClipRef* GameController::RandomClip(
    const std::vector<engine::AudioClipRef>& clips, size_t count) {
  if (count == 0 || count > clips.size()) {
    return nullptr;
  }
  return &clips[world().random().Range(0, static_cast<int>(count))];
}

}  // namespace game
