#pragma once

#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Node.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/RaycastHit.h"
#include "game/npc/AIReasonLog.h"
#include "game/npc/NpcDifficulty.h"
#include "kit/UpdateOrder.h"
#include "kit/npc/NpcBehaviour.h"
#include "kit/npc/RegisteredNpc.h"

namespace engine {
class Animator;
class AudioSource;
class Collider;
class Image;
class NavAgent;
}  // namespace engine

namespace kit {
class CharacterDamage;
class FPSWalker;
class NPCAttack;
class NPCRegistry;
class NPCSpawner;
class PlayerWeapons;
class WaypointGroup;
class WeaponBehavior;
struct DamageInfo;
}  // namespace kit

namespace game {

// The behaviour of every computer-controlled fighter: career enemies and both teams of a team
// deathmatch. It sits on the NPC's root beside the kit's attack and damage components, the hit
// zones on its bones and a navigation agent. All of its behaviour runs as waiting routines, at
// most one mode routine at a time (SpawnNPC, Patrol, StandWatch, or a hunter's free-running
// AttackTarget), with an AttackTarget nested in the mode and a Shoot nested in that, beside
// the footstep and model-yaw loops and an occasional RotateTowards. Every switch of mode is
// written, with its reason, into a small log (reasonLog) that the debug overlay shows.
//
// Units: metres, scaled seconds of the world clock, degrees.
class AI : public engine::Component, public kit::RegisteredNpc, public kit::NpcBehaviour {
 public:
  int UpdateOrder() const override { return kit::kUpdateAI; }

  // Routine names, so that others stop and test them by name.
  static constexpr const char* kSpawnNPC = "SpawnNPC";
  static constexpr const char* kPatrol = "Patrol";
  static constexpr const char* kStandWatch = "StandWatch";
  static constexpr const char* kAttackTarget = "AttackTarget";
  static constexpr const char* kShoot = "Shoot";
  static constexpr const char* kRotateTowards = "RotateTowards";
  static constexpr const char* kPlayFootSteps = "PlayFootSteps";
  static constexpr const char* kUpdateModelYaw = "UpdateModelYaw";
  // The animator's parameters.
  static constexpr const char* kAnimState = "AnimState";  // 0 idle, 1 walk, 2 run, 3 attack
  static constexpr const char* kAttackTrigger = "Attack";
  // Sight rays see the world, the characters and the player: layers 0, 10, 11, 13 and 20.
  static constexpr engine::LayerMask kSearchMask = 1059841;

  // Template values, from the NPC's scene data.
  bool isPlayerCampanion = false;  // on the player's team in a team deathmatch
  engine::Handle<engine::Node> objFlag;
  engine::Handle<engine::Image> flag;
  bool spawned = false;  // made by the kit's wave spawner, which starts SpawnNPC itself

