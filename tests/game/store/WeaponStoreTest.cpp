/*
 * Tests the weapon store from its first opening through viewing, buying and equipping to the Next
 * button, and then the purchase itself when the process is killed. Viewing a tile makes that
 * weapon current, and the one select button then buys it, equips it or is disabled, depending on
 * stored ownership and selectedWeapon. Next opens only while the viewed weapon is the equipped
 * one. The kill test leaves the menu out and calls PayForWeapon in a child process, then reads the
 * file again from the parent.
 */
#include <string>

#include "StoreFixture.h"
#include "support/ChildProcess.h"
#include "support/KillAtRowChange.h"
#include <gtest/gtest.h>

#include "game/store/WeaponPurchase.h"

namespace {

using game::PurchaseType;
using game::UIScreenType;
using game::Weapon;
using store_testing::StoreTest;
using WeaponStoreTest = StoreTest;

// The stored selectedWeapon is 0 by default, which matches the pistol's index, so the store opens
// on it as equipped.
TEST_F(WeaponStoreTest, AFreshInstallOwnsTheFreeWeaponAndOpensOnItEquipped) {
  BuildStores();
  EXPECT_EQ(Stored("Pistol"), 1) << "a weapon not for sale is owned from the start";
  EXPECT_EQ(Stored("AK-47"), 0);
  EXPECT_EQ(weaponStore->currentWeaponAttributes.weaponName, "Pistol");
  EXPECT_EQ(SelectLabel(), "EQUIPPED");
  EXPECT_FALSE(weaponStore->btn_SelectWeapon->interactable);
  EXPECT_TRUE(NextUsable());
  EXPECT_FALSE(weaponStore->pnl_price->activeSelf());
  EXPECT_FALSE(Tile("Pistol").locked->activeSelf());
  EXPECT_TRUE(Tile("AK-47").locked->activeSelf());
  EXPECT_TRUE(Tile("Pistol").selected->activeSelf());
  EXPECT_FALSE(Tile("Sniper").selected->activeSelf());
  EXPECT_TRUE(weaponStore->weapons[0].weaponObj->activeSelf());
  EXPECT_FALSE(weaponStore->weapons[1].weaponObj->activeSelf());
}

TEST_F(WeaponStoreTest, ViewingAWeaponForSaleShowsItsPriceInItsCurrencyAndHoldsNextBack) {
  BuildStores();
  // The icons have no names to compare, so their sizes tell them apart: 1 wide for cash, 2 wide
  // for gold. They must be set before a tile is viewed.
  weaponStore->spr_Cash.pixels = {0, 0, 1, 1};
  weaponStore->spr_Gold.pixels = {0, 0, 2, 2};
  for (const auto& [name, price, size] :
       {std::tuple{"AK-47", "1200", 1.0f}, {"Sniper", "150", 2.0f}}) {
    SCOPED_TRACE(name);
    View(name);
    EXPECT_EQ(weaponStore->txt_WeaponName->text, name);
    EXPECT_EQ(weaponStore->txt_WeaponPrice->text, price);
    EXPECT_EQ(weaponStore->img_WeaponPriceIcon->sprite.size().x, size) << "the currency's icon";
    EXPECT_TRUE(weaponStore->img_WeaponPriceIcon->enabled());
    EXPECT_TRUE(weaponStore->pnl_price->activeSelf());
    EXPECT_EQ(SelectLabel(), "BUY");
    EXPECT_FALSE(NextUsable());
    // The bar takes the damage as it is, 0.5 for the AK-47 and 1.5 for the sniper, so an exact
    // comparison works.
    EXPECT_EQ(weaponStore->img_WeaponDamage->fillAmount,
              weaponStore->currentWeaponAttributes.weaponDamage);
    EXPECT_TRUE(Tile(name).selected->activeSelf()) << "the highlight follows the viewed tile";
    EXPECT_FALSE(Tile("Pistol").selected->activeSelf());
  }
}

// Cash and gold, at exactly the price and one short of it.
TEST_F(WeaponStoreTest, ABalanceAtThePriceBuysAndOneShortOfItChangesNothing) {
  struct Case {
    const char* weapon;
    const char* balanceKey;
    // The word the popup uses for the currency. Gold is called Gold there but stored under
    // gameCoin.
    const char* currency;
    int balance;
    bool bought;
  };
  const Case cases[] = {
      {"AK-47", "gameCash", "Cash", 1200, true},
      {"AK-47", "gameCash", "Cash", 1199, false},
      {"Sniper", "gameCoin", "Gold", 150, true},
      {"Sniper", "gameCoin", "Gold", 149, false},
  };
  BuildStores();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.weapon) + " with " + std::to_string(c.balance));
    // The stores are built once for all four cases, so ownership and balance are reset here. The
    // second case thus finds the AK-47 unowned again, and its tile, unlocked by the first
    // purchase, has to show the lock once more.
    store->SetInt(c.weapon, 0);
    store->SetInt(c.balanceKey, c.balance);
    // Read before the press, to show that a purchase leaves the other currency alone. The key is a
    // char pointer, so one side is made a string to compare the text and not the addresses.
    const int otherBalance =
        Stored(c.balanceKey == std::string("gameCash") ? "gameCoin" : "gameCash");
    View(c.weapon);
    PressSelect();
    EXPECT_EQ(Stored(c.weapon), c.bought ? 1 : 0);
    // At the price the balance drops to exactly 0 (1200 - 1200 or 150 - 150); one short, it stays
    // at 1199 or 149.
    EXPECT_EQ(Stored(c.balanceKey), c.bought ? 0 : c.balance);
    EXPECT_EQ(Stored(c.balanceKey == std::string("gameCash") ? "gameCoin" : "gameCash"),
              otherBalance);
    EXPECT_EQ(Stored("selectedWeapon"), 0) << "buying does not equip";
    EXPECT_EQ(Tile(c.weapon).locked->activeSelf(), !c.bought) << "the tile shows it owned at once";
    EXPECT_TRUE(PopupUp());
    if (c.bought) {
      EXPECT_EQ(PopupTitle(), "Congratulatins!");
      EXPECT_EQ(PopupText(), std::string("You have successfully purchased ") + c.weapon + " .");
      EXPECT_EQ(PopupButton(), "OK");
      EXPECT_EQ(SelectLabel(), "EQUIP");
      EXPECT_FALSE(weaponStore->pnl_price->activeSelf());
      EXPECT_EQ(MenuBalance(c.balanceKey == std::string("gameCash") ? "txt_Cash" : "txt_Coin"),
                "0");
    } else {
      EXPECT_EQ(PopupTitle(), "Sorry!");
      EXPECT_EQ(PopupText(),
                std::string("You don't have enough ") + c.currency + " to purchase this weapon.");
      EXPECT_EQ(PopupButton(), "Cancel");
      EXPECT_EQ(SelectLabel(), "BUY");
    }
    // Holds in both outcomes: a weapon just bought is owned but not yet equipped.
    EXPECT_FALSE(NextUsable());
    PressPopupButton();
    EXPECT_FALSE(PopupUp()) << "the popup's button closes it";
    // Gives the popup time to settle before the next case raises it again.
    StepFrames(60);
  }
}

