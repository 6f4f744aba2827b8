/*
 * Buys and equips a weapon in the weapon store, and earns currency from videos in the currency
 * store, checking balances, popups and stored values after each press. The first fixture adds
 * helpers for reading labels and closing the popup; the second builds on it with an advert network
 * whose fill rate the test chooses. Adverts must be installed before the menu is loaded and
 * settled before the store is opened, which StartWithAdverts does in that order. WatchFor then
 * plays a video for a given time and closes it.
 */
#include <memory>
#include <string>

#include "MenuSceneFixture.h"
#include "support/ScriptedAdNetwork.h"
#include <gtest/gtest.h>

#include "content/ads/AdIntegrationNode.h"
#include "content/ads/HouseAdverts.h"
#include "engine/ads/AdsSdk.h"
#include "engine/ads/HouseAdNetwork.h"
#include "engine/input/Input.h"
#include "engine/ui/Text.h"
#include "game/menu/UIPopup.h"
#include "game/mission/GameController.h"
#include "kit/player/FPSPlayer.h"
#include "kit/weapons/PlayerWeapons.h"
#include "kit/weapons/WeaponBehavior.h"

namespace menu_scene_test {
namespace {

// Both paths start at the weapon screen's own node, as Press and Text look them up from there.
const std::string kShelf = "Area/pnl_WeaponShowCase/Content/";
const std::string kSelect = "Area/pnl_Details/btn_SelectWeapon";

class StoreScreensTest : public MenuSceneTest {
 protected:
  // A wrong path is reported by name and gives an empty text, so the caller's comparison fails too
  // but the test does not crash. The node found must carry a Text.
  std::string Text(UIScreenType screen, const std::string& path) {
    engine::Node* node = manager->screenRefs.at(screen)->node().FindChild(path);
    EXPECT_NE(node, nullptr) << path;
    return node != nullptr ? node->GetComponent<engine::Text>()->text : "";
  }
  std::string MenuCash() { return Text(UIScreenType::MainMenu, "Balances/txt_Cash/Value"); }
  // The button is invoked directly, then 40 frames let the popup finish closing before the test
  // goes on.
  void DismissPopup() {
    manager->popup->button1->onClick.Invoke();
    StepFrames(40);
  }
};

// A newcomer buys the AK-47 with the starting cash, equips it and goes into a level holding it.
TEST_F(StoreScreensTest, TheStartingCashBuysTheRifleWhichIsEquippedAndHeldInTheLevel) {
  LoadMenu();
  manager->GoToScreen(UIScreenType::Weapon_Selection);
  SettleFades();
  Press(UIScreenType::Weapon_Selection, kShelf + "AK-47/Tile");
  EXPECT_EQ(Text(UIScreenType::Weapon_Selection, kSelect + "/Face/Label"), "BUY");
  Press(UIScreenType::Weapon_Selection, kSelect);
  EXPECT_EQ(store->GetInt("AK-47"), 1);
  // The rifle costs 1200 of the starting 1500, which leaves the 300 that the main menu must show
  // as well.
  EXPECT_EQ(store->GetInt("gameCash"), 1500 - 1200);
  EXPECT_EQ(MenuCash(), "300") << "the main menu shows the new balance";
  EXPECT_EQ(manager->popup->title->text, "Congratulatins!");
  DismissPopup();

  // The same button now equips: it bought the weapon on the first press, and owning it changes
  // what the second one does.
  Press(UIScreenType::Weapon_Selection, kSelect);
  EXPECT_EQ(store->GetInt("selectedWeapon"), 1);
  ASSERT_TRUE(ButtonOn(UIScreenType::Weapon_Selection, "Area/btn_Next").interactable);
  Press(UIScreenType::Weapon_Selection, "Area/btn_Next");
  SettleFades();
  EXPECT_EQ(Active(), UIScreenType::Loading);

  game::GameController* controller = nullptr;
  // Loading takes a varying number of frames, so this stops at the first one with a controller and
  // gives up after 600.
  for (int frame = 0; frame < 600 && controller == nullptr; ++frame) {
    StepFrames(1);
    controller = game::GameController::Find(world);
  }
  ASSERT_NE(controller, nullptr) << "the loading screen loads the level";
  StepFrames(60);
  kit::WeaponBehavior* held = controller->fps->playerWeapons->CurrentWeapon();
  ASSERT_NE(held, nullptr);
  EXPECT_EQ(held->weaponName(), "AK-47");
}

// Keys (as the pad) work the popup while it is up, and the screen again once it is gone.
TEST_F(StoreScreensTest, EnterPressesThePopupsButtonAndNotTheScreensWhileItIsUp) {
  // With no cash every press of BUY is refused, which is what brings the popup up, both now and at
  // the end.
  store->SetInt("gameCash", 0);
  LoadMenu();
  manager->GoToScreen(UIScreenType::Weapon_Selection);
  SettleFades();
  Press(UIScreenType::Weapon_Selection, kShelf + "AK-47/Tile");
  int buyPresses = 0;
  // Counts presses next to whatever the button already does, so a key that reaches the screen
  // under the popup shows up as an extra one.
  ButtonOn(UIScreenType::Weapon_Selection, kSelect).onClick.AddListener(*manager, [&] {
    ++buyPresses;
  });
  Press(UIScreenType::Weapon_Selection, kSelect);
  StepFrames(30);
  ASSERT_EQ(manager->popup->title->text, "Sorry!");
  // Down and up are fed in separate frames, so each tap is a whole key press and the next one is
  // not taken for a held key.
  const auto tap = [this](engine::KeyCode key) {
    engine::Input::Of(world).Feed(engine::KeyEvent{key, true});
    StepFrames(1);
    engine::Input::Of(world).Feed(engine::KeyEvent{key, false});
    StepFrames(1);
  };
  // Right moves the highlight on to Cancel, which Enter then presses.
  tap(engine::KeyCode::Right);
  tap(engine::KeyCode::Enter);
  EXPECT_EQ(manager->popup->targetScale, 0.0f) << "Cancel took the key";
  EXPECT_EQ(buyPresses, 1) << "the screen's buttons wait under the popup";
  StepFrames(40);

  // The screen answers again, from the button nearest its held-back Next: BUY.
  tap(engine::KeyCode::Enter);
  EXPECT_EQ(buyPresses, 2);
  // The cash is still 0, so this BUY is refused as well and the popup opens again.
  EXPECT_EQ(manager->popup->targetScale, 1.0f);
}

// The currency store over the real ad integration and our advert network, filling every
// load or none.
class CurrencyStoreScreenTest : public StoreScreensTest {
 protected:
  // Installs the network, builds the node that uses it, and only then loads the menu. The adverts
  // are settled before the store opens, so a press finds them loaded or, at a fill rate of 0,
  // already refused.
  void StartWithAdverts(double fillRate) {
    engine::HouseAdSettings settings;
    settings.fillRate = fillRate;
    settings.loadDelaySeconds = 0.0;
    settings.closeButtonDelaySeconds = 0.0;
    // A one-second video lets 1.5 s count as watched to the end and 0.25 s as closed early.
    settings.videoSeconds = 1.0;
    engine::AdsSdk::Install(
        world, std::make_unique<engine::HouseAdNetwork>(settings, content::HouseAdverts()));
    {
      engine::World::BuildScope scope(world);
      content::BuildAdIntegrationNode(world);
    }
    LoadMenu();
    testing_support::SettleAdverts(world);
    manager->GoToScreen(UIScreenType::Store);
    SettleFades();
  }

