#include "game/npc/PlayerBot.h"

#include <algorithm>
#include <cmath>

#include "engine/math/MathUtil.h"
#include "engine/math/Rotation.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/Button.h"
#include "kit/Layers.h"
#include "kit/camera/MouseLook.h"
#include "kit/input/InputControl.h"
#include "kit/npc/NPCRegistry.h"
#include "kit/player/FPSPlayer.h"
#include "kit/player/FPSWalker.h"
#include "kit/weapons/PlayerWeapons.h"
#include "kit/weapons/WeaponBehavior.h"

namespace game {
namespace {

using engine::Vector3;

constexpr float kRadToDeg = 57.2957795f;
constexpr float kFieldOfView = 110.0f;         // degrees across that a glance takes in
constexpr float kHearingDistance = 5.0f;       // metres: nearer enemies are noticed unseen
constexpr float kChestBelowEyes = 0.25f;       // metres: where it aims on a body
constexpr float kCornerReached = 0.6f;         // metres
constexpr double kMemorySeconds = 8.0;         // it hunts where it last saw or was shot from
constexpr double kCoverSeconds = 3.0;          // it stays down in cover this long
constexpr double kWanderSeconds = 10.0;        // a new wander goal at least this often
constexpr double kStuckSeconds = 2.0;          // it must have moved half a metre by then
constexpr double kStrafeSeconds = 1.2;         // it changes strafing direction this often
constexpr float kWanderRadius = 20.0f;         // metres
constexpr float kAimDownSightsBeyond = 12.0f;  // metres
constexpr float kGrenadeNearest = 8.0f;        // metres
constexpr float kGrenadeFarthest = 22.0f;
constexpr float kGravity = 9.81f;

float YawTo(Vector3 offset) {
  return std::atan2(offset.x, offset.z) * kRadToDeg;
}

float PitchTo(Vector3 offset) {
  return std::atan2(offset.y, std::hypot(offset.x, offset.z)) * kRadToDeg;
}

}  // namespace

void PlayerBot::Attach(engine::Node& playerNode) {
  input = playerNode.GetComponent<kit::InputControl>();
  player = playerNode.GetComponent<kit::FPSPlayer>();
  walker = playerNode.GetComponent<kit::FPSWalker>();
  if (kit::FPSPlayer* body = player.Get()) {
    look = body->mouseLook;
    weapons = body->playerWeapons;
    eye = body->cameraObj;
    body->onDamaged.AddListener(*this, [this](const kit::DamageInfo& hit) {
      lastHitTime_ = world().clock().time();
      lastSeen_ = hit.attackerPosition;
    });
  }
}

void PlayerBot::OnEnable() {
  // After the frame is drawn, where the touch controls leave theirs: the next frame's input
  // step reads these instead.
  handOver_ = world().AddPhaseHook(engine::FramePhase::Audio, [this] { HandOver(); });
}

void PlayerBot::OnDisable() {
  world().RemovePhaseHook(handOver_);
  handOver_ = 0;
  controls_ = Controls{};
  HandOver();
}

void PlayerBot::Update() {
  controls_ = Controls{};
  // Menus move at time scale 0 too; a look for their buttons, which walks the scene, a few
  // times a second is quick enough.
  if (const double now = world().clock().unscaledTime(); now >= nextButtonCheck_) {
    nextButtonCheck_ = now + kButtonCheckInterval;
    PressButtonNamed(kNextButton, lastNext_, 2.0);
    PressShownButton(kRetryButton, retryShownAt_);
    PressShownButton(kPlayAgainButton, playAgainShownAt_);
  }
  const float deltaSeconds = static_cast<float>(world().clock().deltaTime());
  if (deltaSeconds <= 0.0f || !input || !player || !look || !eye || player->IsDead()) {
    return;
  }
  LookForEnemies();
  Decide();
  if (state_ == State::Fight) {
    Fight(deltaSeconds);
  } else {
    WalkPath(deltaSeconds);
  }
  Supplies();
  Stance();
}

// Down once in cover, up again for everything else; the crouch button toggles.
void PlayerBot::Stance() {
  const double now = world().clock().time();
  if (!walker || now < lastCrouchPress_ + 0.5) {
    return;
  }
  const bool wantDown = state_ == State::Cover && nextCorner_ >= path_.size();
  if (wantDown != walker->crouched) {
    controls_.crouch = true;
    lastCrouchPress_ = now;
  }
}

// What it sees: the enemy it fights while it stays in sight, and a fresh glance round every
// lookInterval for the nearest one in view.
void PlayerBot::LookForEnemies() {
  const double now = world().clock().time();
  if (engine::Node* current = target_.Live(); current != nullptr && !InSight(*current, aimPoint_)) {
    target_ = nullptr;
  }
  if (now < nextLook_) {
    return;
  }
  nextLook_ = now + lookInterval;
  float distance = 0.0f;
  if (engine::Node* seen = VisibleEnemy(distance)) {
    target_ = seen;
    InSight(*seen, aimPoint_);
  }
  if (target_) {
    lastSeen_ = target_->transform().position();
    lastSeenTime_ = now;
  }
}

engine::Node* PlayerBot::VisibleEnemy(float& nearest) const {
  if (!registry_.Live()) {
    registry_ = kit::NPCRegistry::Find(world());
  }
  const kit::NPCRegistry* registry = registry_.Live();
  if (registry == nullptr) {
    return nullptr;
  }
  const Vector3 from = eye->transform().position();
  const Vector3 forward = eye->transform().forward();
  engine::Node* best = nullptr;
  nearest = sightRange;
  for (const auto& entry : registry->Npcs) {
    const kit::RegisteredNpc* npc = kit::NPCRegistry::LiveNpc(entry.Get());
    if (npc == nullptr || npc->Faction() == kit::kPlayerSide) {
      continue;
    }
    engine::Node& body = entry->node();
    const Vector3 offset = body.transform().position() - from;
    const float distance = glm::length(offset);
    const bool inView = engine::Angle(forward, offset) < kFieldOfView * 0.5f;
    Vector3 point;
    if (distance < nearest && (inView || distance < kHearingDistance) && InSight(body, point)) {
      nearest = distance;
      best = &body;
    }
  }
  return best;
}

// A clear line from the eyes to the enemy's chest, nothing but the enemy on it.
bool PlayerBot::InSight(const engine::Node& npc, Vector3& point) const {
  const auto* registered = [&]() -> const kit::RegisteredNpc* {
    for (const auto& component : npc.components()) {
      if (const auto* found = kit::NPCRegistry::LiveNpc(component.get())) {
        return found;
      }
    }
    return nullptr;
  }();
  if (registered == nullptr) {
    return false;
  }
  point =
      npc.transform().position() + engine::kVectorUp * (registered->EyeHeight() - kChestBelowEyes);
  const Vector3 from = eye->transform().position();
  const Vector3 to = point - from;
  if (glm::length(to) > sightRange) {
    return false;
  }
  engine::RaycastHit hit;
  if (!engine::PhysicsWorld::Of(world()).Raycast(from, to, hit, glm::length(to),
                                                 kit::kPlayerBulletMask)) {
    return true;
  }
  const engine::Node* met = hit.node.Get();
  return met != nullptr && (met == &npc || met->IsChildOf(npc));
}

void PlayerBot::Decide() {
  const double now = world().clock().time();
  const Vector3 feet = walker ? walker->node().transform().position() : eye->transform().position();
  const float health = player->hitPoints / std::max(1.0f, player->maximumHitPoints);

  // Hurt and under fire: off to cover, shooting on the way when it can.
  if (state_ == State::Cover) {
    if (now < coverUntil_) {
      return;
    }
    state_ = State::Hunt;
  }
  if (target_ && health < coverHealth && now - lastHitTime_ < 1.5) {
    Vector3 cover;
    if (FindCover(target_->transform().position(), cover)) {
      state_ = State::Cover;
      PlanPathTo(cover);
      coverUntil_ = now + kCoverSeconds + engine::Distance(feet, cover) / 3.0;
      return;
    }
  }
  if (target_) {
    state_ = State::Fight;
    return;
  }
  // After what it saw, or what shot it.
  if (now - std::max(lastSeenTime_, lastHitTime_) < kMemorySeconds) {
    if (state_ != State::Hunt || nextCorner_ >= path_.size()) {
      state_ = State::Hunt;
      PlanPathTo(lastSeen_);
    }
    return;
  }
  // Else roam the map.
  if (state_ != State::Wander || now >= nextWander_ || nextCorner_ >= path_.size()) {
    state_ = State::Wander;
    nextWander_ = now + kWanderSeconds;
    const float angle = world().random().Range(0.0f, 6.2831853f);
    const float radius = world().random().Range(kWanderRadius * 0.4f, kWanderRadius);
    const Vector3 around = feet + Vector3(std::cos(angle), 0.0f, std::sin(angle)) * radius;
    if (const auto onMesh =
            engine::NavMesh::Of(world()).SamplePosition(around, 4.0f, engine::kAllAreas)) {
      PlanPathTo(onMesh->position);
    }
  }
}

// Face the enemy, fire when the sights are on it, strafe, and keep some distance.
void PlayerBot::Fight(float deltaSeconds) {
  const double now = world().clock().time();
  const Vector3 from = eye->transform().position();
  const float distance = engine::Distance(from, aimPoint_);
  TurnToward(aimPoint_, deltaSeconds);
  const float error = engine::Angle(eye->transform().forward(), aimPoint_ - from);
  const float tolerance = std::max(0.8f, std::atan(0.3f / std::max(distance, 0.1f)) * kRadToDeg);
  const kit::WeaponBehavior* weapon = weapons ? weapons->CurrentWeapon() : nullptr;
  const bool automatic = weapon == nullptr || weapon->config.automatic;
  controls_.fire = error < tolerance && (automatic || !fireWasHeld_);
  controls_.aim = distance > kAimDownSightsBeyond;

  if (now >= nextStrafeFlip_) {
    strafe_ = -strafe_;
    nextStrafeFlip_ = now + kStrafeSeconds;
  }
  controls_.move = {strafe_, distance < keepDistance ? -0.7f : 0.0f};
}

// Along the planned path, looking where it goes unless an enemy is in sight.
void PlayerBot::WalkPath(float deltaSeconds) {
  const double now = world().clock().time();
  const Vector3 feet = walker ? walker->node().transform().position() : eye->transform().position();
  while (nextCorner_ < path_.size()) {
    Vector3 toCorner = path_[nextCorner_] - feet;
    toCorner.y = 0.0f;
    if (glm::length(toCorner) > kCornerReached) {
      break;
    }
    ++nextCorner_;
  }
  if (target_) {
    TurnToward(aimPoint_, deltaSeconds);
    const Vector3 from = eye->transform().position();
    controls_.fire = engine::Angle(eye->transform().forward(), aimPoint_ - from) < 1.5f;
  }
  if (nextCorner_ >= path_.size()) {
    return;
  }
  const Vector3 corner = path_[nextCorner_];
  if (!target_) {
    const bool threatened = now - lastHitTime_ < 1.0;
    TurnToward(threatened ? lastSeen_ + engine::kVectorUp * 1.3f
                          : Vector3(corner.x, eye->transform().position().y, corner.z),
               deltaSeconds);
  }
  // The stick is relative to where the look faces.
  Vector3 toCorner = corner - feet;
  toCorner.y = 0.0f;
  const Vector3 local = engine::Rotate(engine::AngleAxis(-look->Yaw(), engine::kVectorUp),
                                       engine::Normalized(toCorner));
  controls_.move = {local.x, local.z};
  controls_.sprint = !target_ && state_ == State::Hunt;

  // A body that does not get on is stuck against something: walk off somewhere else.
  if (now >= stuckCheckAt_) {
    if (engine::Distance(feet, stuckCheckFrom_) < 0.5f) {
      nextWander_ = now;
      path_.clear();
    }
    stuckCheckFrom_ = feet;
    stuckCheckAt_ = now + kStuckSeconds;
  }
}

void PlayerBot::PlanPathTo(Vector3 goal) {
  const Vector3 feet = walker ? walker->node().transform().position() : eye->transform().position();
  path_.clear();
  nextCorner_ = 1;
  if (!engine::NavMesh::Of(world()).CalculatePath(feet, goal, path_)) {
    path_.clear();
  }
  stuckCheckFrom_ = feet;
  stuckCheckAt_ = world().clock().time() + kStuckSeconds;
}

// The nearest point of the mesh a few metres away from which scenery hides it from the threat.
bool PlayerBot::FindCover(Vector3 threat, Vector3& cover) const {
  const Vector3 feet = walker->node().transform().position();
  const engine::NavMesh& mesh = engine::NavMesh::Of(world());
  const engine::PhysicsWorld& physics = engine::PhysicsWorld::Of(world());
  float nearest = 1e9f;
  for (const float radius : {3.0f, 6.0f, 9.0f}) {
    for (int step = 0; step < 12; ++step) {
      const float angle = 6.2831853f * static_cast<float>(step) / 12.0f;
      const auto onMesh = mesh.SamplePosition(
          feet + Vector3(std::cos(angle), 0.0f, std::sin(angle)) * radius, 1.5f, engine::kAllAreas);
      if (!onMesh) {
        continue;
      }
      engine::RaycastHit hit;
      const Vector3 chest = onMesh->position + engine::kVectorUp * 1.1f;
      const bool hidden = physics.Linecast(chest, threat + engine::kVectorUp * 1.3f, hit,
                                           engine::LayerBit(kit::kDefaultLayer));
      const float distance = engine::Distance(feet, onMesh->position);
      if (hidden && distance < nearest) {
        nearest = distance;
        cover = onMesh->position;
      }
    }
    if (nearest < 1e9f) {
      return true;
    }
  }
  return false;
}

// Turns the look toward a point at no more than turnRate, as a drag of the look area would.
void PlayerBot::TurnToward(Vector3 point, float deltaSeconds, float pitchOffset) {
  const Vector3 offset = point - eye->transform().position();
  const float most = turnRate * deltaSeconds;
  const float yaw = engine::Clamp(engine::DeltaAngle(look->Yaw(), YawTo(offset)), -most, most);
  const float pitch = engine::Clamp(PitchTo(offset) + pitchOffset - look->Pitch(), -most, most);
  const float degreesPerPixel =
      kit::InputControl::kTouchDegreesPerPixel * std::max(look->sensitivity, 0.01f);
  controls_.lookPixels = {yaw / degreesPerPixel, pitch / degreesPerPixel};
}

// Magazines, grenades and the medical kit.
void PlayerBot::Supplies() {
  const kit::WeaponBehavior* weapon = weapons ? weapons->CurrentWeapon() : nullptr;
  if (weapon != nullptr && !weapon->reloading && !weapon->IsThrown() && weapon->ammo > 0) {
    const bool empty = weapon->bulletsLeft == 0;
    const bool low = !target_ && weapon->bulletsLeft < weapon->config.magazine / 3;
    controls_.reload = empty || low;
  }
  const float health = player->hitPoints / std::max(1.0f, player->maximumHitPoints);
  if (health < lowHealth) {
    PressButtonNamed(kMedicalKitButton, lastMedicalKit_, 3.0);
  }

  // A grenade at an enemy in the open at middle range, lobbed on the arc that reaches it.
  const double now = world().clock().time();
  const kit::WeaponBehavior* grenade = weapons ? weapons->GrenadeWeapon() : nullptr;
  if (target_ && grenade != nullptr && grenade->bulletsLeft > 0 &&
      now - lastGrenade_ > grenadeEvery) {
    const float distance = engine::Distance(eye->transform().position(), aimPoint_);
    if (distance > kGrenadeNearest && distance < kGrenadeFarthest) {
      const float speed = std::max(1.0f, grenade->config.throwSpeed);
      const float lob =
          0.5f * std::asin(std::min(1.0f, kGravity * distance / (speed * speed))) * kRadToDeg;
      TurnToward(aimPoint_, static_cast<float>(world().clock().deltaTime()), lob);
      controls_.grenade = true;
      lastGrenade_ = now;
    }
  }
}

void PlayerBot::PressButtonNamed(const char* name, double& lastPressed, double notSooner) {
  const double now = world().clock().unscaledTime();
  if (now < lastPressed + notSooner) {
    return;
  }
  engine::Node* node = world().FindNode(name);
  engine::Button* button = node != nullptr ? node->GetComponent<engine::Button>() : nullptr;
  if (button == nullptr || !button->IsActiveAndEnabled() || !button->IsInteractable()) {
    return;
  }
  lastPressed = now;
  button->onClick.Invoke();
}

// Once it has been up for kReadResults unscaled seconds.
void PlayerBot::PressShownButton(const char* name, std::optional<double>& shownAt) {
  engine::Node* node = world().FindNode(name);
  engine::Button* button = node != nullptr ? node->GetComponent<engine::Button>() : nullptr;
  if (button == nullptr || !button->IsActiveAndEnabled() || !button->IsInteractable()) {
    shownAt.reset();
    return;
  }
  const double now = world().clock().unscaledTime();
  if (!shownAt) {
    shownAt = now;
  }
  if (now >= *shownAt + kReadResults) {
    shownAt.reset();
    button->onClick.Invoke();
  }
}

void PlayerBot::HandOver() {
  kit::InputControl* control = input.Get();
  if (control == nullptr) {
    return;
  }
  kit::VirtualControls& touch = control->virtualControls;
  touch.move = controls_.move;
  touch.lookPixels = controls_.lookPixels;
  touch.fireHeld = controls_.fire;
  touch.aimHeld = controls_.aim;
  touch.sprintHeld = controls_.sprint;
  touch.grenadeHeld = controls_.grenade;
  touch.reloadPressed = touch.reloadPressed || controls_.reload;
  touch.crouchPressed = touch.crouchPressed || controls_.crouch;
  fireWasHeld_ = controls_.fire;
}

Autoplay& Autoplay::Install(engine::World& world) {
  if (auto* existing = world.FindComponent<Autoplay>(true)) {
    return *existing;
  }
  engine::World::BuildScope scope(world);
  engine::Node& node = world.CreateNode("Autoplay");
  world.KeepAcrossLoads(node);
  return node.AddComponent<Autoplay>();
}

// The scene's player is looked for (a walk over every component) only while the bot has none:
// once per scene that has a player.
void Autoplay::LateUpdate() {
  if (bot_.Live() != nullptr) {
    return;
  }
  kit::FPSPlayer* body = world().FindComponent<kit::FPSPlayer>();
  if (body == nullptr) {
    return;
  }
  if (auto* existing = body->GetComponent<PlayerBot>()) {
    bot_ = existing;
    return;
  }
  engine::World::BuildScope scope(world());
  PlayerBot& bot = body->node().AddComponent<PlayerBot>();
  bot.Attach(body->node());
  bot_ = bot;
}

}  // namespace game
