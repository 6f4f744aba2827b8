#pragma once

#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Node.h"
#include "engine/core/Prefab.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector.h"
#include "engine/ui/Sprite.h"
#include "game/npc/TeamMatchQueries.h"
#include "game/state/TDMMemberStats.h"
#include "kit/UpdateOrder.h"
#include "kit/damage/DamageInfo.h"

namespace engine {
class AudioSource;
class Button;
class Image;
class Text;
}  // namespace engine

namespace kit {
class FPSPlayer;
class WeaponBehavior;
}  // namespace kit

namespace game {

class EnemySpawner;
class KillInfoItem;
class TDMCompleteScreen;

// The one controller of a gameplay scene. In a career mission it places the player, decides the
// level's enemy count and waves, spawns each wave through the enemy spawner, counts the kills
// and head shots the kit reports, pays the reward, unlocks the next level and shows the
// completion or failure menu; it also owns the in-mission controls (medical kit, auto-shoot,
// pause and the ways out of a level) and the loot enemies drop.
//
// Its code lives by concern: set-up and the HUD (GameControllerSetup.cpp), waves and kills
// (GameControllerWaves.cpp), completion and failure (GameControllerCompletion.cpp), the
// in-mission controls (GameControllerControls.cpp) and drops (GameControllerDrops.cpp). In a
// team deathmatch it runs the match instead: spawns, kills, scores and the kill feed
// (GameControllerMatch.cpp), the player's death and respawn (GameControllerRespawn.cpp), and
// the NPCs' questions about the teams (GameControllerTeamQueries.cpp).
class GameController : public engine::Component, public TeamMatchQueries {
 public:
  int UpdateOrder() const override { return kit::kUpdateGameRules; }

  // Reward per level number, in cash.
  static constexpr int kLevelRewardOffset = 500;
  static constexpr int kHeadShotReward = 100;  // cash per head-shot kill
  static constexpr int kKillReward = 50;       // cash per kill
  // Seconds: from the last kill to the completion, from the player's death to the failure menu,
  // from the start to the encouragement clip, before each wave and after every second kill.
  static constexpr double kCompletionDelay = 2.0;
  static constexpr double kFailDelay = 1.0;
  static constexpr double kBoostUpDelay = 1.0;
  static constexpr double kWaveDelay = 1.0;
  static constexpr double kEnemyDownDelay = 0.5;
  // Hit points that count as full health, for the health bar.
  static constexpr float kFullHealth = 100.0f;
  // Hit points at or below which the medical-kit button calls for attention.
  static constexpr float kLowHealth = 15.0f;

  // Set up with the scene.
  engine::Handle<engine::Node> player;  // carries the kit's player body
  std::vector<engine::Handle<engine::Node>> lvl_StartPositions;
  std::vector<engine::Handle<engine::Node>> enemySpawningPosiiton;
  std::vector<engine::Prefab> enemies;  // every spawned enemy is a random one of them
  std::vector<engine::Handle<kit::WeaponBehavior>> playerWeapons;
  engine::Handle<EnemySpawner> enemySpawner;
  engine::Handle<engine::Text> txt_Enemies;
  engine::Handle<engine::Node> pauseMenu;
  engine::Handle<engine::Node> completeMenu;
  engine::Handle<engine::Node> failMenu;
  engine::Handle<engine::Node> loading;
  engine::Handle<engine::Image> img_HealthBar;
  float timeOffset = 2.0f;  // scaled seconds between two spawns of a wave
  engine::Handle<engine::Button> btn_MedicalKit;
  engine::Handle<engine::Text> txt_MedicalKits;
  engine::Handle<engine::Text> txt_Grenades;
  engine::Prefab weaponPickup;  // its root carries an EnemyDeathWeapon
  engine::Handle<engine::Node> obj_HeadShot;
  std::vector<engine::AudioClipRef> enemyDeathSound;  // the last one is the head-shot sound
  std::vector<engine::AudioClipRef> boostUpSounds;
  std::vector<engine::AudioClipRef> enemyDown;
  engine::Handle<engine::Button> btn_AutoShoot;
  engine::Handle<engine::Image> img_AutoShoot;  // the toggle's picture
  engine::Handle<engine::Node> obj_Fire;
  engine::Sprite spr_AS_ON;
  engine::Sprite spr_AS_OFF;
  engine::Handle<engine::Text> txt_TotalKills;
  engine::Handle<engine::Text> txt_TotalHeadshot;
  engine::Handle<engine::Text> txt_LvlReward;
  engine::Handle<engine::Text> txt_totalLevelReward;
  engine::Handle<engine::Button> btn_DoubleReward;
  engine::Handle<engine::Text> txt_LevelNo;
  // The highest level the career offers: a stored level past it plays this one.
  int lastLevel = 30;

