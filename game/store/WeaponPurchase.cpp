/*
 * Checks the balance and writes the purchase inside one store transaction, then turns the outcome
 * into a PurchaseResult.
 */
#include "game/store/WeaponPurchase.h"

#include "game/state/GameConfiguration.h"

namespace game {

PurchaseResult PayForWeapon(const std::string& balanceKey, const Weapon& weapon) {
  const int price = weapon.purchasingAttributes.weaponPrice;
  bool enough = false;
  const bool saved = GameConfiguration::SetGameValuesTogether([&] {
    // A balance equal to the price is enough.
    enough = GameConfiguration::GetGameIntegerGameValue(balanceKey) >= price;
    if (!enough) {
      return;
    }
    GameConfiguration::SetVariableIntegerGameValue(balanceKey, -price);
    GameConfiguration::SetintegerGameValue(weapon.weaponName, 1);
  });
  // Tested before the balance result, because the lambda may have found enough currency although
  // nothing was stored.
  if (!saved) {
    return PurchaseResult::NotSaved;
  }
  return enough ? PurchaseResult::Bought : PurchaseResult::NotEnoughCurrency;
}

}  // namespace game