  // The player, as the main camera's camera controller names it.
  engine::Handle<engine::Node> playerObj;
  engine::Handle<engine::Node> playerTransform;
  engine::Handle<engine::Node> NPCMgrObj;  // "NPC Manager", carrying the registry
  engine::Handle<engine::Node> weaponObj;
  engine::Handle<kit::FPSWalker> FPSWalker;
  engine::Handle<kit::NPCAttack> NPCAttackComponent;
  engine::Handle<kit::PlayerWeapons> PlayerWeaponsComponent;
  engine::Handle<kit::WeaponBehavior> WeaponBehaviorComponent;  // the player's weapon last heard
  engine::Handle<kit::CharacterDamage> TargetCharacterDamageComponent;
  engine::Handle<kit::CharacterDamage> CharacterDamageComponent;
  engine::Handle<kit::NPCSpawner> NPCSpawnerComponent;
  engine::Handle<kit::NPCRegistry> NPCRegistryComponent;
  engine::Handle<AI> TargetAIComponent;  // the targeted NPC; none for the player or nothing
  engine::Handle<engine::NavAgent> agent;
  std::vector<engine::Handle<engine::Collider>> colliders;  // every collider of the NPC
  bool collisionState = false;  // they no longer collide with the player's capsule
  engine::Handle<engine::Animator> AnimatorComponent;
  float animSpeed = 0.0f;
  bool recycleNpcObjOnDeath = false;
  // The animated model; a child node of its own is turned by UpdateModelYaw.
  engine::Handle<engine::Node> objectWithAnims;
  float randomSpawnChance = 1.0f;  // [0, 1]: the chance it stays in the level when it starts
  float runSpeed = 6.0f;           // metres per second: running, chasing, hunting
  float walkSpeed = 1.0f;          // metres per second; faster than this animates as a run
  float walkAnimSpeed = 1.0f;
  float runAnimSpeed = 1.0f;
  float speedAmt = 1.0f;            // metres per second commanded; TravelToPoint gives it the agent
  float lastRunTime = 0.0f;         // when a follower last had to run to catch up
  float idleYaw = 0.0f;             // degrees: the model's yaw offset standing
  float movingYaw = 0.0f;           // degrees: the model's yaw offset moving
  float yawAmt = 0.0f;              // degrees now
  int factionNum = 1;               // 1 the player's side, 2 hostile to 1 and the player, 3 to all
  bool ignoreFriendlyFire = false;  // the player's hits never turn it against the player
  bool playerAttacked = false;      // the player's hits turned it against the player
  float attackedTime = -16.0f;      // when it was last hurt
  engine::Handle<engine::Node> myTransform;
  engine::Vector3 upVec{0.0f, 1.0f, 0.0f};
  bool huntPlayer = false;  // always knows where the player is, and goes for it
  bool patrolOnce = false;  // walks the route once, then stands watch at its end
  bool walkOnPatrol = true;
  engine::Handle<engine::Node> curWayPoint;
  engine::Handle<kit::WaypointGroup> waypointGroup;
  int firstWaypoint = 1;  // one-based, in waypointGroup
  bool standWatch = false;
  bool followPlayer = false;
  bool followOnUse = false;  // the player's use button switches following and staying
  bool leadPlayer = false;   // never sent to a point by the player
  bool orderedMove = false;  // runs to startPosition
  bool playerFollow = false;
  bool animInit = false;  // ticks come every frame while raised (see InitializeAnim)
  bool animInitialized = false;
  float commandedTime = 0.0f;
  float talkedTime = 0.0f;
  bool countBackwards = false;
  float pickNextDestDist = 2.5f;        // metres: arrival, and the distance a follower keeps
  engine::Vector3 startPosition{0.0f};  // home, and an ordered move's goal
  float spawnTime = 0.0f;               // sight is off for a second after it
  float vocalVol = 0.7f;                // [0, 1]
  engine::AudioClipRef stayFx1;
  engine::AudioClipRef stayFx2;
  engine::AudioClipRef followFx1;
  engine::AudioClipRef followFx2;
  engine::AudioClipRef moveToFx1;
  engine::AudioClipRef moveToFx2;
  engine::AudioClipRef jokeFx;
  engine::AudioClipRef jokeFx2;
  int jokeActivate = 33;  // rapid use presses to exceed before a joke
  float jokePlaying = 0.0f;
  int jokeCount = 0;
  std::vector<engine::AudioClipRef> tauntSnds;
  bool cancelAttackTaunt = false;  // firing silences the voice
  float lastTauntTime = 0.0f;
  float tauntDelay = 2.0f;   // seconds between taunts at least
  float tauntChance = 0.5f;  // [0, 1] per attack tick
  float tauntVol = 0.7f;
  std::vector<engine::AudioClipRef> alertSnds;
  float alertVol = 0.7f;
  bool alertTaunt = false;  // the alert shout has been given in this engagement
  engine::Handle<engine::AudioSource> vocalFx;
  engine::Handle<engine::AudioSource> footstepsFx;
  std::vector<engine::AudioClipRef> footSteps;
  float footStepVol = 0.5f;
  float walkStepTime = 1.0f;  // seconds between steps walking
  float runStepTime = 1.0f;   // seconds between steps running
  float stepInterval = 0.0f;  // seconds; ≤ 0 standing
  float stepTime = 0.0f;
  float shootRange = 15.0f;   // metres: nearer than this it stops and shoots
  float attackRange = 30.0f;  // metres: engagement range
  float listenRange = 30.0f;  // metres: shots nearer than this are heard
  float shotDuration = 0.5f;  // seconds of recovery after a shot, at least
  float shootAnimSpeed = 1.0f;
  float attackRangeAmt = 30.0f;  // metres: attackRange, or six times it for 6 s after a hurt
  float sneakRangeMod = 0.4f;    // [0, 1]: a crouching player is noticed this much nearer
  float shootAngle = 3.0f;       // degrees off its facing at which it still fires
  float delayShootTime = 0.35f;  // seconds of wind-up, also added to the recovery
  float randShotDelay = 0.75f;
  float eyeHeight = 0.4f;  // metres above its node
  bool drawDebugGizmos = false;

