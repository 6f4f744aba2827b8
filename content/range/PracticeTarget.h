#pragma once

#include <memory>
#include <vector>

#include "content/models/SoldierModel.h"
#include "engine/core/Component.h"
#include "engine/core/EventList.h"
#include "engine/core/Handle.h"
#include "engine/core/Node.h"
#include "engine/math/Vector.h"
#include "kit/UpdateOrder.h"
#include "kit/damage/CharacterDamage.h"
#include "kit/damage/DamageInfo.h"

namespace engine {
struct Material;
}

namespace content {

class RangeScore;

// A soldier-shaped practice target standing on the node this component sits on (its post).
// The body is a soldier model with the kit's hit zones and CharacterDamage, so bullets and
// blasts reach it exactly as they reach an NPC. A hit flashes the body (gold for the head,
// white for the rest); a kill drops it (a grenade throws it), and respawnDelay seconds later a
// fresh body at full health rises in its place. Each hit and kill goes to `score`.
class PracticeTarget : public engine::Component {
 public:
  int UpdateOrder() const override { return kit::kUpdateGameRules; }

  static constexpr float kFlashSeconds = 0.12f;
  static constexpr float kRiseSeconds = 0.35f;  // a new body rises out of the ground
  static constexpr float kBodyHeight = 1.9f;    // metres it rises, head to feet

  float hitPoints = 100.0f;   // each body's full health
  float respawnDelay = 3.0f;  // seconds from a kill to the next body
  SoldierLook look = TargetLook();
  engine::Handle<RangeScore> score;

  // A player's hit landed: the hit and whether it struck the head. Raised once per blast.
  engine::EventList<const kit::DamageInfo&, bool> onHit;
  // The body fell.
  engine::EventList<PracticeTarget&> onKilled;

  // The orange-and-white look of the range's dummies.
  static SoldierLook TargetLook();

  bool IsDown() const;
  // The standing (or fallen) body and its parts; empty between a respawn's destroy and build.
  kit::CharacterDamage* body() const { return damage_.Get(); }
  engine::Node* head() const { return head_.Get(); }
  int bodiesBuilt() const { return bodiesBuilt_; }

 protected:
  void Awake() override;
  void Update() override;

 private:
  void BuildBody();
  void OnBodyHit(const kit::DamageInfo& damage);
  void OnBodyKilled(const kit::DamageInfo& damage);
  bool IsHeadHit(const kit::DamageInfo& damage) const;
  bool IsRepeatOfBlast(const kit::DamageInfo& damage);
  void Respawn();
  void Flash(engine::Vector3 colour);
  void Launch(const kit::DamageInfo& blast);
  void AnimateBody(float deltaSeconds);

  engine::Handle<engine::Node> bodyNode_;
  engine::Handle<kit::CharacterDamage> damage_;
  engine::Handle<engine::Node> head_;
  // This target's own copies of its body's materials, so a flash is its alone.
  std::vector<std::shared_ptr<engine::Material>> materials_;
  engine::Vector3 flashColour_{0.0f};
  float flashLeft_ = 0.0f;  // seconds
  float riseLeft_ = 0.0f;   // seconds
  uint64_t lastBlastFrame_ = 0;
  bool blastCounted_ = false;
  // A body thrown by a blast: metres per second and degrees per second, in the post's space.
  engine::Vector3 flyVelocity_{0.0f};
  engine::Vector3 spinRate_{0.0f};
  bool flying_ = false;
  int bodiesBuilt_ = 0;
};

}  // namespace content
