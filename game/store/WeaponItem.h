#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/store/Weapon.h"

namespace game {

class WeaponStore;

// One tile of the weapon store: the weapon's picture and name, the highlight of the viewed
// weapon and the lock of one not yet owned. Pressing it shows its weapon in the store.
class WeaponItem : public engine::Component {
 public:
  engine::Handle<engine::Image> img_Weapon;
  engine::Handle<engine::Button> btn_weapon;
  engine::Handle<engine::Text> txt_Name;
  engine::Handle<engine::Node> selected;
  engine::Handle<engine::Node> locked;
  Weapon weaponAttributes;
  engine::Handle<WeaponStore> manager;

  void InitWeapon(const Weapon& w, WeaponStore& m);
  void SetSelectedPanel(bool val);
  void SetLockedPanel(bool val);
  void OnWeapon();

 protected:
  void Awake() override;
};

}  // namespace game
