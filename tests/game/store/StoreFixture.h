/*
 * Shared fixture for the store tests: it builds a menu with both stores in it and offers short
 * helpers to press buttons and read labels, popups and stored values. SetUp writes the first-run
 * defaults, then a test stores whatever else it needs and calls BuildStores, which wires the
 * widgets and runs one frame so that the weapon store starts. The helpers that touch a store or
 * the main menu's labels need that call first. Balances and ownership are read from the key-value
 * store, labels from the widgets, so a test can tell a saved change from a displayed one.
 */
#pragma once

#include <string>
#include <vector>

#include "game/menu/MenuFixture.h"
#include "game/menu/UIMain.h"
#include "game/store/UIStore.h"
#include "game/store/WeaponItem.h"
#include "game/store/WeaponStore.h"

namespace store_testing {

using game::PurchaseType;
using game::UIScreenType;
using game::Weapon;

// By default the weapon is not for sale, which the store treats as owned from the start.
inline Weapon CatalogueEntry(std::string name, int index, bool purchasable = false,
                             PurchaseType currency = PurchaseType::Cash, int price = 0) {
  Weapon weapon;
  weapon.weaponName = std::move(name);
  weapon.weaponIndex = index;
  weapon.isWeaponPurchaseable = purchasable;
  weapon.purchasingAttributes = {currency, price};
  // Gives each index its own damage, so the bar shows which weapon is viewed: index 0 gives 0.25,
  // index 1 gives 0.5 and index 5 gives 1.5.
  weapon.weaponDamage = 0.25f * static_cast<float>(index + 1);
  return weapon;
}

// A menu root with the main menu (its two balance counters), the weapon store and the currency
// store, the store's widgets made by hand and its catalogue: a free pistol (index 0), an AK-47
// for 1200 cash (index 1) and a sniper for 150 gold (index 5).
class StoreTest : public menu_testing::MenuTest {
 protected:
  // The base goes first, since the defaults need a store to be written to. Tests therefore begin
  // with 1500 cash and 50 gold.
  void SetUp() override {
    MenuTest::SetUp();
    game::GameConfiguration::SetDefaultValuesOnFirstRun();
  }

  // Values that the weapon store reads when it starts, such as selectedWeapon or an owned weapon,
  // must be stored before this call.
  void BuildStores() {
    {
      engine::World::BuildScope scope(world);
      // Loading and TDMTeams are included because the Next button leads to one or the other.
      BuildRoot({UIScreenType::MainMenu, UIScreenType::Weapon_Selection, UIScreenType::Store,
                 UIScreenType::Loading, UIScreenType::TDMTeams});
      engine::Node& mainMenu = screens[UIScreenType::MainMenu]->node();
      mainMenu_ = &mainMenu.AddComponent<game::UIMain>();
      mainMenu_->txt_Cash = &world.CreateNode("txt_Cash", &mainMenu).AddComponent<engine::Text>();
      mainMenu_->txt_Coin = &world.CreateNode("txt_Coin", &mainMenu).AddComponent<engine::Text>();
      engine::Node& node = screens[UIScreenType::Weapon_Selection]->node();
      weaponStore = &node.AddComponent<game::WeaponStore>();
      WireWeaponStore(*weaponStore, node);
      currencyStore = &screens[UIScreenType::Store]->node().AddComponent<game::UIStore>();
    }
    StepFrames(1);  // the store starts and builds its tiles
  }

