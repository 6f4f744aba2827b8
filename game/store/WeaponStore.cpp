/*
 * Builds one tile per catalogue weapon and keeps the screen in step with the weapon on view.
 * Opening the store, pressing a tile, equipping and buying all end in InitWeapon, which remembers
 * the tile and repaints the stats, model, highlight and locks. Ownership and the equipped index
 * are read from stored values at each repaint, so an action writes first and repaints afterwards.
 * The select button buys or equips according to those values, and the next button leads on to the
 * line-up or loading screen.
 */
#include "game/store/WeaponStore.h"

#include "engine/core/World.h"
#include "game/menu/UILoading.h"
#include "game/menu/UIMain.h"
#include "game/menu/UIManager.h"
#include "game/menu/UIScreen.h"
#include "game/state/GameConfiguration.h"
#include "game/store/WeaponPurchase.h"
#include "game/teamdeathmatch/TDMTeams.h"

namespace game {
namespace {

// The main menu's balance labels show the stored amounts again.
void RefreshMenuBalances() {
  if (UIMain* menu = UIMain::Find()) {
    menu->InitCashAndCoins();
  }
}

int Stored(const std::string& key) {
  return GameConfiguration::GetGameIntegerGameValue(key);
}

// Holds for weapons that are not for sale too, since WeaponItem::InitWeapon stores 1 under their
// names when the tiles are built.
bool Owned(const Weapon& weapon) {
  return Stored(weapon.weaponName) == 1;
}

bool Equipped(const Weapon& weapon) {
  return Stored(GameConfiguration::gameSelectedWeapon) == weapon.weaponIndex;
}

void SetFill(const engine::Handle<engine::Image>& bar, float fill) {
  if (engine::Image* image = bar.Get()) {
    image->fillAmount = fill;
  }
}

void SetText(const engine::Handle<engine::Text>& label, const std::string& text) {
  if (engine::Text* target = label.Get()) {
    target->text = text;
  }
}

void SetInteractable(const engine::Handle<engine::Button>& button, bool interactable) {
  if (engine::Button* target = button.Get()) {
    target->interactable = interactable;
  }
}

}  // namespace

void WeaponStore::Awake() {
  if (engine::Button* button = btn_SelectWeapon.Get()) {
    button->onClick.AddListener(*this, [this] { OnSelectWeapon(); });
  }
  if (engine::Button* button = btn_Next.Get()) {
    button->onClick.AddListener(*this, [this] { OnNext(); });
  }
}

void WeaponStore::Start() {
  InitWeaponStore();
}

void WeaponStore::InitWeaponStore() {
  engine::Node* showcase = pnl_WeaponShowCase.Get();
  // 1. A tile per weapon, in catalogue order.
  for (const Weapon& entry : weapons) {
    engine::Node& tile = engine::Instantiate(
        itemWeapon, showcase != nullptr ? showcase->transform().position() : engine::Vector3{},
        showcase != nullptr ? showcase->transform().rotation() : engine::Quaternion{}, showcase);
    WeaponItem* item = tile.GetComponent<WeaponItem>();
    // Such a tile stays in the scene but is not tracked, so the highlight and lock passes never
    // reach it.
    if (item == nullptr) {
      continue;
    }
    ref_Weapons.emplace_back(item);
    item->InitWeapon(entry, *this);
  }
  // 2. The store always opens on the first weapon, whichever is equipped.
  if (!ref_Weapons.empty() && ref_Weapons.front()) {
    // Moves the highlight as well: each tile first marked itself by the equipped weapon, whereas
    // from here on it marks the one on view.
    InitWeapon(*ref_Weapons.front());
  }
}

void WeaponStore::InitWeapon(WeaponItem& w) {
  // The tile and its weapon are set before the four steps below, which read them instead of taking
  // arguments.
  currentWeaponItem = engine::Handle<WeaponItem>(&w);
  currentWeaponAttributes = w.weaponAttributes;
  InitWeaponStats();
  SetWeaponModel();
  SetWeaponsSelectedPanel();
  SetWeaponsLockedPanels();
}

void WeaponStore::InitWeaponStats() {
  const Weapon& weapon = currentWeaponAttributes;
  SetText(txt_WeaponName, weapon.weaponName);
  SetFill(img_WeaponDamage, weapon.weaponDamage);
  SetFill(img_WeaponClip, weapon.weaponClipSize);
  SetFill(img_WeaponRange, weapon.weaponRange);
  SetFill(img_WeaponAccuracy, weapon.weaponAccuracy);

  // An unowned weapon priced 300 shows the price, "BUY" and a pressable select button. Once owned
  // it shows "EQUIP" without a price, and once equipped "EQUIPPED" with select disabled and next
  // enabled.
  const bool forSale = weapon.isWeaponPurchaseable && !Owned(weapon);
  // An unowned weapon never counts as equipped, even if its index matches the stored one, so it
  // can still be bought.
  const bool equipped = !forSale && Equipped(weapon);
  if (engine::Node* price = pnl_price.Get()) {
    price->SetActive(forSale);
  }
  SetText(txt_WeaponPrice,
          forSale ? std::to_string(weapon.purchasingAttributes.weaponPrice) : std::string());
  if (engine::Image* icon = img_WeaponPriceIcon.Get()) {
    icon->SetEnabled(forSale);
    if (forSale) {
      icon->sprite =
          weapon.purchasingAttributes.purchaseType == PurchaseType::Cash ? spr_Cash : spr_Gold;
    }
  }
  SetText(txt_SelectBtn, forSale ? "BUY" : equipped ? "EQUIPPED" : "EQUIP");
  SetInteractable(btn_SelectWeapon, !equipped);
  // Next only while the equipped weapon is on view.
  SetInteractable(btn_Next, equipped);
}

void WeaponStore::SetWeaponModel() {
  // Every model is hidden before one is shown, so the previously viewed weapon need not be
  // remembered.
  for (const Weapon& entry : weapons) {
    if (engine::Node* model = entry.weaponObj.Get()) {
      model->SetActive(false);
    }
  }
  if (engine::Node* model = currentWeaponAttributes.weaponObj.Get()) {
    model->SetActive(true);
  }
}

void WeaponStore::SetWeaponsSelectedPanel() {
  for (const engine::Handle<WeaponItem>& tile : ref_Weapons) {
    if (WeaponItem* item = tile.Get()) {
      item->SetSelectedPanel(false);
    }
  }
  if (WeaponItem* item = currentWeaponItem.Get()) {
    item->SetSelectedPanel(true);
  }
}

void WeaponStore::SetWeaponsLockedPanels() {
  for (const engine::Handle<WeaponItem>& tile : ref_Weapons) {
    if (WeaponItem* item = tile.Get()) {
      // Covers all tiles, not just the current one, so a purchase removes its lock at the next
      // repaint.
      item->SetLockedPanel(!Owned(item->weaponAttributes));
    }
  }
}

void WeaponStore::OnSelectWeapon() {
  const Weapon& weapon = currentWeaponAttributes;
  // The same test that chose the "BUY" label, made again on the stored value at the moment of the
  // press.
  if (weapon.isWeaponPurchaseable && !Owned(weapon)) {
    BuyWeapon();
    GameConfiguration::PlayButtonSound();
    return;
  }
  GameConfiguration::SetintegerGameValue(GameConfiguration::gameSelectedWeapon, weapon.weaponIndex);
  if (WeaponItem* item = currentWeaponItem.Get()) {
    // Repainting after the write is what turns the label to "EQUIPPED" and enables the next
    // button.
    InitWeapon(*item);
  }
  GameConfiguration::PlayButtonSound();
}

void WeaponStore::BuyWeapon() {
  GameConfiguration::PlayButtonSound();
  if (currentWeaponAttributes.purchasingAttributes.purchaseType == PurchaseType::Cash) {
    PurchaseByCash();
  } else {
    PurchaseByGold();
  }
}

void WeaponStore::PurchaseByCash() {
  Purchase(GameConfiguration::gameCashKey, "Cash");
}

void WeaponStore::PurchaseByGold() {
  Purchase(GameConfiguration::gameGoldKey, "Gold");
}

void WeaponStore::Purchase(const std::string& balanceKey, const std::string& currencyWord) {
  // A copy, because InitWeapon below assigns currentWeaponAttributes again while the name is still
  // needed for the message.
  const Weapon weapon = currentWeaponAttributes;
  // With 50 gold, a price of 50 is paid and leaves 0, while a price of 60 leaves the 50 untouched
  // and opens the refusal popup.
  switch (PayForWeapon(balanceKey, weapon)) {
    case PurchaseResult::NotEnoughCurrency:
      ShowPopup(currencyWord);
      return;
    case PurchaseResult::NotSaved:
      // The store has said why; nothing was paid and nothing granted.
      return;
    case PurchaseResult::Bought:
      break;
  }
  // Buying does not change the selected weapon, so this repaint normally turns "BUY" into "EQUIP"
  // and equipping takes another press.
  if (WeaponItem* item = currentWeaponItem.Get()) {
    InitWeapon(*item);
  }
  RefreshMenuBalances();
  ShowCongratsPopup("You have successfully purchased " + weapon.weaponName + " .");
}

void WeaponStore::ShowPopup(const std::string& str) {
  // Raises the screen's hide event while the popup is up; OnPopupButton raises the matching show
  // event.
  RaiseScreenEvent(false);
  UIManager::Instance()->ShowPopup(UIPopupType::OneButtonPopup, "Sorry!",
                                   "You don't have enough " + str + " to purchase this weapon.",
                                   {{"Cancel", [this] { OnPopupButton(); }}});
}

void WeaponStore::ShowCongratsPopup(const std::string& str) {
  RaiseScreenEvent(false);
  UIManager::Instance()->ShowPopup(UIPopupType::OneButtonPopup, "Congratulatins!", str,
                                   {{"OK", [this] { OnPopupButton(); }}});
}

// Both popups end here, so each hide event raised on opening is answered by one show event after
// the popup is dismissed.
void WeaponStore::OnPopupButton() {
  GameConfiguration::PlayButtonSound();
  UIManager::Instance()->DismissPopup();
  RaiseScreenEvent(true);
}

// Only invokes the screen's listeners and does not switch screens itself; a node without a
// UIScreen is left alone.
void WeaponStore::RaiseScreenEvent(bool show) {
  if (UIScreen* screen = node().GetComponent<UIScreen>()) {
    (show ? screen->OnShow : screen->OnHide).Invoke();
  }
}

void WeaponStore::OnNext() {
  UIManager* manager = UIManager::Instance();
  // The mode flag picks the route: team deathmatch passes through the line-up, career goes
  // straight to loading. In both cases the target is initialised after the switch to its screen.
  if (GameConfiguration::isTDMMode()) {
    manager->GoToScreen(UIScreenType::TDMTeams);
    if (TDMTeams* lineUp = world().FindComponent<TDMTeams>(true)) {
      lineUp->Init();  // the members start joining
    }
  } else {
    manager->GoToScreen(UIScreenType::Loading);
    if (UILoading* loading = world().FindComponent<UILoading>(true)) {
      loading->Init();
    }
  }
  GameConfiguration::PlayButtonSound();
}

}  // namespace game