  // Perception and combat state.
  engine::Handle<engine::Node> target;  // the player's body or leaning body, or an NPC
  bool targetVisible = false;
  float lastVisibleTime = 0.0f;
  engine::Vector3 targetPos{0.0f};  // the aim point of the last sight test
  float targetRadius = 0.0f;
  float attackTime = -16.0f;   // counts as firing until then
  bool attackFinished = true;  // no shot in progress
  bool turning = false;        // a RotateTowards runs
  bool cancelRotate = false;   // asks a running RotateTowards to stop
  bool followed = false;       // read and cleared by the kit's move trigger
  float targetDistance = 0.0f;
  engine::Vector3 targetDirection{0.0f, 0.0f, 1.0f};
  std::vector<engine::RaycastHit> hits;  // of the last sight ray
  bool sightBlocked = false;
  bool playerIsBehind = false;   // the last sight test passed over the player behind it
  float targetEyeHeight = 0.0f;  // metres above the target's node of the aim point
  bool pursueTarget = false;     // the target is the player's leaning body
  engine::Vector3 lastVisibleTargetPosition{0.0f};  // where its shots go
  float timeout = 0.0f;                             // alerted until then
  bool heardPlayer = false;
  bool heardTarget = false;
  bool damaged = false;  // a hit made it take on its attacker
  bool damagedState = false;
  float lastDamageTime = 0.0f;
  engine::LayerMask searchMask = 0;
  engine::RaycastHit attackHit;

  // How it aims and reacts; from the world's difficulty table at each enabling when there is
  // one, else as the template left them.
  NpcDifficulty difficulty;

  // Presentation beyond the footsteps above: steps on a named ground surface ("metal",
  // "wood"; the colliders' surface) instead of footSteps, calls when it reloads and cries
  // when it is hurt.
  struct SurfaceFootSteps {
    std::string surface;
    std::vector<engine::AudioClipRef> clips;
  };
  std::vector<SurfaceFootSteps> surfaceFootSteps;
  std::vector<engine::AudioClipRef> reloadSnds;
  std::vector<engine::AudioClipRef> painSnds;

  // Set-up and commands.
  void SetMyReady(engine::Handle<kit::WaypointGroup> wp, bool walkPatrol, bool stand, bool hunt,
                  bool patrol, float hitP, float dam);
  void CommandNPC() override;
  void GoToPosition(engine::Vector3 position, bool runToPos) override;
  void ChangeFaction(int factionChange);
  void AssignTargetCampanion();
  void AssignTargetEnemy();

  // Movement and animation primitives.
  void InitializeAnim();
  void SetSpeed(float speed);
  void TravelToPoint(engine::Vector3 position);

  // Perception.
  void CanSeeTarget();
  void SearchTarget(engine::Vector3 position);
  engine::Node* PickNextWaypoint(engine::Node* currentWaypoint, int curWaypointNumber);

  // The routines, to start by their names above.
  engine::Routine SpawnNPC();
  engine::Routine Patrol();
  engine::Routine StandWatch();
  engine::Routine AttackTarget();
  engine::Routine Shoot();
  engine::Routine RotateTowards(engine::Vector3 position, float rotationSpeed, float turnTimer,
                                bool attacking);
  engine::Routine PlayFootSteps();
  engine::Routine UpdateModelYaw();

