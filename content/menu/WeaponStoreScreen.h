#pragma once

#include "content/menu/MenuScreenTable.h"

namespace content {

// The weapon store (Weapon_Selection): a shelf of weapon tiles, the viewed weapon turning on a
// lit stand, its four bars, its price, BUY / EQUIP / EQUIPPED and Next towards the match.
void BuildWeaponStoreScreen(const MenuScreenContext& context);

}  // namespace content
