#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Handle.h"
#include "engine/core/Node.h"
#include "engine/ui/Sprite.h"

namespace game {

// The currency a weapon is sold for. Anything but Cash is paid in gold.
enum class PurchaseType : std::int32_t { Cash = 0, Gold = 1 };

struct WeaponPurchaseable {
  PurchaseType purchaseType = PurchaseType::Cash;
  int weaponPrice = 0;  // in that currency
};

// One entry of the weapon catalogue. weaponName is the name of the kit's weapon and the key
// that holds 1 once the weapon is owned; weaponIndex is its position in the kit's player weapon
// list, the value "selectedWeapon" holds while it is equipped.
struct Weapon {
  std::string weaponName;
  engine::Handle<engine::Node> weaponObj;  // the model shown in the store while viewed
  engine::Sprite weaponIcon;               // the picture on the weapon's tile
  // Bar fills, [0, 1], shown as they are.
  float weaponDamage = 0.0f;
  float weaponClipSize = 0.0f;
  float weaponRange = 0.0f;
  float weaponAccuracy = 0.0f;
  int weaponIndex = 0;
  bool isWeaponPurchaseable = false;  // false: owned from the start
  WeaponPurchaseable purchasingAttributes;
};

}  // namespace game
