// The team deathmatch: both teams spawned from the line-up, kills scored and announced in the
// kill feed, killed members replaced, and the end of the match.
#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/math/Vector.h"
#include "engine/ui/Text.h"
#include "game/mission/GameController.h"
#include "game/npc/AI.h"
#include "game/state/GameConfiguration.h"
#include "game/teamdeathmatch/KillInfoItem.h"
#include "game/teamdeathmatch/TDMCompleteScreen.h"
#include "kit/npc/NPCAttack.h"
#include "kit/player/FPSPlayer.h"
#include "kit/weapons/PlayerWeapons.h"

namespace game {
namespace {

bool ValidId(const TDMTeamList& team, int id) {
  return id >= 0 && id < static_cast<int>(team->size());
}

// The member a body stands for: its attack component carries the member id.
int MemberIdOf(const engine::Node& body) {
  const auto* attack = body.GetComponent<kit::NPCAttack>();
  return attack != nullptr ? attack->GetID() : -1;
}

TDMTeamList FreshRecords(const TDMTeamList& handed) {
  auto team = std::make_shared<std::vector<TDMMemberStats>>();
  if (handed) {
    for (const TDMMemberStats& member : *handed) {
      team->push_back({member.name, member.flag, 0, 0});
    }
  }
  return team;
}

}  // namespace

// S3 of the start step: the teams from the line-up, the match's HUD, the player's death fade
// and respawn, and the first team's spawn routine.
void GameController::StartMatch() {
  InitTDMTeamsData();
  ShowCareerOrMatchObjects(tdmObjects);
  ShowScores();
  if (kit::FPSPlayer* body = fps.Get()) {
    // Untouchable until placed and for the first seconds after.
    body->invulnerable = true;
    body->deathFadeTime = kDeathFadeTime;
    body->onDamaged.AddListener(*this,
                                [this](const kit::DamageInfo& hit) { lastPlayerDamage_ = hit; });
    body->onDeathFadeEnded.AddListener(*this, [this] { ReSpawnPlayer(); });
  }
  StartRoutine("SpawnTeamA", SpawnTeamA());
}

// The line-up as handed over, with every record at 0: a replay of the match reuses the lists,
// and its results must not carry the last match's kills.
void GameController::InitTDMTeamsData() {
  teamAData = FreshRecords(GameConfiguration::teamAData());
  teamBData = FreshRecords(GameConfiguration::teamBData());
  if (teamAData->empty()) {
    engine::Log::Error("GameController: a team deathmatch without a line-up; nobody is placed");
  }
  ref_TeamA.assign(teamAData->size(), nullptr);
  ref_TeamB.assign(teamBData->size(), nullptr);
}

engine::Routine GameController::SpawnTeamA() {
  // 1.
  co_await engine::WaitSeconds{kTeamSpawnInterval};
  // 2. The player first, then the companions.
  for (int id = 0; id < static_cast<int>(teamAData->size()); ++id) {
    if (id == 0) {
      PlacePlayer();
      ref_TeamA[0] = player;
      ProtectPlayerFor(kSpawnProtection);
    } else {
      SpawnTDMCampanian(id);
    }
    co_await engine::WaitSeconds{kTeamSpawnInterval};
  }
  // 3.
  StartRoutine("SpawnTeamB", SpawnTeamB());
}

engine::Routine GameController::SpawnTeamB() {
  co_await engine::WaitSeconds{kTeamSpawnInterval};
  for (int id = 0; id < static_cast<int>(teamBData->size()); ++id) {
    SpawnTDMEnemy(id);
    co_await engine::WaitSeconds{kTeamSpawnInterval};
  }
}

// A copy of `prefab` for member `id` of `team` at a random point of the team's, facing the
// world's forward, named after the member and kept as the member's body.
engine::Node* GameController::SpawnMember(const engine::Prefab& prefab,
                                          const std::vector<engine::Handle<engine::Node>>& points,
                                          int id, const TDMTeamList& team,
                                          std::vector<engine::Handle<engine::Node>>& refs) {
  if (prefab.IsEmpty() || points.empty() || !ValidId(team, id)) {
    return nullptr;
  }
  const engine::Node* point =
      points[world().random().Range(0, static_cast<int>(points.size()))].Get();
  if (point == nullptr) {
    return nullptr;
  }
  engine::World::BuildScope scope(world());
  engine::Node& body =
      engine::Instantiate(prefab, point->transform().position(), engine::kQuaternionIdentity);
  if (auto* attack = body.GetComponent<kit::NPCAttack>()) {
    attack->SetID(id);
  }
  body.SetName((*team)[id].name);
  refs[id] = body;
  return &body;
}

void GameController::SpawnTDMCampanian(int id) {
  SpawnMember(playerCompanian, tdmPlayerTeamPoints, id, teamAData, ref_TeamA);
}

void GameController::SpawnTDMEnemy(int id) {
  engine::Node* body = SpawnMember(GetRandomEnemy(), tdmEnemyTeamPoints, id, teamBData, ref_TeamB);
  if (body == nullptr) {
    return;
  }
  if (auto* attack = body->GetComponent<kit::NPCAttack>()) {
    attack->damageOnEnable = kOpponentDamageInMatch;
  }
  if (auto* ai = body->GetComponent<AI>()) {
    ai->SetMyReady(nullptr, false, false, false, false, kOpponentHitPoints, kOpponentDamage);
  }
}

void GameController::TDMEnemyKilledByA(int killerID, int killedID) {
  // 1, 2.
  ++countForDeathSounds;
  ++teamATDMScore;
  ShowScores();
  InitNewKillEntryByTeamA(killerID, killedID);
  // 3. Back at once with a new body.
  SpawnTDMEnemy(killedID);
  // 4. One enemy-down clip per three kills by the player's team.
  if (countForDeathSounds >= kKillsPerEnemyDownClip) {
    Schedule("PlaySoundOnEnemyDeath", kEnemyDownDelay, [this] { PlaySoundOnEnemyDeath(); });
    countForDeathSounds = 0;
  }
}

void GameController::TDMCampanionKilledByB(int killerID, int killedID) {
  ++teamBTDMScore;
  ShowScores();
  InitNewKillEntryByTeamB(killerID, killedID);
  SpawnTDMCampanian(killedID);
}

KillInfoItem* GameController::InitNewKillEntryByTeamA(int killerID, int killedID) {
  return AddKill(itemKillInfoA, *teamAData, killerID, *teamBData, killedID);
}

KillInfoItem* GameController::InitNewKillEntryByTeamB(int killerID, int killedID) {
  return AddKill(itemKillInfoB, *teamBData, killerID, *teamAData, killedID);
}

// Each side's kill shows, at the top of the feed, who made it and on whom, and adds one to the
// killer's kills and the victim's deaths. Ids outside the line-up leave no entry and no record.
KillInfoItem* GameController::AddKill(const engine::Prefab& item,
                                      std::vector<TDMMemberStats>& killers, int killerID,
                                      std::vector<TDMMemberStats>& victims, int killedID) {
  const auto inside = [](const std::vector<TDMMemberStats>& team, int id) {
    return id >= 0 && id < static_cast<int>(team.size());
  };
  if (!inside(killers, killerID) || !inside(victims, killedID)) {
    return nullptr;
  }
  TDMMemberStats& killer = killers[killerID];
  TDMMemberStats& killed = victims[killedID];
  KillInfoItem* entry = AddKillEntry(item, killer, killed);
  ++killer.kills;
  ++killed.deaths;
  return entry;
}

// The newest entry on top; older ones stay in the feed, hidden by their own timers.
KillInfoItem* GameController::AddKillEntry(const engine::Prefab& item, const TDMMemberStats& killer,
                                           const TDMMemberStats& killed) {
  engine::Node* feed = pnl_KillInfoShowcase.Get();
  if (feed == nullptr || item.IsEmpty()) {
    return nullptr;
  }
  engine::Node& copy =
      engine::Instantiate(item, feed->transform().position(), engine::kQuaternionIdentity, feed);
  copy.SetParent(feed, false);
  copy.SetAsFirstSibling();
  auto* entry = copy.GetComponent<KillInfoItem>();
  if (entry != nullptr) {
    entry->Init(killer, killed);
  }
  lastKillEntry_ = entry;
  return entry;
}

void GameController::ShowScores() {
  if (engine::Text* score = txt_TeamAscore.Get()) {
    score->text = std::to_string(teamATDMScore);
  }
  if (engine::Text* score = txt_TeamBscore.Get()) {
    score->text = std::to_string(teamBTDMScore);
  }
}

int GameController::GetMatchStatus() const {
  if (teamATDMScore == teamBTDMScore) {
    return TDMCompleteScreen::kDraw;
  }
  return teamATDMScore > teamBTDMScore ? TDMCompleteScreen::kWon : TDMCompleteScreen::kLost;
}

// The clock ran out: the opponents leave the field and the result table comes up. The game
// goes on at its normal pace behind it.
void GameController::TDMCompleted() {
  if (matchOver_) {
    return;
  }
  matchOver_ = true;
  engine::Log::Info("team deathmatch over: {} to {}", teamATDMScore, teamBTDMScore);
  // 1.
  for (const engine::Handle<engine::Node>& member : ref_TeamB) {
    if (engine::Node* body = member.Live()) {
      body->SetActive(false);
    }
  }
  // 2.
  if (TDMCompleteScreen* screen = screen_TDMCompleted.Get()) {
    screen->node().SetActive(true);
    screen->InitScreen(teamAData, teamBData, GetMatchStatus());
  }
}

// Who scores is decided by the sides of both: the victim's side is its own behaviour's, not
// guessed from the killer's. A kill by the other side scores, is announced and replaces the
// victim; a death by one's own side or with no fighter behind it (a fall, a blast of unknown
// origin) scores nothing and shows nothing, but the member still comes back, so a team never
// shrinks for the rest of the match.
void GameController::ReportTDMDeath(engine::Node& body, const kit::DamageInfo& damage) {
  if (matchOver_) {
    return;
  }
  const auto* victim = body.GetComponent<AI>();
  const int killedID = MemberIdOf(body);
  const bool victimIsCompanion = victim != nullptr && victim->isPlayerCampanion;

  // The killer's side: 1 the player's team, 2 the opponents, 0 none known.
  int killerSide = 0;
  int killerID = -1;
  const engine::Node* attacker = damage.attacker.Get();
  if (damage.fromPlayer) {
    killerSide = 1;
    killerID = 0;
  } else if (const AI* shooter = attacker != nullptr ? attacker->GetComponent<AI>() : nullptr) {
    killerSide = shooter->isPlayerCampanion ? 1 : 2;
    killerID = MemberIdOf(*attacker);
  }

  lastKillBody_ = body;
  lastKillEntry_ = nullptr;
  if (!victimIsCompanion && killerSide == 1) {
    TDMEnemyKilledByA(killerID, killedID);
    if (KillInfoItem* entry = lastKillEntry_.Get()) {
      entry->ShowWeapon(damage.fromPlayer ? PlayerWeaponIcon() : npcWeaponIcon);
    }
    if (damage.fromPlayer) {
      GameConfiguration::SetVariableIntegerGameValue(GameConfiguration::gameKillsKey, 1);
      SpawnRandomWeapon(body.transform().position());
    }
  } else if (victimIsCompanion && killerSide == 2) {
    TDMCampanionKilledByB(killerID, killedID);
    if (KillInfoItem* entry = lastKillEntry_.Get()) {
      entry->ShowWeapon(npcWeaponIcon);
    }
  } else if (victimIsCompanion) {
    SpawnTDMCampanian(killedID);
  } else {
    SpawnTDMEnemy(killedID);
  }
  PlayEnemyDeath(false);
}

void GameController::ReportTDMHeadShot(engine::Node& body) {
  if (lastKillBody_.Get() != &body) {
    return;
  }
  if (KillInfoItem* entry = lastKillEntry_.Get()) {
    entry->ShowWeapon(headShotIcon);
  }
}

std::string GameController::PlayerWeaponIcon() const {
  const kit::FPSPlayer* body = fps.Get();
  const kit::PlayerWeapons* weapons = body != nullptr ? body->playerWeapons.Get() : nullptr;
  const int current = weapons != nullptr ? weapons->currentWeapon : -1;
  if (current < 0 || current >= static_cast<int>(playerWeaponIcons.size())) {
    return npcWeaponIcon;
  }
  return playerWeaponIcons[current];
}

}  // namespace game
