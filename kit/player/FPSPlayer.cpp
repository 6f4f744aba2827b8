/*
 * Runs the player's hit points, death and revival, and decides each frame whether the player aims
 * and whether automatic fire holds the trigger. Damage that kills leads to Die, which switches off
 * looking, movement input and weapons and starts the fade. Nothing here respawns the player:
 * Update notices that IsDead no longer holds after a handled death and switches the same three
 * back on. That check runs first, so aiming and firing in that frame already work with the
 * restored components.
 */
#include "kit/player/FPSPlayer.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "kit/Layers.h"
#include "kit/camera/MouseLook.h"
#include "kit/input/InputControl.h"
#include "kit/player/FPSWalker.h"
#include "kit/player/FadeOverlay.h"
#include "kit/player/StoredSettings.h"
#include "kit/weapons/PlayerWeapons.h"

namespace kit {

void FPSPlayer::Awake() {
  node().SetTag("Player");
  node().SetLayer(kPlayerLayer);
  if (fadeObject.IsEmpty()) {
    fadeObject = FadeOverlayPrefab();
  }
}

void FPSPlayer::ApplyDamage(const DamageInfo& damage) {
  if (!TakesDamage(damage)) {
    return;
  }
  // Clamped at zero: 35 damage on 20 hit points leaves 0, not -15. Listeners of onDamaged see the
  // lowered value, and on a killing hit they run before those of onDied.
  hitPoints = std::max(0.0f, hitPoints - damage.amount);
  onDamaged.Invoke(damage);
  if (IsDead()) {
    Die();
  }
}

void FPSPlayer::ApplyDamage(float amount, engine::Vector3 attackerPosition,
                            engine::Node* attacker) {
  DamageInfo damage;
  damage.amount = amount;
  damage.attackerPosition = attackerPosition;
  damage.attacker = attacker;
  damage.hitPoint = node().transform().position();
  ApplyDamage(damage);
}

void FPSPlayer::HealPlayer(float amount) {
  // Healing cannot revive, since leaving the dead state is what makes Update hand control back.
  if (IsDead()) {
    return;
  }
  hitPoints = std::min(maximumHitPoints, hitPoints + amount);
}

void FPSPlayer::Die() {
  // Set before onDied is raised, so even if a listener revives the player at once, the next Update
  // finds the mark and undoes the switches below.
  deathHandled_ = true;
  // A dead player neither looks, moves nor shoots until it is brought back.
  if (MouseLook* look = mouseLook.Get()) {
    look->SetEnabled(false);
  }
  if (FPSWalker* body = walker.Get()) {
    body->inputEnabled = false;
  }
  if (PlayerWeapons* weapons = playerWeapons.Get()) {
    weapons->SetEnabled(false);
  }
  onDied.Invoke();
  if (deathFadeTime > 0.0f) {
    StartDeathFade();
  }
}

void FPSPlayer::StartDeathFade() {
  FadeOverlay* overlay = fadeOverlay.Get();
  if (overlay == nullptr) {
    return;
  }
  overlay->StopFades();
  // One listener per death, gone before the game's respawn runs (and with the player).
  const engine::Handle<FadeOverlay> faded(overlay);
  // Added before Fade starts, so the end of this fade finds it in place. The hold time counts from
  // that end, and the overlay is held by handle because it may be gone by the time it is to be
  // hidden.
  overlay->onFadeEnded.AddOneShotListener(*this, [this, faded] {
    onDeathFadeEnded.Invoke();
    Schedule("HideDeathOverlay", deathOverlayHoldTime, [faded] {
      if (faded) {
        faded->Hide();
      }
    });
  });
  overlay->Fade(0.0f, 1.0f, deathFadeTime);
}

void FPSPlayer::Update() {
  ReviveIfRespawned();
  UpdateAim();
  UpdateAutoFire();
}

void FPSPlayer::ReviveIfRespawned() {
  if (!deathHandled_ || IsDead()) {
    return;
  }
  deathHandled_ = false;
  if (FPSWalker* body = walker.Get()) {
    body->inputEnabled = true;
  }
  if (MouseLook* look = mouseLook.Get()) {
    look->SetEnabled(true);
  }
  if (PlayerWeapons* weapons = playerWeapons.Get()) {
    weapons->SetEnabled(true);
  }
}

void FPSPlayer::UpdateAim() {
  const InputControl* control = input.Get();
  zoomed = control != nullptr && control->zoomHold && !IsDead();
  // CanAim can only veto a wish to aim; without a weapons component the button alone decides.
  if (PlayerWeapons* weapons = playerWeapons.Get(); weapons != nullptr && zoomed) {
    zoomed = weapons->CanAim();
  }
  if (FPSWalker* body = walker.Get()) {
    body->zoomed = zoomed;
  }
}

bool FPSPlayer::UpdateAutoFire() {
  // Cleared first, so each early return leaves no hold from the frame before.
  autoFireHolding = false;
  const engine::KeyValueStore* store = StoreOf(world());
  InputControl* control = input.Get();
  if (store == nullptr || control == nullptr || store->GetInt(kAutoShootKey) != 1) {
    return false;
  }
  const engine::Node* eye = cameraObj.Get();
  if (eye == nullptr) {
    const engine::Camera* main = engine::Camera::Main(world());
    eye = main != nullptr ? &main->node() : nullptr;
  }
  const bool thirdPerson = mouseLook && mouseLook->thirdPerson;
  engine::RaycastHit hit;
  if (eye != nullptr && !thirdPerson) {
    const engine::Transform& view = eye->transform();
    const bool hitSomething = engine::PhysicsWorld::Of(world()).Raycast(
        view.position(), view.forward(), hit, kAutoFireRange, kPlayerBulletMask);
    // What the ray strikes must itself be on the NPC layer; a hit on anything else gives false.
    autoFireHolding = hitSomething && hit.node && hit.node->layer() == kNpcLayer;
  }
  // Passed on when false too, so the trigger is let go once the view leaves the NPC or turns
  // third-person.
  control->OverrideFire(autoFireHolding);
  return autoFireHolding;
}

}  // namespace kit
