#include "game/store/WeaponItem.h"

#include "game/state/GameConfiguration.h"
#include "game/store/WeaponStore.h"

namespace game {

void WeaponItem::Awake() {
  if (engine::Button* button = btn_weapon.Get()) {
    button->onClick.AddListener(*this, [this] { OnWeapon(); });
  }
}

void WeaponItem::InitWeapon(const Weapon& w, WeaponStore& m) {
  // 1. The tile shows its weapon.
  weaponAttributes = w;
  manager = engine::Handle<WeaponStore>(&m);
  node().SetName(w.weaponName);
  if (engine::Image* picture = img_Weapon.Get()) {
    picture->sprite = w.weaponIcon;
  }
  if (engine::Text* name = txt_Name.Get()) {
    name->text = w.weaponName;
  }
  // 2. A weapon that is not for sale is owned from the start.
  if (!w.isWeaponPurchaseable) {
    GameConfiguration::SetintegerGameValue(w.weaponName, 1);
  }
  // 3, 4. Highlight the equipped weapon, lock the ones not owned.
  SetSelectedPanel(GameConfiguration::GetGameIntegerGameValue(
                       GameConfiguration::gameSelectedWeapon) == w.weaponIndex);
  SetLockedPanel(GameConfiguration::GetGameIntegerGameValue(w.weaponName) != 1);
}

void WeaponItem::SetSelectedPanel(bool val) {
  if (engine::Node* frame = selected.Get()) {
    frame->SetActive(val);
  }
}

void WeaponItem::SetLockedPanel(bool val) {
  if (engine::Node* lock = locked.Get()) {
    lock->SetActive(val);
  }
}

void WeaponItem::OnWeapon() {
  GameConfiguration::PlayButtonSound();
  if (WeaponStore* store = manager.Get()) {
    store->InitWeapon(*this);
  }
}

}  // namespace game
