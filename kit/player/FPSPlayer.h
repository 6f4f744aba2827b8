#pragma once

#include "engine/core/Component.h"
#include "engine/core/EventList.h"
#include "engine/core/Handle.h"
#include "engine/core/Node.h"
#include "engine/core/Prefab.h"
#include "kit/UpdateOrder.h"
#include "kit/damage/DamageInfo.h"

namespace kit {

class FadeOverlay;
class FPSWalker;
class InputControl;
class MouseLook;
class PlayerWeapons;

// The player's body and controller: hit points, invulnerability, damage and death, the fade
// overlay, aiming, and the auto-fire hook. It sits on the player's node, which it tags
// "Player" and puts on the player's layer, beside the movement body and the input state.
//
// What the game must hear is raised here: onDamaged after a hit has been taken, onDied when
// the hit points reach zero, and onDeathFadeEnded when the death's fade to black is complete.
class FPSPlayer : public engine::Component, public Damageable {
 public:
  int UpdateOrder() const override { return kit::kUpdatePlayer; }

  static constexpr float kAutoFireRange = 1000.0f;  // metres

  float hitPoints = 100.0f;  // hit points
  float maximumHitPoints = 100.0f;
  bool invulnerable = false;  // hits are ignored while set

  engine::Handle<InputControl> input;
  engine::Handle<FPSWalker> walker;
  engine::Handle<MouseLook> mouseLook;     // the look component
  engine::Handle<engine::Node> weaponObj;  // the weapon holder
  engine::Handle<PlayerWeapons> playerWeapons;
  engine::Handle<engine::Node> cameraObj;   // the main camera's node: the aim's origin
  engine::Handle<FadeOverlay> fadeOverlay;  // the live overlay the death fades on
  engine::Prefab fadeObject;                // template of fade overlays, copied for respawns

  // Seconds of the fade to black after a death; 0 for none (career missions freeze instead).
  float deathFadeTime = 0.0f;
  // Seconds the overlay stays black after that fade before it is hidden.
  float deathOverlayHoldTime = 1.0f;

  // The camera controller's parent test: whether the player stands free of a template root.
  bool removePrefabRoot = true;
  bool zoomed = false;           // aiming this frame
  bool autoFireHolding = false;  // the auto-fire hook held the trigger this frame

  engine::EventList<const DamageInfo&> onDamaged;
  engine::EventList<> onDied;
  engine::EventList<> onDeathFadeEnded;

  // Damageable: takes the hit unless invulnerable or already dead. A respawn is the hit
  // points set above zero again; the body then moves and shoots again on its next frame.
  void ApplyDamage(const DamageInfo& damage) override;
  // The same for a caller that knows only the amount and where it came from.
  void ApplyDamage(float amount, engine::Vector3 attackerPosition,
                   engine::Node* attacker = nullptr);
  bool TakesDamage(const DamageInfo& damage) const override {
    return !invulnerable && !IsDead() && damage.amount > 0.0f;
  }
  // Adds hit points up to the maximum.
  void HealPlayer(float amount);
  bool IsDead() const { return hitPoints <= 0.0f; }

  // Each frame while "autoShoot" is 1: holds the trigger exactly while a ray from the camera
  // straight ahead meets an NPC, and never in third person. Returns whether it held.
  bool UpdateAutoFire();

 protected:
  void Awake() override;
  void Update() override;

 private:
  void Die();
  void StartDeathFade();
  void ReviveIfRespawned();
  void UpdateAim();

  bool deathHandled_ = false;  // Die ran and the player has not been brought back since
};

}  // namespace kit
