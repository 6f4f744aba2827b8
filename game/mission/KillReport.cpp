/*
 * Listens to the damage components on and under this node and passes their deaths and head shots
 * to the scene's GameController, looked up anew at each event. Without a controller the stored
 * totals still grow.
 */
#include "game/mission/KillReport.h"

#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "game/mission/GameController.h"
#include "game/state/GameConfiguration.h"
#include "kit/damage/CharacterDamage.h"
#include "kit/damage/LocationDamage.h"

namespace game {

void KillReport::Awake() {
  if (auto* body = node().GetComponent<kit::CharacterDamage>()) {
    body->onDeath.AddListener(
        *this, [this](kit::CharacterDamage&, const kit::DamageInfo& damage) { OnDeath(damage); });
  }
  for (kit::LocationDamage* part : node().GetComponentsInChildren<kit::LocationDamage>(true)) {
    part->onHeadShot.AddListener(
        *this, [this](kit::LocationDamage&, const kit::DamageInfo&) { OnHeadShot(); });
  }
}

void KillReport::OnDeath(const kit::DamageInfo& damage) {
  GameController* controller = GameController::Find(world());
  if (GameConfiguration::isTDMMode()) {
    if (controller != nullptr) {
      controller->ReportTDMDeath(node(), damage);
    }
    // Leaves before the stored kill total is touched, so a team deathmatch death adds nothing to
    // it here, while head shots are stored in both modes.
    return;
  }
  if (controller != nullptr) {
    // This can start the next wave or, on the kill that reaches the level's count, schedule its
    // completion.
    controller->SetEnemiesKilledCount();
  }
  GameConfiguration::SetVariableIntegerGameValue(GameConfiguration::gameKillsKey, 1);
  if (controller != nullptr) {
    controller->SpawnRandomWeapon(node().transform().position());
    controller->PlayEnemyDeath(false);
  }
}

void KillReport::OnHeadShot() {
  if (GameController* controller = GameController::Find(world())) {
    controller->SetHeadShotCount();
    if (GameConfiguration::isTDMMode()) {
      controller->ReportTDMHeadShot(node());
    }
  }
  GameConfiguration::SetVariableIntegerGameValue(GameConfiguration::gameHeadShotsKey, 1);
}

}  // namespace game
