// The loot killed enemies drop, and the weapons it hands the player.
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/World.h"
#include "engine/math/Rotation.h"
#include "game/mission/EnemyDeathWeapon.h"
#include "game/mission/GameController.h"
#include "kit/player/FPSPlayer.h"
#include "kit/weapons/PlayerWeapons.h"
#include "kit/weapons/WeaponBehavior.h"

namespace game {

void GameController::SpawnRandomWeapon(engine::Vector3 pos) {
  if (weaponPickup.IsEmpty()) {
    return;
  }
  engine::Node& copy = engine::Instantiate(weaponPickup, pos, engine::kQuaternionIdentity);
  if (auto* drop = copy.GetComponent<EnemyDeathWeapon>()) {
    drop->Init(pos, *this);
  }
}

// Carried until the level is left: the store's owned weapons do not change.
void GameController::GiveWeapon(int i) {
  if (i < 1 || i > static_cast<int>(playerWeapons.size()) || !playerWeapons[i - 1]) {
    engine::Log::Error("GameController: the loot table names weapon {}, which the player lacks", i);
    return;
  }
  playerWeapons[i - 1]->haveWeapon = true;
  kit::PlayerWeapons* weapons = fps ? fps->playerWeapons.Get() : nullptr;
  if (weapons != nullptr) {
    StartRoutine("SelectWeapon", weapons->SelectWeapon(i));
  }
}

}  // namespace game
