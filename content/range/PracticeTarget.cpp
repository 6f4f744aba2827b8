#include "content/range/PracticeTarget.h"

#include <algorithm>
#include <limits>

#include "content/range/RangeScore.h"
#include "content/sounds/SoundLibrary.h"
#include "engine/core/World.h"
#include "engine/math/MathUtil.h"
#include "engine/math/Rotation.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "kit/Layers.h"
#include "kit/damage/HitZones.h"

namespace content {
namespace {

const engine::Vector3 kBodyFlash{0.9f, 0.9f, 0.85f};
const engine::Vector3 kHeadFlash{1.4f, 0.95f, 0.1f};
constexpr float kGravity = 9.81f;        // metres per second squared
constexpr float kBlastThrowUp = 5.5f;    // metres per second
constexpr float kBlastThrowAway = 4.0f;  // metres per second
constexpr float kBlastSpin = 260.0f;     // degrees per second about the fall's axis
// A ray retraced through the hit point this far either side finds the zone the bullet met.
constexpr float kRetraceMetres = 0.05f;

}  // namespace

SoldierLook PracticeTarget::TargetLook() {
  SoldierLook look;
  look.uniform = {0.92f, 0.48f, 0.12f};
  look.vest = {0.95f, 0.95f, 0.92f};
  look.helmet = {0.95f, 0.95f, 0.92f};
  look.skin = {0.85f, 0.7f, 0.55f};
  return look;
}

bool PracticeTarget::IsDown() const {
  return !damage_ || damage_->IsDead();
}

void PracticeTarget::Awake() {
  BuildBody();
}

void PracticeTarget::BuildBody() {
  engine::World& scene = world();
  engine::Node& soldier = BuildSoldier(scene, look, &node());
  ++bodiesBuilt_;
  bodyNode_ = &soldier;
  std::vector<kit::LocationDamage*> parts =
      kit::AddHitZones(soldier, kit::HumanoidHitZones(), Sound("headshot_sting"));
  for (kit::LocationDamage* part : parts) {
    if (part->headShotSound != nullptr) {
      head_ = &part->node();
    }
  }

  // The hit points go in before the body wakes: that is its full health.
  {
    engine::World::BuildScope scope(scene);
    auto& damage = soldier.AddComponent<kit::CharacterDamage>();
    damage.hitPoints = hitPoints;
    damage.removeBody = false;
    damage_ = &damage;
  }
  damage_->onHit.AddListener(*this, [this](const kit::DamageInfo& hit, float) { OnBodyHit(hit); });
  damage_->onDeath.AddListener(
      *this, [this](kit::CharacterDamage&, const kit::DamageInfo& hit) { OnBodyKilled(hit); });

  // Materials of its own, so its flash lights only this target.
  materials_.clear();
  for (engine::MeshRenderer* renderer :
       soldier.GetComponentsInChildren<engine::MeshRenderer>(true)) {
    if (renderer->material) {
      renderer->material = std::make_shared<engine::Material>(*renderer->material);
      materials_.push_back(renderer->material);
    }
  }

  flashLeft_ = 0.0f;
  flying_ = false;
  riseLeft_ = bodiesBuilt_ > 1 ? kRiseSeconds : 0.0f;
  soldier.transform().SetLocalPosition({0.0f, riseLeft_ > 0.0f ? -kBodyHeight : 0.0f, 0.0f});
}

void PracticeTarget::OnBodyHit(const kit::DamageInfo& damage) {
  if (!damage.fromPlayer || IsRepeatOfBlast(damage)) {
    return;
  }
  const bool head = IsHeadHit(damage);
  Flash(head ? kHeadFlash : kBodyFlash);
  if (score) {
    score->CountHit(head);
  }
  onHit.Invoke(damage, head);
}

void PracticeTarget::OnBodyKilled(const kit::DamageInfo& damage) {
  // The killing hit is a hit too.
  OnBodyHit(damage);
  if (damage.fromPlayer && score) {
    score->CountKill();
  }
  if (damage.isExplosion) {
    Launch(damage);
  }
  onKilled.Invoke(*this);
  Schedule("Respawn", respawnDelay, [this] { Respawn(); });
}

// The zone the bullet met, found again by retracing its last few centimetres: the colliders
// are still where the bullet found them, since the body only changes layer after the hit.
bool PracticeTarget::IsHeadHit(const kit::DamageInfo& damage) const {
  if (damage.isExplosion || !head_ || glm::length(damage.direction) < 0.5f) {
    return false;
  }
  engine::RaycastHit hit;
  const engine::Vector3 from = damage.hitPoint - damage.direction * kRetraceMetres;
  if (!engine::PhysicsWorld::Of(world()).Raycast(from, damage.direction, hit, 2.0f * kRetraceMetres,
                                                 engine::LayerBit(kit::kNpcLayer))) {
    return false;
  }
  return hit.node.Get() == head_.Get();
}

// A blast reaches every zone of the body in the same frame; it is one hit.
bool PracticeTarget::IsRepeatOfBlast(const kit::DamageInfo& damage) {
  if (!damage.isExplosion) {
    return false;
  }
  const uint64_t frame = world().clock().frameCount();
  const bool repeat = blastCounted_ && frame == lastBlastFrame_;
  lastBlastFrame_ = frame;
  blastCounted_ = true;
  return repeat;
}

void PracticeTarget::Respawn() {
  if (bodyNode_) {
    world().Destroy(*bodyNode_);
  }
  BuildBody();
}

void PracticeTarget::Flash(engine::Vector3 colour) {
  flashColour_ = colour;
  flashLeft_ = kFlashSeconds;
  // Lit at once: a hit dealt late in the frame still shows in this frame's picture.
  for (const std::shared_ptr<engine::Material>& material : materials_) {
    material->emissive = colour;
  }
}

// Up and away from the blast, turning over as it goes.
void PracticeTarget::Launch(const kit::DamageInfo& blast) {
  if (!bodyNode_) {
    return;
  }
  engine::Vector3 away =
      bodyNode_->transform().position() - blast.attackerPosition;  // the blast centre
  away.y = 0.0f;
  away = glm::length(away) > 1e-3f ? engine::Normalized(away) : engine::kVectorForward;
  const engine::Vector3 localAway = node().transform().InverseTransformDirection(away);
  flyVelocity_ = localAway * kBlastThrowAway + engine::Vector3(0.0f, kBlastThrowUp, 0.0f);
  // Tip over about the horizontal axis across the throw.
  spinRate_ = engine::Vector3(localAway.z, 0.0f, -localAway.x) * kBlastSpin;
  flying_ = true;
}

void PracticeTarget::Update() {
  const float deltaSeconds = static_cast<float>(world().clock().deltaTime());
  flashLeft_ = std::max(0.0f, flashLeft_ - deltaSeconds);
  for (const std::shared_ptr<engine::Material>& material : materials_) {
    material->emissive = flashColour_ * (flashLeft_ / kFlashSeconds);
  }
  AnimateBody(deltaSeconds);
}

void PracticeTarget::AnimateBody(float deltaSeconds) {
  if (!bodyNode_) {
    return;
  }
  engine::Transform& body = bodyNode_->transform();
  if (riseLeft_ > 0.0f) {
    riseLeft_ = std::max(0.0f, riseLeft_ - deltaSeconds);
    // Eased out: quick off the ground, settling at the top.
    const float t = 1.0f - riseLeft_ / kRiseSeconds;
    const float eased = 1.0f - (1.0f - t) * (1.0f - t);
    body.SetLocalPosition({0.0f, -kBodyHeight * (1.0f - eased), 0.0f});
  }
  if (flying_) {
    flyVelocity_.y -= kGravity * deltaSeconds;
    engine::Vector3 position = body.localPosition() + flyVelocity_ * deltaSeconds;
    body.SetLocalEulerAngles(body.localEulerAngles() + spinRate_ * deltaSeconds);
    if (position.y <= 0.0f && flyVelocity_.y < 0.0f) {
      position.y = 0.0f;
      flying_ = false;
    }
    body.SetLocalPosition(position);
  }
}

}  // namespace content
