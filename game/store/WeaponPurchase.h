#pragma once

#include <string>

#include "game/store/Weapon.h"

namespace game {

enum class PurchaseResult {
  Bought,             // the balance paid the price and the weapon is owned
  NotEnoughCurrency,  // the balance is below the price; nothing changed
  NotSaved,           // the store could not write; nothing changed
};

// Pays `weapon`'s price from the balance under `balanceKey` and marks the weapon owned, in one
// store transaction: a crash at any moment leaves both changes or neither. The balance is read
// inside that transaction, so whatever another screen paid in or out before counts.
PurchaseResult PayForWeapon(const std::string& balanceKey, const Weapon& weapon);

}  // namespace game
