/*
 * Tests the free gift of the currency store against a fake ad service. FreeGift asks the installed
 * service for a rewarded video; the service calls back when the video was watched to the end, and
 * that callback pays the gold or cash. Without a video the player gets a popup and no gift.
 */
#include <functional>
#include <memory>

#include "StoreFixture.h"
#include <gtest/gtest.h>

#include "game/mission/Adverts.h"

namespace {

using store_testing::StoreTest;

// An ad integration whose video is there or not, and is watched to the end or closed early.
class FakeAdverts : public game::AdvertService {
 public:
  bool videoReady = true;
  bool watchToTheEnd = true;
  int asked = 0;
  int shown = 0;
  void ShowInterstitial() override {}
  bool HasRewardedVideo() override {
    ++asked;
    return videoReady;
  }
  // Calls back before it returns, so a test can check the balances straight after FreeGift. A
  // video closed early simply never calls back.
  void ShowRewardedVideo(std::function<void()> onRewarded) override {
    ++shown;
    if (watchToTheEnd) {
      onRewarded();
    }
  }
};

class CurrencyStoreTest : public StoreTest {
 protected:
  FakeAdverts& InstallAdverts() {
    auto fake = std::make_unique<FakeAdverts>();
    // Taken before the move: ownership passes on, but the object stays where it is, so the caller
    // can still steer and read it.
    FakeAdverts& adverts = *fake;
    game::Adverts::Install(world, std::move(fake));
    return adverts;
  }
};

TEST_F(CurrencyStoreTest, AWatchedVideoPaysItsGiftOnceAndTheMenuShowsIt) {
  struct Case {
    bool gold;
    int goldAfter;
    int cashAfter;
  };
  // A gift adds 500 to one balance and leaves the other alone: 50 + 500 = 550 gold, or 1500 + 500
  // = 2000 cash.
  for (const Case& c : {Case{true, 550, 1500}, Case{false, 50, 2000}}) {
    SCOPED_TRACE(c.gold ? "gold" : "cash");
    store->SetInt("gameCoin", 50);
    store->SetInt("gameCash", 1500);
    BuildStores();
    FakeAdverts& adverts = InstallAdverts();
    currencyStore->FreeGift(c.gold);
    EXPECT_EQ(adverts.shown, 1);
    EXPECT_EQ(Stored("gameCoin"), c.goldAfter);
    EXPECT_EQ(Stored("gameCash"), c.cashAfter);
    EXPECT_EQ(MenuBalance(c.gold ? "txt_Coin" : "txt_Cash"),
              std::to_string(c.gold ? c.goldAfter : c.cashAfter));
    EXPECT_FALSE(PopupUp()) << "no popup confirms a gift";
    // The next case builds a new menu, so the old one must be gone first; the frame lets the
    // removal finish.
    world.Destroy(*root);
    StepFrames(1);
  }
}

TEST_F(CurrencyStoreTest, AVideoClosedEarlyPaysNothing) {
  BuildStores();
  FakeAdverts& adverts = InstallAdverts();
  adverts.watchToTheEnd = false;
  currencyStore->FreeGift(true);
  currencyStore->FreeGift(false);
  // Both videos did run, so the unchanged balances come from the missing callback and not from a
  // missing video.
  EXPECT_EQ(adverts.shown, 2);
  EXPECT_EQ(Stored("gameCoin"), 50);
  EXPECT_EQ(Stored("gameCash"), 1500);
}

TEST_F(CurrencyStoreTest, WithNoVideoTheSorryPopupShowsAndOkClosesIt) {
  for (const bool withIntegration : {true, false}) {
    SCOPED_TRACE(withIntegration ? "no video loaded" : "no ad integration in this run");
    BuildStores();
    if (withIntegration) {
      InstallAdverts().videoReady = false;
    }
    currencyStore->FreeGift(true);
    EXPECT_TRUE(PopupUp());
    EXPECT_EQ(PopupTitle(), "Sorry");
    EXPECT_EQ(PopupText(), "Right Now there is no video ad is available. Please try later.");
    EXPECT_EQ(PopupButton(), "OK");
    EXPECT_EQ(Stored("gameCoin"), 50);
    PressPopupButton();
    EXPECT_FALSE(PopupUp());
    world.Destroy(*root);
    StepFrames(30);
  }
}

}  // namespace