  // Worked out by the controller.
  std::vector<engine::Handle<engine::Node>> lvl_EnemiesSpawnPoint;
  engine::Handle<kit::FPSPlayer> fps;
  int lvl_Index = 0;
  int lvl_totalEnemiesCount = 0;
  int lvl_totalEnemiesKilledCount = 0;
  engine::Handle<engine::Node> currentLevelStartPosition;
  int lvl_RewardOffset = kLevelRewardOffset;
  int min_offset = 0;
  int max_offset = 0;  // exclusive bound of a wave's size; a smaller rest is the last wave
  int currentWaveEnemiesCount = 0;
  int waveEnemyIndex = 0;
  int waveEnemiesKilledCount = 0;
  std::vector<int> list_EnemiesBehaviourWaves;
  engine::Handle<engine::AudioSource> audioSource;
  int countForDeathSounds = 0;
  int totalHeadShotsCount = 0;

  // Team deathmatch: set up with the scene, run by the match operations.
  engine::Prefab playerCompanian;
  std::vector<engine::Handle<engine::Node>> tdmObjects;
  std::vector<engine::Handle<engine::Node>> careerObjects;
  engine::Prefab itemKillInfoA;
  engine::Prefab itemKillInfoB;
  engine::Handle<engine::Node> pnl_KillInfoShowcase;
  engine::Handle<engine::Text> txt_TeamAscore;
  engine::Handle<engine::Text> txt_TeamBscore;
  engine::Handle<TDMCompleteScreen> screen_TDMCompleted;
  std::vector<engine::Handle<engine::Node>> tdmPlayerTeamPoints;
  std::vector<engine::Handle<engine::Node>> tdmEnemyTeamPoints;
  TDMTeamList teamAData = std::make_shared<std::vector<TDMMemberStats>>();
  TDMTeamList teamBData = std::make_shared<std::vector<TDMMemberStats>>();
  std::vector<engine::Handle<engine::Node>> ref_TeamA;
  std::vector<engine::Handle<engine::Node>> ref_TeamB;
  int teamATDMScore = 0;
  int teamBTDMScore = 0;
  // Icon names of playerWeapons, in the same order, for the kill feed.
  std::vector<std::string> playerWeaponIcons;
  std::string npcWeaponIcon = "weapon_rifle";  // what the feed shows for an NPC's kill
  std::string headShotIcon = "skull";          // and for a kill through the head

  int totalLevelReward = 0;

  // The one controller of the loaded scene, if it has one.
  static GameController* Find(engine::World& world);

  // Set-up (start step).
  void InitRefrences();
  void InitLevelIndex();
  void InitLevelStartPosition();
  void InitLevelTotalEnemiesCount();
  void InitEnemyBehaviourWaves(std::vector<int>& list, int num);
  void InitLevelEnemiesPositions();
  void InitLevel();

  // Waves and kills.
  engine::Routine SpawnEnemies();
  const engine::Prefab& GetRandomEnemy();
  void SetEnemiesKilledCount();
  void CheckCurrentEnemyWaveStatus();
  void CheckLevelStatus();
  void UpdateEnemiesText();
  void SetHeadShotCount();
  void PlayEnemyDeath(bool val);
  void PlaySoundOnEnemyDeath();
  void PlayBoostUpSounds();

  // Completion and failure.
  void LevelComplete();
  void ShowLevelCompleteUI();
  void UnlockNextLevel();
  void ShowAD();
  void OnGameFail();
  void Fail();