  // What it is doing and the last switches, newest first.
  AIMode mode() const { return mode_; }
  const AIReasonLog& reasonLog() const { return reasonLog_; }
  // The target is the player's body or leaning body.
  bool TargetIsPlayer() const;

  // kit::RegisteredNpc
  int Faction() const override { return factionNum; }
  float EyeHeight() const override { return eyeHeight; }
  bool TakeMoveOrder(engine::Vector3 point, bool speaks) override;

  // kit::NpcBehaviour
  void Ready(const kit::SpawnOrders& orders) override;
  void StartSpawnNPC() override;
  engine::Handle<kit::NPCSpawner> Spawner() const override { return NPCSpawnerComponent; }
  bool Followed() const override { return followed; }
  void SetFollowed(bool newFollowed) override { followed = newFollowed; }
  float PickNextDestDist() const override { return pickNextDestDist; }
  void SetCancelRotate(bool newCancelRotate) override { cancelRotate = newCancelRotate; }
  void StartRotateTowards(engine::Vector3 position, float rotationSpeed, float turnTimer,
                          bool attacking) override;
  bool FollowOnUse() const override { return followOnUse; }
  bool PlayerIsBehind() const override { return playerIsBehind; }
  engine::AudioSource* VocalFx() const override { return vocalFx.Get(); }

 protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;
  void Update() override;

 private:
  // Set-up.
  void AddVoiceAndFootstepSources();
  void FindPlayer();
  void ApplyDifficulty();
  void StartTeamDeathmatch();

  // The mode in force, and why it changed.
  void SwitchMode(AIMode mode, const char* reason);

  // Guards every tick of every routine passes first.
  bool PlayerPresent() const;
  void DropVanishedTarget();
  bool StartTick();

  // Shared steps of the watch and patrol ticks.
  bool LookAround();
  engine::Routine Engage(AIMode back);
  void UpdateEngagementRange();
  void IgnorePlayerCollisions();
  bool SomethingToFight() const;
  void QueryNearestTarget();
  void Stop();
  void FollowThePlayer(bool initializeAnim);
  bool SeekTheOtherSide();
  engine::WaitSeconds TickWait() const;
  bool ShotWindowOpen() const;

  // Perception helpers.
  void AimAtPlayerBody();
  void AimAtLeaningBody();
  void ListenForPlayer(float distanceToPlayer);
  void WatchForLean(float distanceToPlayer);
  void LookAlongSightRay();
  engine::Vector3 EyePoint() const;
  engine::Vector3 PlayerPoint() const;
  engine::Vector3 AimPoint() const;
  float PlayerAimHeight() const;
  engine::Node* LeaningBody() const;
  bool IsHostileToPlayer() const;
  void OnHit(const kit::DamageInfo& damage, float hitPointsBefore);

  // Combat helpers.
  void Taunt();
  void ShoutAlert();
  float AimAngle() const;
  void LoosenAim();
  bool KeepFiring() const;
  void Speak(const engine::AudioClipRef& clip, float volume);
  void SpeakEither(const engine::AudioClipRef& first, const engine::AudioClipRef& second);

  // Presentation.
  void SetAnimState(int value);
  void SetCrouch(bool crouch);
  bool LowCoverAhead() const;
  void WatchReload();
  engine::AudioClipRef FootstepFor(const std::string& surface) const;

  AIMode mode_ = AIMode::Idle;
  AIReasonLog reasonLog_;
  bool startedUp_ = false;
  double teamMatchStart_ = -1.0;  // scaled seconds: when it started in a team deathmatch
  bool wasVisible_ = false;       // the target was visible at the last look
  float spottedTime_ = -1e9f;     // when the target came into view
  engine::Vector3 lastTargetPosition_{0.0f};
  float lastTargetSampleTime_ = 0.0f;
  float targetSpeed_ = 0.0f;  // metres per second, between looks
  bool wasReloading_ = false;
  bool navMeshWarned_ = false;
};

}  // namespace game