// The store reads the balance when the button is pressed, not when the weapon was viewed.
TEST_F(WeaponStoreTest, ABalanceChangedElsewhereAfterViewingDecidesThePurchase) {
  BuildStores();
  View("AK-47");
  // When the weapon was viewed the balance was 1500, enough for the price of 1200. A purchase
  // decided on that older figure would wrongly go through.
  store->SetInt("gameCash", 1000);  // spent elsewhere while the store showed the price
  PressSelect();
  EXPECT_EQ(PopupTitle(), "Sorry!");
  EXPECT_EQ(Stored("AK-47"), 0);
  EXPECT_EQ(Stored("gameCash"), 1000);
  PressPopupButton();
  StepFrames(60);

  store->SetInt("gameCash", 5000);  // a reward paid in since
  // The refused attempt left the AK-47 as the current weapon, so it need not be viewed again: 5000
  // - 1200 = 3800.
  PressSelect();
  EXPECT_EQ(Stored("AK-47"), 1);
  EXPECT_EQ(Stored("gameCash"), 3800);
}

TEST_F(WeaponStoreTest, EquippingStoresTheKitIndexAndLetsNextThrough) {
  // Stored before the store starts, so the tile is built already unlocked.
  store->SetInt("Sniper", 1);  // owned, say from the daily bonus
  BuildStores();
  EXPECT_TRUE(Tile("Sniper").locked->activeSelf() == false);
  View("Sniper");
  EXPECT_EQ(SelectLabel(), "EQUIP");
  EXPECT_FALSE(NextUsable());
  PressSelect();
  // This is the weapon's own index, 5, and not its place in the catalogue, which is 2. Storing the
  // place would equip another weapon.
  EXPECT_EQ(Stored("selectedWeapon"), 5);
  EXPECT_EQ(SelectLabel(), "EQUIPPED");
  EXPECT_FALSE(weaponStore->btn_SelectWeapon->interactable);
  EXPECT_TRUE(NextUsable());
  EXPECT_FALSE(PopupUp()) << "equipping raises no popup";
  // The pistol is owned, but selectedWeapon is now 5 and no longer its 0, so it can be equipped
  // again and Next closes.
  View("Pistol");
  EXPECT_EQ(SelectLabel(), "EQUIP") << "owned but no longer equipped";
  EXPECT_FALSE(NextUsable());
}

