// How a level ends: completed, with its reward and the next level unlocked, or failed.
#include <string>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "game/mission/Adverts.h"
#include "game/mission/GameController.h"
#include "game/state/GameConfiguration.h"

namespace game {

void GameController::LevelComplete() {
  ShowLevelCompleteUI();
  UnlockNextLevel();
  ShowAD();
}

void GameController::ShowLevelCompleteUI() {
  // 1. The reward.
  const int levelReward = lvl_Index * lvl_RewardOffset;
  const int headShotReward = totalHeadShotsCount * kHeadShotReward;
  const int killReward = lvl_totalEnemiesKilledCount * kKillReward;
  totalLevelReward = levelReward + headShotReward + killReward;

  // 2. Each figure is followed by a space.
  const auto show = [](const engine::Handle<engine::Text>& label, int amount) {
    if (engine::Text* text = label.Get()) {
      text->text = std::to_string(amount) + " ";
    }
  };
  show(txt_TotalHeadshot, headShotReward);
  show(txt_TotalKills, killReward);
  show(txt_LvlReward, levelReward);
  show(txt_totalLevelReward, totalLevelReward);

  // 3, 4.
  GameConfiguration::SetVariableIntegerGameValue(GameConfiguration::gameCashKey, totalLevelReward);
  if (engine::Node* menu = completeMenu.Get()) {
    menu->SetActive(true);
  }
}

// The level selection decides which levels exist; the next one is unlocked whatever it is.
void GameController::UnlockNextLevel() {
  const int next = lvl_Index + 1;
  GameConfiguration::SetGameValuesTogether([next] {
    GameConfiguration::SetintegerGameValue(GameConfiguration::LevelKey(next), 1);
    GameConfiguration::SetintegerGameValue(GameConfiguration::gameSelectedLevelKey, next);
  });
}

void GameController::ShowAD() {
  if (AdvertService* adverts = Adverts::Instance()) {
    adverts->ShowInterstitial();
  }
}

// A player who dies once the last enemy is down has still completed the level.
void GameController::OnGameFail() {
  if (levelOver_) {
    return;
  }
  levelOver_ = true;
  Schedule("Fail", kFailDelay, [this] { Fail(); });
}

void GameController::Fail() {
  engine::Time::SetTimeScale(0.0f);
  if (engine::Node* menu = failMenu.Get()) {
    menu->SetActive(true);
  }
  ShowAD();
}

}  // namespace game