  // In-mission controls.
  void InitPlayerWeapons();
  void InitMedicalKits();
  void InitAutoShoot();
  void InitSoundAndMusic();
  void OnMedicalKit();
  void ApplyMedicalKit();
  void OnAutoShoot();
  void OnDoubleReward();
  void OnPause();
  void OnResume();
  void OnHome();
  void OnReplay();
  void OnNext();
  void Delay();

  // Drops.
  void SpawnRandomWeapon(engine::Vector3 pos);
  void GiveWeapon(int i);

  // Team deathmatch. Seconds: from the start to the first spawn and between two spawns; from a
  // respawn to the end of the player's invulnerability; of the fade back in.
  static constexpr double kTeamSpawnInterval = 0.5;
  static constexpr double kSpawnProtection = 2.0;
  static constexpr float kRespawnFadeTime = 2.0f;
  static constexpr float kDeathFadeTime = 2.0f;
  static constexpr int kKillsPerEnemyDownClip = 3;
  static constexpr float kOpponentHitPoints = 100.0f;
  static constexpr float kOpponentDamage = 5.0f;
  static constexpr float kOpponentDamageInMatch = 6.0f;  // fixed whenever its attack is enabled
  static constexpr float kRespawnHitPoints = 100.0f;

  void InitTDMTeamsData();
  engine::Routine SpawnTeamA();
  engine::Routine SpawnTeamB();
  void SpawnTDMCampanian(int id);
  void SpawnTDMEnemy(int id);
  void TDMEnemyKilledByA(int killerID, int killedID);
  void TDMCampanionKilledByB(int killerID, int killedID);
  void PlayerKilledInTDM();
  void ReSpawnPlayer();
  KillInfoItem* InitNewKillEntryByTeamA(int killerID, int killedID);
  KillInfoItem* InitNewKillEntryByTeamB(int killerID, int killedID);
  // 1: team A leads, 0: team B leads, 2: level.
  int GetMatchStatus() const;
  void TDMCompleted();
  bool IsMatchOver() const { return matchOver_; }

  // A match member's body died (KillReport): scores the kill by the sides of killer and
  // victim, or only replaces the victim when no one of the other side made it.
  void ReportTDMDeath(engine::Node& body, const kit::DamageInfo& damage);
  // The kill just reported for `body` went through its head.
  void ReportTDMHeadShot(engine::Node& body);

  // The NPCs' questions about the teams.
  engine::Node* GetNearestTargetCampanion(engine::Node& tran) override;
  engine::Node* GetNearestTargetEnemy(engine::Node& tran) override;
  engine::Sprite GetFlagSprite(int i) override;

  // Whether the level is complete or failed, or on its way to either.
  bool IsLevelOver() const { return levelOver_; }

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnApplicationPause(bool paused) override;

 private:
  void BindButtons();
  void ListenForPlayerDeath();
  void ShowCareerOrMatchObjects(const std::vector<engine::Handle<engine::Node>>& objects);
  void RefreshHud();
  void PlayClip(const engine::AudioClipRef& clip);
  const engine::AudioClipRef* RandomClip(const std::vector<engine::AudioClipRef>& clips,
                                         size_t count);
  void ShowLoading();
  void ReloadLevel();

  void StartMatch();
  void PlacePlayer();
  void ProtectPlayerFor(double seconds);
  engine::Node* SpawnMember(const engine::Prefab& prefab,
                            const std::vector<engine::Handle<engine::Node>>& points, int id,
                            const TDMTeamList& team,
                            std::vector<engine::Handle<engine::Node>>& refs);
  KillInfoItem* AddKill(const engine::Prefab& item, std::vector<TDMMemberStats>& killers,
                        int killerID, std::vector<TDMMemberStats>& victims, int killedID);
  KillInfoItem* AddKillEntry(const engine::Prefab& item, const TDMMemberStats& killer,
                             const TDMMemberStats& killed);
  std::string PlayerWeaponIcon() const;
  void ShowScores();

  bool levelOver_ = false;            // the completion or the failure has been scheduled
  bool matchOver_ = false;            // the clock has run out
  kit::DamageInfo lastPlayerDamage_;  // the hit that killed the player, when it died
  engine::Handle<KillInfoItem> lastKillEntry_;
  engine::Handle<engine::Node> lastKillBody_;
};

}  // namespace game
