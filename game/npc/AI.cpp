#include "game/npc/AI.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/math/MathUtil.h"
#include "engine/nav/NavAgent.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "game/camera/CameraControl.h"
#include "game/npc/TeamMatchQueries.h"
#include "game/state/GameConfiguration.h"
#include "kit/damage/CharacterDamage.h"
#include "kit/npc/NPCAttack.h"
#include "kit/npc/NPCRegistry.h"
#include "kit/npc/WaypointGroup.h"
#include "kit/player/FPSPlayer.h"
#include "kit/player/FPSWalker.h"
#include "kit/player/StoredSettings.h"
#include "kit/weapons/PlayerWeapons.h"

namespace game {
namespace {

constexpr float kCommandGuardSeconds = 0.5f;  // a use press sooner than this after one is a repeat
constexpr float kVoiceMaxDistance = 10.0f;    // metres: voices and steps fade out by here
constexpr float kAssignTargetEnemyDelay = 5.0f;
// Seconds a team-deathmatch fighter keeps to its spawn point before it seeks the other side:
// a companion's first target comes as it sets out.
constexpr float kSeekOtherSideDelay = kAssignTargetEnemyDelay;

// The camera controller of the main camera, which names the player.
const CameraControl* MainCameraControl(engine::World& world) {
  const engine::Camera* main = engine::Camera::Main(world);
  return main != nullptr ? main->node().GetComponent<CameraControl>() : nullptr;
}

void SetUpSource(engine::AudioSource& source, float volume) {
  source.spatialBlend = 1.0f;
  source.volume = volume;
  source.pitch = 1.0f;
  source.dopplerLevel = 0.0f;
  source.bypassEffects = true;
  source.bypassListenerEffects = true;
  source.bypassReverbZones = true;
  source.maxDistance = kVoiceMaxDistance;
  source.rolloff = engine::AudioRolloff::Linear;
  source.playOnAwake = false;
}

}  // namespace

void AI::Awake() {
  CharacterDamageComponent = GetComponent<kit::CharacterDamage>();
  if (kit::CharacterDamage* damage = CharacterDamageComponent.Get()) {
    damage->onHit.AddListener(
        *this, [this](const kit::DamageInfo& hit, float before) { OnHit(hit, before); });
  }
}

// Set-up, every time the component is enabled.
void AI::OnEnable() {
  // 1-3. Home, and nothing remembered of being hurt or alerted.
  myTransform = &node();
  upVec = engine::kVectorUp;
  startPosition = node().transform().position();
  attackedTime = -16.0f;
  timeout = 0.0f;
  if (jokeFx) {
    jokePlaying = -2.0f * static_cast<float>(jokeFx->lengthSeconds());
  }
  collisionState = false;
  // A shot or turn cut short by a disabling must not leave the NPC frozen.
  attackFinished = true;
  turning = false;

  // 4-5. Voice, footsteps, sight.
  AddVoiceAndFootstepSources();
  searchMask = kSearchMask;

  // 6-7. The model, the player and its own kit components.
  if (!objectWithAnims) {
    objectWithAnims = &node();
  }
  AnimatorComponent = objectWithAnims->GetComponent<engine::Animator>();
  if (!AnimatorComponent) {
    AnimatorComponent = node().GetComponentInChildren<engine::Animator>(true);
  }
  FindPlayer();
  NPCAttackComponent = GetComponent<kit::NPCAttack>();
  CharacterDamageComponent = GetComponent<kit::CharacterDamage>();
  if (isPlayerCampanion && CharacterDamageComponent) {
    CharacterDamageComponent->ignorePlayerDamage = true;
  }
  colliders.clear();
  for (engine::Collider* collider : node().GetComponentsInChildren<engine::Collider>(true)) {
    colliders.emplace_back(collider);
  }
  ApplyDifficulty();

  // 8-9. Standing, and off to spawn unless the wave spawner does that.
  attackRangeAmt = attackRange;
  SetAnimState(0);
  if (!spawned) {
    StopAllRoutines();
    SwitchMode(AIMode::Spawning, "enabled");
    StartRoutine(kSpawnNPC, SpawnNPC());
  }
}

void AI::AddVoiceAndFootstepSources() {
  if (!footstepsFx || !vocalFx) {
    engine::World::BuildScope scope(world());
    if (!footstepsFx) {
      footstepsFx = &node().AddComponent<engine::AudioSource>();
    }
    if (!vocalFx) {
      vocalFx = &node().AddComponent<engine::AudioSource>();
    }
  }
  SetUpSource(*footstepsFx, footStepVol);
  SetUpSource(*vocalFx, vocalVol);
}

void AI::FindPlayer() {
  const CameraControl* control = MainCameraControl(world());
  playerObj = control != nullptr ? control->playerObj : nullptr;
  if (!playerObj) {
    // Scenes without the game's camera (the range, tests) still have a player.
    playerObj = world().FindWithTag("Player");
  }
  playerTransform = playerObj;
  FPSWalker = playerObj ? playerObj->GetComponent<kit::FPSWalker>() : nullptr;

  engine::Node* holder = control != nullptr ? control->weaponObj.Get() : nullptr;
  if (holder == nullptr && playerObj) {
    if (const auto* player = playerObj->GetComponent<kit::FPSPlayer>()) {
      holder = player->weaponObj.Get();
    }
  }
  PlayerWeaponsComponent =
      holder != nullptr ? holder->GetComponentInChildren<kit::PlayerWeapons>(true) : nullptr;
}

// The difficulty of this level, when the world has a table: career levels by the stored
// selected level, a team deathmatch at the table's level for it.
void AI::ApplyDifficulty() {
  const DifficultyTable* table = DifficultyTable::Of(world());
  if (table == nullptr) {
    return;
  }
  int level = table->teamDeathmatchLevel();
  if (const engine::KeyValueStore* store = kit::StoreOf(world());
      store != nullptr && !GameConfiguration::isTDMMode()) {
    level = store->GetInt(GameConfiguration::gameSelectedLevelKey);
  }
  difficulty = table->ForLevel(level);
  if (kit::NPCAttack* attack = NPCAttackComponent.Get()) {
    attack->inaccuracy = difficulty.inaccuracy;
    attack->fireRate = difficulty.fireRate;
    attack->burstShots = difficulty.burstShots;
    attack->maximumExtraShots = difficulty.maximumExtraShots;
  }
}

// Start-up, once after the first enabling.
void AI::Start() {
  // 1. Registration.
  NPCMgrObj = world().FindNode("NPC Manager");
  NPCRegistryComponent = NPCMgrObj ? NPCMgrObj->GetComponent<kit::NPCRegistry>() : nullptr;
  if (kit::NPCRegistry* registry = NPCRegistryComponent.Get()) {
    registry->Register(*this);
  }
  // 2. The player and the agent.
  FindPlayer();
  agent = GetComponent<engine::NavAgent>();

  // 3. Not every NPC of a template stays.
  if (world().random().Value() > randomSpawnChance) {
    if (kit::NPCRegistry* registry = NPCRegistryComponent.Get()) {
      registry->Unregister(node());
    }
    SwitchMode(AIMode::Inert, "removed by its spawn chance");
    world().Destroy(node());
    return;
  }
  startedUp_ = true;

  // 4. A team deathmatch hands out the first targets.
  if (GameConfiguration::isTDMMode()) {
    StartTeamDeathmatch();
  }
}

void AI::StartTeamDeathmatch() {
  huntPlayer = false;
  teamMatchStart_ = world().clock().time();
  if (!isPlayerCampanion) {
    AssignTargetCampanion();
    return;
  }
  Schedule("AssignTargetEnemy", kAssignTargetEnemyDelay, [this] {
    // The timer outlives a disabling; a dead companion picks no one.
    if (IsActiveAndEnabled()) {
      AssignTargetEnemy();
    }
  });
  TeamMatchQueries* match = TeamMatchQueries::Find(world());
  if (engine::Image* picture = flag.Get(); picture != nullptr && match != nullptr) {
    const int id = NPCAttackComponent ? NPCAttackComponent->GetID() : 0;
    picture->sprite = match->GetFlagSprite(id);
  }
  if (engine::Node* holder = objFlag.Get()) {
    holder->SetActive(true);
  }
}

void AI::AssignTargetCampanion() {
  if (TeamMatchQueries* match = TeamMatchQueries::Find(world())) {
    target = match->GetNearestTargetCampanion(node());
  }
}

void AI::AssignTargetEnemy() {
  if (TeamMatchQueries* match = TeamMatchQueries::Find(world())) {
    target = match->GetNearestTargetEnemy(node());
  }
}

// A team deathmatch has no routes, and a fighter that kept to its spawn point would meet no
// one: on watch it runs for the nearest live member of the other team, wherever that is, until
// it sees someone to fight. It sets out five seconds after its start, as a companion gets its
// first target; a companion told to follow the player, or sent somewhere, does that instead.
// False when it does not seek (then it keeps to home or the player).
bool AI::SeekTheOtherSide() {
  if (!GameConfiguration::isTDMMode() || teamMatchStart_ < 0.0 ||
      world().clock().time() - teamMatchStart_ < kSeekOtherSideDelay || followPlayer ||
      orderedMove) {
    return false;
  }
  TeamMatchQueries* match = TeamMatchQueries::Find(world());
  if (match == nullptr) {
    return false;
  }
  engine::Node* other = isPlayerCampanion ? match->GetNearestTargetEnemy(node())
                                          : match->GetNearestTargetCampanion(node());
  if (other == nullptr) {
    return false;
  }
  const engine::Vector3 there = other->transform().position();
  if (engine::Distance(there, node().transform().position()) <= pickNextDestDist) {
    Stop();
    return true;
  }
  speedAmt = runSpeed;
  InitializeAnim();
  TravelToPoint(there);
  return true;
}

// Disabled (dead, or switched off), it stands where it is: its routines have stopped, so
// nothing else would halt the walk it was on.
void AI::OnDisable() {
  if (engine::NavAgent* walker = agent.Get(); walker != nullptr && walker->IsActiveAndEnabled()) {
    walker->SetStopped(true);
  }
  stepInterval = -1.0f;
  SwitchMode(AIMode::Idle, "disabled");
}

void AI::Update() {
  WatchReload();
}

void AI::SwitchMode(AIMode newMode, const char* reason) {
  mode_ = newMode;
  reasonLog_.Record(world().clock().time(), newMode, reason);
}

void AI::SetMyReady(engine::Handle<kit::WaypointGroup> wp, bool walkPatrol, bool stand, bool hunt,
                    bool patrol, float hitP, float dam) {
  walkOnPatrol = walkPatrol;
  waypointGroup = wp;
  huntPlayer = hunt;
  patrolOnce = patrol;
  standWatch = stand;
  kit::CharacterDamage* damage = GetComponent<kit::CharacterDamage>();
  kit::NPCAttack* attack = GetComponent<kit::NPCAttack>();
  if (damage != nullptr) {
    damage->hitPoints = hitP;
  }
  if (attack != nullptr) {
    attack->damage = dam;
  }
  SetEnabled(true);
  if (damage != nullptr) {
    damage->SetEnabled(true);
  }
  if (attack != nullptr) {
    attack->SetEnabled(true);
  }
}

void AI::Ready(const kit::SpawnOrders& orders) {
  NPCSpawnerComponent = orders.spawner;
  if (orders.huntPlayer) {
    huntPlayer = true;
  }
  spawned = true;
  waypointGroup = orders.waypointGroup;
  firstWaypoint = orders.firstWaypoint;
  walkOnPatrol = orders.walkOnPatrol;
  standWatch = orders.standWatch;
}

void AI::StartSpawnNPC() {
  SwitchMode(AIMode::Spawning, "made by a wave spawner");
  StartRoutine(kSpawnNPC, SpawnNPC());
}

void AI::StartRotateTowards(engine::Vector3 position, float rotationSpeed, float turnTimer,
                            bool attacking) {
  StartRoutine(kRotateTowards, RotateTowards(position, rotationSpeed, turnTimer, attacking));
}

// The player's use button: a friend follows, or stays where it stands.
void AI::CommandNPC() {
  const float now = world().clock().time();
  if (factionNum == kit::kPlayerSide && followOnUse && now > commandedTime + kCommandGuardSeconds) {
    cancelRotate = false;
    orderedMove = false;
    commandedTime = now;
    if (attackFinished && !turning && playerObj) {
      StopRoutine(kRotateTowards);
      StartRotateTowards(playerObj->transform().position(), 10.0f, 2.0f, false);
    }
    const bool jokeRunning =
        jokeFx && jokePlaying + static_cast<float>(jokeFx->lengthSeconds()) >= now;
    if (followPlayer) {
      if ((stayFx1 || stayFx2) && !jokeRunning) {
        SpeakEither(stayFx1, stayFx2);
      }
      startPosition = node().transform().position();
      followPlayer = false;
    } else {
      if ((followFx1 || followFx2) && !jokeRunning) {
        SpeakEither(followFx1, followFx2);
      }
      followPlayer = true;
    }
  }

  // A long run of quick presses earns a joke, whatever the guard above let through.
  if (!jokeFx || factionNum != kit::kPlayerSide || !followOnUse) {
    return;
  }
  if (jokeCount == 0) {
    talkedTime = now;
  }
  if (now < talkedTime + kCommandGuardSeconds) {
    talkedTime = now;
    ++jokeCount;
    if (jokeCount <= jokeActivate) {
      return;
    }
    if (jokeFx2) {
      SpeakEither(jokeFx, jokeFx2);
    } else if (vocalFx) {
      Speak(jokeFx, vocalFx->volume);
    }
    jokePlaying = now;
    jokeCount = 0;
  } else {
    jokeCount = 0;
  }
}

void AI::GoToPosition(engine::Vector3 position, bool runToPos) {
  cancelRotate = true;
  orderedMove = runToPos;
  startPosition = position;
}

// The player sent its followers to a point.
bool AI::TakeMoveOrder(engine::Vector3 point, bool speaks) {
  if (leadPlayer || factionNum != kit::kPlayerSide || !(followPlayer || orderedMove)) {
    return false;
  }
  GoToPosition(point, true);
  followPlayer = false;
  if (speaks && (moveToFx1 || moveToFx2) && vocalFx) {
    vocalFx->clip = world().random().Value() > 0.5f ? moveToFx1 : moveToFx2;
    vocalFx->pitch = world().random().Range(0.94f, 1.0f);
    vocalFx->spatialBlend = 1.0f;
    vocalFx->Play();
  }
  return true;
}

void AI::ChangeFaction(int factionChange) {
  factionNum = factionChange;
  target = nullptr;
}

}  // namespace game
