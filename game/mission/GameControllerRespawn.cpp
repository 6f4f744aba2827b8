// The player in a team deathmatch: placed at a start point, killed (the kill credited to an
// opponent), faded out and back, and respawned with the equipped weapon.
#include "engine/core/World.h"
#include "game/camera/CameraControl.h"
#include "game/mission/GameController.h"
#include "game/npc/AI.h"
#include "game/teamdeathmatch/KillInfoItem.h"
#include "kit/camera/MouseLook.h"
#include "kit/npc/NPCAttack.h"
#include "kit/player/FPSPlayer.h"
#include "kit/player/FadeOverlay.h"
#include "kit/weapons/PlayerWeapons.h"
#include "kit/weapons/WeaponBehavior.h"

namespace game {

// A start point, taken at once: the camera follows the jump without smoothing it.
void GameController::PlacePlayer() {
  InitLevelStartPosition();
  engine::Node* body = player.Get();
  const engine::Node* start = currentLevelStartPosition.Get();
  if (body == nullptr || start == nullptr) {
    return;
  }
  body->transform().SetPosition(start->transform().position());
  if (auto* camera = world().FindComponent<CameraControl>()) {
    camera->movingTime = static_cast<float>(world().clock().time());
  }
}

void GameController::ProtectPlayerFor(double seconds) {
  if (kit::FPSPlayer* body = fps.Get()) {
    body->invulnerable = true;
  }
  Schedule("Delay", seconds, [this] { Delay(); });
}

// The kill goes to the opponent whose shot it was; a death no opponent dealt (the player's own
// grenade) is credited to a random one, so the feed and the records always name a killer.
void GameController::PlayerKilledInTDM() {
  if (matchOver_ || teamBData->empty()) {
    return;
  }
  ++teamBTDMScore;
  ShowScores();
  int killerID = world().random().Range(0, static_cast<int>(teamBData->size()));
  const engine::Node* attacker = lastPlayerDamage_.attacker.Get();
  const auto* attack = attacker != nullptr ? attacker->GetComponent<kit::NPCAttack>() : nullptr;
  const auto* shooter = attacker != nullptr ? attacker->GetComponent<AI>() : nullptr;
  if (attack != nullptr && shooter != nullptr && !shooter->isPlayerCampanion &&
      attack->GetID() >= 0 && attack->GetID() < static_cast<int>(teamBData->size())) {
    killerID = attack->GetID();
  }
  if (KillInfoItem* entry = InitNewKillEntryByTeamB(killerID, 0)) {
    entry->ShowWeapon(npcWeaponIcon);
  }
}

void GameController::ReSpawnPlayer() {
  kit::FPSPlayer* body = fps.Get();
  if (body == nullptr) {
    return;
  }
  // 1. A fresh overlay fades the view back in and goes.
  if (!body->fadeObject.IsEmpty()) {
    engine::Node& copy =
        engine::Instantiate(body->fadeObject, engine::Vector3(0.0f), engine::kQuaternionIdentity);
    if (auto* fade = copy.GetComponent<kit::FadeOverlay>()) {
      fade->destroyWhenClear = true;
      fade->FadeFromBlack(kRespawnFadeTime);
    }
  }
  // 2, 3. Whole again, at a start point.
  body->invulnerable = true;
  body->hitPoints = kRespawnHitPoints;
  PlacePlayer();
  // 4. Looking about again (the body turns with the look; its capsule never tips).
  if (kit::MouseLook* look = body->mouseLook.Get()) {
    look->SetEnabled(true);
  }
  // 5. The equipped weapon in hand again; pickups from before the death are not given back.
  if (kit::PlayerWeapons* weapons = body->playerWeapons.Get()) {
    weapons->Reinitialize();
  }
  // 6.
  Schedule("Delay", kSpawnProtection, [this] { Delay(); });
}

}  // namespace game
