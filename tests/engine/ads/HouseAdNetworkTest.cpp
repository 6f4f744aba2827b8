/*
 * Tests the house network at two levels. The first tests call Fill directly and look at its
 * answer, with no world or SDK thread involved. The later ones install the network in a world and
 * watch an interstitial's IsLoaded, which depends both on the load delay in real time and on the
 * interval since the last interstitial was shown on the world's unscaled clock.
 */
#include <chrono>
#include <thread>

#include "support/ScriptedAdNetwork.h"
#include "support/WorldFixture.h"
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/ads/AdInterstitial.h"
#include "engine/ads/HouseAdNetwork.h"
#include "engine/input/Input.h"

namespace {

using engine::AdFormat;
using engine::AdSlot;
using engine::HouseAdNetwork;
using engine::HouseAdSettings;

AdSlot Slot(std::string id) {
  return AdSlot{.format = AdFormat::RewardedVideo, .adUnitId = std::move(id)};
}

TEST(HouseAdNetworkTest, FillsAtItsRateOrSaysWhyNot) {
  struct Case {
    const char* what;
    HouseAdSettings settings;
    std::string adUnitId;
    bool filled;
    const char* failure;
  };
  // Each settings object departs from the defaults in one field, so a wrong answer points at that
  // field.
  HouseAdSettings off;
  off.enabled = false;
  HouseAdSettings empty;
  empty.fillRate = 0.0;
  const Case cases[] = {
      {"full rate", {}, "video", true, ""},
      {"rate 0", empty, "video", false, "no advert available"},
      {"adverts off", off, "video", false, "adverts are turned off"},
      {"no ad unit id", {}, "", false, "the ad unit id is empty"},
  };
  for (const Case& test : cases) {
    HouseAdNetwork network(test.settings, {});
    // Repeated because filling is a matter of chance: one lucky draw must not hide a rate that is
    // wrong.
    for (int load = 0; load < 20; ++load) {
      const engine::AdFill fill = network.Fill(Slot(test.adUnitId));
      ASSERT_EQ(fill.filled, test.filled) << test.what;
      EXPECT_EQ(fill.failureMessage, test.failure) << test.what;
    }
  }
}

TEST(HouseAdNetworkTest, AHalfRateFillsAboutHalfTheLoadsAndTestIdsGetTestAdverts) {
  HouseAdSettings settings;
  settings.fillRate = 0.5;
  HouseAdNetwork network(settings, {});
  int filled = 0;
  for (int load = 0; load < 1000; ++load) {
    filled += network.Fill(Slot("video")).filled ? 1 : 0;
  }
  // For 1000 independent draws at 0.5 the standard deviation is about 16, so the bounds of 400 and
  // 600 lie some six deviations from 500 and chance alone will hardly ever cross them.
  EXPECT_GT(filled, 400);
  EXPECT_LT(filled, 600);

  HouseAdNetwork always({}, {});
  EXPECT_TRUE(always.Fill(Slot(std::string(engine::HouseAdTestIds::rewardedVideo))).test);
  EXPECT_FALSE(always.Fill(Slot("com.example/video")).test);
}

class HouseAdNetworkWorldTest : public testing_support::WorldTest {
 protected:
  void Install(HouseAdSettings settings) {
    engine::AdsSdk::Install(
        world, std::make_unique<HouseAdNetwork>(settings, std::vector<engine::HouseAdvert>{}));
  }
};

TEST_F(HouseAdNetworkWorldTest, EachLoadTakesItsDelay) {
  HouseAdSettings settings;
  settings.loadDelaySeconds = 0.2;
  Install(settings);
  engine::AdInterstitial interstitial("interstitial");
  // Read before Load, so the measured time cannot come out shorter than the delay itself.
  const auto asked = std::chrono::steady_clock::now();
  interstitial.Load({});
  testing_support::SettleAdverts(world);
  EXPECT_FALSE(interstitial.IsLoaded()) << "must not be loaded before its delay";
  // The delay runs on the real clock, so the test polls. The five-second limit turns a load that
  // never arrives into a failure instead of a hang.
  while (!interstitial.IsLoaded() &&
         std::chrono::steady_clock::now() - asked < std::chrono::seconds(5)) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_TRUE(interstitial.IsLoaded());
  EXPECT_GE(std::chrono::steady_clock::now() - asked, std::chrono::milliseconds(200));
}

TEST_F(HouseAdNetworkWorldTest, InterstitialsAreShownAtLeastTheIntervalApartInRealTime) {
  HouseAdSettings settings;
  settings.loadDelaySeconds = 0.0;
  settings.interstitialIntervalSeconds = 45.0;
  settings.closeButtonDelaySeconds = 0.0;
  Install(settings);
  engine::AdInterstitial first("first");
  engine::AdInterstitial second("second");
  first.Load({});
  second.Load({});
  testing_support::SettleAdverts(world);
  ASSERT_TRUE(second.IsLoaded()) << "nothing shown yet: no interval to wait";
  // Taken just before Show, as the interval counts from the showing; the frames stepped below are
  // part of the 45 seconds.
  const double shownAt = world.clock().unscaledTime();
  first.Show();
  StepFrames(2);
  // The close delay is 0, so Escape can close the advert straight away.
  engine::Input::Of(world).Feed(engine::KeyEvent{engine::KeyCode::Escape, true});
  StepFrames(2);
  ASSERT_FALSE(engine::AdsSdk::Of(world).IsShowingFullScreen());

  world.clock().SetTimeScale(0.0);  // real time counts, whatever the game's clock does
  // One long step to 44.99 s after the showing. If four frames of 1/60 s have gone by, it is 45 -
  // 0.067 - 0.01, about 44.92 s.
  world.Step(shownAt + 45.0 - world.clock().unscaledTime() - 0.01);
  // The same advert reported loaded before the first was shown: the interval withholds a fill that
  // has already arrived.
  EXPECT_FALSE(second.IsLoaded()) << "must not be offered inside the interval";
  second.Show();
  EXPECT_FALSE(engine::AdsSdk::Of(world).IsShowingFullScreen());
  world.Step(0.01);
  EXPECT_TRUE(second.IsLoaded());
}

}  // namespace
