#include "kit/damage/LocationDamage.h"

#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/math/MathUtil.h"

namespace kit {

void LocationDamage::Awake() {
  FindCharacter();
}

// Looked up again when a hit comes, in case the body was put on after the parts.
void LocationDamage::FindCharacter() {
  if (!character) {
    character = node().GetComponentInParent<CharacterDamage>();
  }
}

void LocationDamage::ApplyDamage(const DamageInfo& damage) {
  FindCharacter();
  if (!character) {
    return;
  }
  if (!damage.fromPlayer) {
    character->ApplyDamage(damage);
    return;
  }

  // The body takes the part's share first; a kill raises the body's death from inside.
  const bool wasAlive = !character->IsDead();
  DamageInfo partDamage = damage;
  partDamage.amount *= damageMultiplier;
  character->ApplyDamage(partDamage);

  if (!IsHeadShotKill(partDamage, wasAlive)) {
    return;
  }
  PlayHeadShotSound();
  headShotCounted_ = true;
  onHeadShot.Invoke(*this, partDamage);
}

// A head part, not counted before, whose hit killed the NPC from close by and not by a blast.
// The hit must be the one that killed: a corpse hit in the head is no head shot.
bool LocationDamage::IsHeadShotKill(const DamageInfo& damage, bool wasAlive) const {
  return headShotSound != nullptr && !headShotCounted_ && wasAlive && character &&
         character->hitPoints <= 0.0f &&
         engine::Distance(node().transform().position(), damage.attackerPosition) <
             kHeadShotRange &&
         !damage.isExplosion;
}

bool LocationDamage::TakesDamage(const DamageInfo& damage) const {
  const CharacterDamage* body =
      character ? character.Get() : node().GetComponentInParent<CharacterDamage>();
  return body != nullptr && body->TakesDamage(damage);
}

Damageable& LocationDamage::BlastTarget() {
  FindCharacter();
  if (CharacterDamage* body = character.Get()) {
    return *body;
  }
  return *this;
}

void LocationDamage::PlayHeadShotSound() {
  if (!audioSource_) {
    const engine::World::BuildScope scope(world());
    audioSource_ = &node().AddComponent<engine::AudioSource>();
    audioSource_->spatialBlend = 1.0f;
  }
  audioSource_->PlayOneShot(headShotSound, headShotVolume);
}

}  // namespace kit
