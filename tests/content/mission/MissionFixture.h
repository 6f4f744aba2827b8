#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "support/StoredWorldTest.h"
#include "support/WorldFixture.h"
#include <gtest/gtest.h>

#include "content/scenes/SceneList.h"
#include "content/teamdeathmatch/TeamsFile.h"
#include "engine/audio/AudioBackend.h"
#include "engine/core/World.h"
#include "engine/storage/KeyValueStore.h"
#include "game/mission/Adverts.h"
#include "game/mission/GameController.h"
#include "game/npc/AI.h"
#include "game/state/GameConfiguration.h"
#include "game/teamdeathmatch/LineUpDraw.h"
#include "kit/damage/CharacterDamage.h"
#include "kit/damage/LocationDamage.h"
#include "kit/player/FPSPlayer.h"

namespace mission_test {

// An ad integration that answers as told and records what it was asked.
class FakeAdverts : public game::AdvertService {
 public:
  bool videoReady = false;
  bool watchToTheEnd = true;
  int interstitials = 0;
  int videosShown = 0;

  void ShowInterstitial() override { ++interstitials; }
  bool HasRewardedVideo() override { return videoReady; }
  void ShowRewardedVideo(std::function<void()> onRewarded) override {
    ++videosShown;
    if (watchToTheEnd) {
      onRewarded();
    }
  }
};

// The game's real gameplay scenes, headless at 60 Hz, with a store in a fresh folder holding
// the first-run values, as the program starts them.
class MissionTest : public testing_support::StoredWorldTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(OpenStore());
    UseNullAudio();
    content::RegisterScenes(world.scenes());
    game::GameConfiguration::SetDefaultValuesOnFirstRun();
  }

  FakeAdverts& InstallAdverts() {
    auto fake = std::make_unique<FakeAdverts>();
    FakeAdverts& adverts = *fake;
    game::Adverts::Install(world, std::move(fake));
    return adverts;
  }

  // Plays `level` of environment `environment` from the store, as a level chosen in the menus.
  void Play(int level, int environment = 1) {
    store->SetInt(game::GameConfiguration::gameSelectedLevelKey, level);
    const engine::SceneEntry* scene =
        world.scenes().Find("Gameplay " + std::to_string(environment));
    ASSERT_NE(scene, nullptr);
    ASSERT_TRUE(world.LoadSceneNow(scene->index));
    controller = game::GameController::Find(world);
    ASSERT_NE(controller, nullptr);
    StepFrames(1);  // the start step
  }

  // A team deathmatch instead: five a side drawn from the game's teams data and handed over as
  // the line-up hands them over. TearDown ends the mode.
  void StartMatch(int environment = 1) {
    const content::TeamsData& teams = content::TheTeams();
    const game::LineUpDraw::Teams drawn = game::LineUpDraw::Compose(
        teams.playerTeam, teams.enemyTeams, teams.flags, "Player", 5, 5, world.random());
    game::GameConfiguration::isTDMMode() = true;
    game::GameConfiguration::teamAData() = drawn.teamA;
    game::GameConfiguration::teamBData() = drawn.teamB;
    Play(1, environment);
  }
  void TearDown() override { game::GameConfiguration::isTDMMode() = false; }

  int Stored(const std::string& key) const { return store->GetInt(key); }
  kit::FPSPlayer& Player() const { return *controller->fps; }

  // The enemies standing, readied by the spawner.
  std::vector<game::AI*> LiveEnemies() const {
    std::vector<game::AI*> alive;
    for (game::AI* ai : world.FindComponents<game::AI>()) {
      auto* body = ai->node().GetComponent<kit::CharacterDamage>();
      if (ai->enabled() && body != nullptr && !body->IsDead()) {
        alive.push_back(ai);
      }
    }
    return alive;
  }

  // A shot of the player's from a step away that kills: through the head, or the chest.
  void Kill(game::AI& enemy, bool headShot) {
    for (kit::LocationDamage* part :
         enemy.node().GetComponentsInChildren<kit::LocationDamage>(true)) {
      if ((part->headShotSound != nullptr) != headShot) {
        continue;
      }
      kit::DamageInfo shot;
      shot.amount = 10000.0f;
      shot.fromPlayer = true;
      shot.attacker = controller->player;
      shot.attackerPosition = part->node().transform().position() + engine::Vector3(0, 0, 2);
      part->ApplyDamage(shot);
      return;
    }
    ADD_FAILURE() << "no " << (headShot ? "head" : "body") << " part on " << enemy.node().name();
  }

  // Kills every enemy of the level as it appears, the first `headShots` through the head, and
  // returns how many were killed.
  int KillEveryEnemy(int headShots = 0, int giveUpAfterFrames = 60 * 240) {
    int killed = 0;
    for (int frame = 0; frame < giveUpAfterFrames && !controller->IsLevelOver(); ++frame) {
      for (game::AI* enemy : LiveEnemies()) {
        Kill(*enemy, killed < headShots);
        ++killed;
      }
      StepFrames(1);
    }
    return killed;
  }

  bool Shown(const engine::Handle<engine::Node>& node) const {
    return node && node->activeInHierarchy();
  }
  template <typename T>
  bool Shown(const engine::Handle<T>& component) const {
    return component && component->node().activeInHierarchy();
  }

  game::GameController* controller = nullptr;
};

}  // namespace mission_test