  // Real seconds pass with the video up, then Escape closes it.
  void WatchFor(double seconds) {
    ASSERT_TRUE(engine::AdsSdk::Of(world).IsShowingFullScreen());
    // Quarter seconds are exact in binary, so the count of steps is too: 1.5 s takes six steps and
    // 0.25 s one.
    for (double waited = 0.0; waited < seconds; waited += 0.25) {
      world.Step(0.25);
    }
    engine::Input::Of(world).Feed(engine::KeyEvent{engine::KeyCode::Escape, true});
    StepFrames(2);
    engine::Input::Of(world).Feed(engine::KeyEvent{engine::KeyCode::Escape, false});
    testing_support::SettleAdverts(world);
  }
};

TEST_F(CurrencyStoreScreenTest, AFullFillRatePaysEachGiftForAVideoWatchedToTheEnd) {
  StartWithAdverts(1.0);
  Press(UIScreenType::Store, "Area/Gifts/pnl_btn_FreeGold/btn_FreeGold");
  WatchFor(1.5);
  // The gift adds 500 to the starting 50 coins; the cash must not move.
  EXPECT_EQ(store->GetInt("gameCoin"), 550);
  EXPECT_EQ(store->GetInt("gameCash"), 1500);
  EXPECT_EQ(Text(UIScreenType::MainMenu, "Balances/txt_Coin/Value"), "550");

  Press(UIScreenType::Store, "Area/Gifts/pnl_btn_FreeCash/btn_FreeCash");
  WatchFor(0.25);  // closed before the end
  // A video closed early pays nothing, and the next press shows that it does not use up the gift
  // either.
  EXPECT_EQ(store->GetInt("gameCash"), 1500);
  Press(UIScreenType::Store, "Area/Gifts/pnl_btn_FreeCash/btn_FreeCash");
  WatchFor(1.5);
  EXPECT_EQ(store->GetInt("gameCash"), 2000);
  EXPECT_EQ(store->GetInt("gameCoin"), 550);
}

TEST_F(CurrencyStoreScreenTest, AnEmptyFillRateSaysSorryAndPaysNothing) {
  StartWithAdverts(0.0);
  Press(UIScreenType::Store, "Area/Gifts/pnl_btn_FreeGold/btn_FreeGold");
  EXPECT_FALSE(engine::AdsSdk::Of(world).IsShowingFullScreen());
  EXPECT_EQ(manager->popup->title->text, "Sorry");
  EXPECT_EQ(manager->popup->description->text,
            "Right Now there is no video ad is available. Please try later.");
  DismissPopup();
  EXPECT_EQ(manager->popup->targetScale, 0.0f);
  // The starting balances, 50 coins and 1500 cash, are untouched.
  EXPECT_EQ(store->GetInt("gameCoin"), 50);
  EXPECT_EQ(store->GetInt("gameCash"), 1500);
}

}  // namespace
}  // namespace menu_scene_test