  void WireWeaponStore(game::WeaponStore& shop, engine::Node& node) {
    shop.weapons = {CatalogueEntry("Pistol", 0),
                    CatalogueEntry("AK-47", 1, true, PurchaseType::Cash, 1200),
                    CatalogueEntry("Sniper", 5, true, PurchaseType::Gold, 150)};
    // By reference, because the model has to be attached to the shop's own entry and not to a
    // copy.
    for (Weapon& weapon : shop.weapons) {
      engine::Node& model = world.CreateNode("Model " + weapon.weaponName, &node);
      weapon.weaponObj = &model;
    }
    // The store runs this for each tile it builds, after this method has returned. It therefore
    // captures nothing and asks for the current world itself.
    shop.itemWeapon = engine::Prefab("Tile", [](engine::Node& tile) {
      engine::World& current = engine::World::Current();
      auto& item = tile.AddComponent<game::WeaponItem>();
      item.img_Weapon = &current.CreateNode("Icon", &tile).AddComponent<engine::Image>();
      item.btn_weapon = &tile.AddComponent<engine::Button>();
      item.txt_Name = &current.CreateNode("Name", &tile).AddComponent<engine::Text>();
      item.selected = &current.CreateNode("Selected", &tile);
      item.locked = &current.CreateNode("Locked", &tile);
    });
    shop.pnl_WeaponShowCase = &world.CreateNode("Showcase", &node);
    const auto text = [&](const char* name) {
      return engine::Handle<engine::Text>(
          &world.CreateNode(name, &node).AddComponent<engine::Text>());
    };
    const auto image = [&](const char* name) {
      return engine::Handle<engine::Image>(
          &world.CreateNode(name, &node).AddComponent<engine::Image>());
    };
    shop.txt_WeaponName = text("txt_WeaponName");
    shop.img_WeaponDamage = image("img_WeaponDamage");
    shop.img_WeaponClip = image("img_WeaponClip");
    shop.img_WeaponRange = image("img_WeaponRange");
    shop.img_WeaponAccuracy = image("img_WeaponAccuracy");
    shop.btn_SelectWeapon = &AddButton(node, "btn_SelectWeapon");
    shop.txt_SelectBtn = text("txt_SelectBtn");
    shop.btn_Next = &AddButton(node, "btn_Next");
    shop.pnl_price = &world.CreateNode("pnl_price", &node);
    shop.txt_WeaponPrice = text("txt_WeaponPrice");
    shop.img_WeaponPriceIcon = image("img_WeaponPriceIcon");
  }

  // An unknown name fails the test but still returns the first tile, so the test can run on. That
  // needs at least one tile, hence BuildStores beforehand.
  game::WeaponItem& Tile(const std::string& name) {
    for (const auto& tile : weaponStore->ref_Weapons) {
      if (tile->weaponAttributes.weaponName == name) {
        return *tile;
      }
    }
    ADD_FAILURE() << "no tile " << name;
    return *weaponStore->ref_Weapons.front();
  }
  // Presses a tile, then the buy / equip button.
  void View(const std::string& name) { Tile(name).btn_weapon->onClick.Invoke(); }
  // Raises the click event directly. Whether a player could press the button is a separate
  // question, which tests answer through interactable.
  void PressSelect() { weaponStore->btn_SelectWeapon->onClick.Invoke(); }
  std::string SelectLabel() { return weaponStore->txt_SelectBtn->text; }
  bool NextUsable() { return weaponStore->btn_Next->interactable; }
  // A key that was never stored reads 0, the same as a weapon not owned.
  int Stored(const std::string& key) { return store->GetInt(key); }
  // The main menu's label of a balance: "txt_Cash" or "txt_Coin".
  std::string MenuBalance(const std::string& label) {
    return (label == "txt_Cash" ? mainMenu_->txt_Cash : mainMenu_->txt_Coin)->text;
  }
  // Looks at the scale the popup is heading for, which changes as soon as it opens or closes, so
  // no frames need to pass before asking.
  bool PopupUp() { return popup->targetScale == 1.0f; }
  std::string PopupTitle() { return popup->title->text; }
  std::string PopupText() { return popup->description->text; }
  std::string PopupButton() { return popup->button1Text->text; }
  void PressPopupButton() { popup->button1->onClick.Invoke(); }

  // These are null until BuildStores sets them. After a test destroys the root they must not be
  // used until BuildStores has run again.
  game::WeaponStore* weaponStore = nullptr;
  game::UIStore* currencyStore = nullptr;
  game::UIMain* mainMenu_ = nullptr;
};

}  // namespace store_testing
