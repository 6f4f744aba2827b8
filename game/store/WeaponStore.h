#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Node.h"
#include "engine/core/Prefab.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "game/store/Weapon.h"
#include "game/store/WeaponItem.h"

namespace game {

// The Weapon_Selection screen's controller, beside that screen's UIScreen: a tile per catalogue
// weapon, the viewed weapon's model, bars and price, the buy / equip button, and Next towards
// the match. Buying pays and grants in one store transaction; equipping stores the weapon's
// kit index under "selectedWeapon". The store never talks to the kit.
class WeaponStore : public engine::Component {
 public:
  std::vector<Weapon> weapons;  // the catalogue in display order; at least one
  engine::Prefab itemWeapon;    // the tile; carries a WeaponItem
  engine::Handle<engine::Node> pnl_WeaponShowCase;
  engine::Sprite spr_Cash;
  engine::Sprite spr_Gold;
  engine::Handle<engine::Text> txt_WeaponName;
  engine::Handle<engine::Image> img_WeaponDamage;
  engine::Handle<engine::Image> img_WeaponClip;
  engine::Handle<engine::Image> img_WeaponRange;
  engine::Handle<engine::Image> img_WeaponAccuracy;
  engine::Handle<engine::Button> btn_SelectWeapon;
  engine::Handle<engine::Text> txt_WeaponPrice;
  engine::Handle<engine::Image> img_WeaponPriceIcon;
  engine::Handle<engine::Button> btn_Next;
  engine::Handle<engine::Text> txt_SelectBtn;
  engine::Handle<engine::Node> pnl_price;
  engine::Handle<WeaponItem> currentWeaponItem;
  std::vector<engine::Handle<WeaponItem>> ref_Weapons;
  Weapon currentWeaponAttributes;

  void InitWeaponStore();
  void InitWeapon(WeaponItem& w);
  void InitWeaponStats();
  void SetWeaponModel();
  void SetWeaponsSelectedPanel();
  // Every tile's lock follows what is owned now, so a weapon bought (or granted meanwhile)
  // shows owned on its tile at once.
  void SetWeaponsLockedPanels();
  void OnSelectWeapon();
  void BuyWeapon();
  void PurchaseByCash();
  void PurchaseByGold();
  void ShowPopup(const std::string& str);
  void ShowCongratsPopup(const std::string& str);
  void OnNext();

 protected:
  void Awake() override;
  void Start() override;

 private:
  void Purchase(const std::string& balanceKey, const std::string& currencyWord);
  // The popups' one button: close, then give the screen its 3D display back.
  void OnPopupButton();
  void RaiseScreenEvent(bool show);
};

}  // namespace game