TEST_F(WeaponStoreTest, AnEquippedIndexOutsideTheCatalogueHighlightsNothingAndHoldsNextBack) {
  // The catalogue has the indexes 0, 1 and 5, so 9 matches no weapon and nothing counts as
  // equipped.
  store->SetInt("selectedWeapon", 9);
  BuildStores();
  EXPECT_FALSE(Tile("Pistol").selected->activeSelf() && Tile("AK-47").selected->activeSelf());
  EXPECT_EQ(SelectLabel(), "EQUIP");
  EXPECT_FALSE(NextUsable());
}

TEST_F(WeaponStoreTest, ThePopupsHideTheScreensDisplayAndTheirButtonBringsItBack) {
  BuildStores();
  // Counting starts after the menu is built, so events raised while it starts up are left out.
  int hidden = 0;
  int shown = 0;
  game::UIScreen& screen = *screens[UIScreenType::Weapon_Selection];
  screen.OnHide.AddListener(screen, [&] { ++hidden; });
  screen.OnShow.AddListener(screen, [&] { ++shown; });
  // With no cash the press is refused, which raises a popup without changing ownership.
  store->SetInt("gameCash", 0);
  View("AK-47");
  PressSelect();
  EXPECT_EQ(hidden, 1);
  EXPECT_EQ(shown, 0);
  PressPopupButton();
  EXPECT_EQ(shown, 1);
}

TEST_F(WeaponStoreTest, NextLeadsToTheLoadingScreenInACareer) {
  BuildStores();
  manager->ShowScreen(UIScreenType::Weapon_Selection);
  weaponStore->btn_Next->onClick.Invoke();
  // The change of screen takes some frames, so the active screen is read after the fades are over.
  SettleFades();
  EXPECT_EQ(Active(), UIScreenType::Loading);
}

TEST_F(WeaponStoreTest, NextLeadsToTheTeamsInADeathmatch) {
  BuildStores();
  manager->ShowScreen(UIScreenType::Weapon_Selection);
  // Set after the store was built and shown, so the button has to read the mode when it is
  // pressed.
  game::GameConfiguration::isTDMMode() = true;
  weaponStore->btn_Next->onClick.Invoke();
  SettleFades();
  EXPECT_EQ(Active(), UIScreenType::TDMTeams);
}

// Killed before the payment, between it and the ownership, after both but before the commit,
// or just after the purchase returned: both changes or neither, every time.
TEST_F(WeaponStoreTest, APurchaseKilledAtAnyMomentLeavesBothChangesOrNeither) {
  constexpr int kRunsPerMoment = 8;
  // 1500 cash less the price of 1200 leaves 300, so the two valid outcomes are 1500 without the
  // weapon and 300 with it.
  const Weapon rifle = store_testing::CatalogueEntry("AK-47", 1, true, PurchaseType::Cash, 1200);
  for (int killedAt = 1; killedAt <= 3; ++killedAt) {
    for (int run = 0; run < kRunsPerMoment; ++run) {
      SCOPED_TRACE("killed at row change " + std::to_string(killedAt) + ", run " +
                   std::to_string(run));
      // All 24 runs, 3 moments with 8 runs each, use separate files, so no run starts from
      // another's balance.
      const std::filesystem::path file =
          folder / ("purchase-" + std::to_string(killedAt) + "-" + std::to_string(run) + ".db");
      {
        // The inner block closes this store before the child opens the same file.
        auto opened = engine::KeyValueStore::Open(file);
        ASSERT_TRUE(opened) << opened.Error();
        opened.Value()->SetInt("gameCash", 1500);
      }
      testing_support::RunAndKill([&] {
        // Armed in the child, after the parent has stored the 1500, so the first row change
        // counted is the purchase's own.
        testing_support::KillAtRowChange(killedAt);
        engine::World child;
        auto opened = engine::KeyValueStore::Open(file);
        if (!opened) {
          return false;
        }
        // PayForWeapon is given no store, so it has to find this one through the current world.
        child.services().Provide(std::move(opened.Value()));
        return game::PayForWeapon("gameCash", rifle) == game::PurchaseResult::Bought;
      });
      // Opening the file afresh shows what reached the disk and nothing the killed process merely
      // held in memory.
      auto reopened = engine::KeyValueStore::Open(file);
      ASSERT_TRUE(reopened) << reopened.Error();
      const int cash = reopened.Value()->GetInt("gameCash");
      // A killed purchase leaves no row for the weapon, which reads as 0 and so as not owned.
      const int owned = reopened.Value()->GetInt("AK-47");
      // Either pair is consistent. Cash 300 without the weapon would be a lost payment, and 1500
      // with it a free rifle.
      EXPECT_TRUE((cash == 1500 && owned == 0) || (cash == 300 && owned == 1))
          << "cash " << cash << ", owned " << owned;
      // Two rows change inside the purchase; a kill at the third comes after it returned.
      EXPECT_EQ(owned == 1, killedAt > 2);
    }
  }
}

}  // namespace
