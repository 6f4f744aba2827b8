#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/EventList.h"
#include "engine/core/Handle.h"
#include "kit/damage/CharacterDamage.h"
#include "kit/damage/DamageInfo.h"

namespace kit {

// A hit zone on one bone of an NPC (its collider sits on kNpcLayer). The player's hits are
// multiplied by the part's multiplier and passed to the NPC's CharacterDamage; other hits
// (NPC shots) pass through unchanged. A part with a head-shot sound is a head. Blasts go to
// the CharacterDamage itself (BlastTarget), once, whichever parts they reach.
class LocationDamage : public engine::Component, public Damageable {
 public:
  // Only a kill from nearer than this (metres, part to attacker) counts as a head shot.
  static constexpr float kHeadShotRange = 15.0f;

  float damageMultiplier = 1.0f;
  engine::AudioClipRef headShotSound;  // set on head parts only
  float headShotVolume = 1.0f;         // [0, 1]
  // The body this part belongs to: the nearest one above the part when unset.
  engine::Handle<CharacterDamage> character;

  // A head shot by the player killed the NPC, raised after the body's onDeath for the same
  // hit and at most once per part.
  engine::EventList<LocationDamage&, const DamageInfo&> onHeadShot;

  void ApplyDamage(const DamageInfo& damage) override;
  Damageable& BlastTarget() override;
  bool TakesDamage(const DamageInfo& damage) const override;  // as its body does
  bool headShotCounted() const { return headShotCounted_; }

 protected:
  void Awake() override;

 private:
  void FindCharacter();
  bool IsHeadShotKill(const DamageInfo& damage, bool wasAlive) const;
  void PlayHeadShotSound();

  engine::Handle<engine::AudioSource> audioSource_;  // on this part, for the head-shot sound
  bool headShotCounted_ = false;
};

}  // namespace kit
