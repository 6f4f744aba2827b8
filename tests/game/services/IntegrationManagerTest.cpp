/*
 * Runs the advert integration against a scripted network and checks what it requests, shows, pays
 * out and logs. Start() creates the ids and the integration on one node, runs a frame and lets the
 * pending adverts settle, so the start-up requests are normally answered when it returns. Tests
 * steer the network through `fills`, `delaySeconds` and `script`, which must be set before the
 * request or show they are meant for. SettleAdverts then delivers the answers before results are
 * read.
 */
#include <fstream>
#include <sstream>
#include <thread>

#include "support/ScriptedAdNetwork.h"
#include "support/TempFolder.h"
#include "support/WorldFixture.h"
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/ads/AdsSdk.h"
#include "engine/ads/HouseAdNetwork.h"
#include "engine/analytics/Analytics.h"
#include "engine/core/Log.h"
#include "game/services/AdIdsManager.h"
#include "game/services/IntegrationManager.h"

namespace {

using engine::AdViewEvent;
using game::IntegrationManager;
using testing_support::ScriptedAdNetwork;

// The integration on its node with the scene's ids, started, behind a scripted network.
class IntegrationTest : public testing_support::WorldTest {
 protected:
  IntegrationManager& Start(bool testMode = false) {
    IntegrationManager* integration = nullptr;
    {
      // The scope closes with the inner block, before the first frame, and the ids are filled in
      // before the integration is added beside them.
      const engine::World::BuildScope scope(world);
      engine::Node& node = world.CreateNode("IntegrationManager");
      auto& ids = node.AddComponent<game::AdIdsManager>();
      ids.TestMode = testMode;
      ids.nimboAppID = "app";
      ids.nimboBannerID = "banner";
      ids.nimboInterstitialID = "interstitial";
      ids.nimboRewardedID = "video";
      integration = &node.AddComponent<IntegrationManager>();
    }
    StepFrames(1);
    testing_support::SettleAdverts(world);
    return *integration;
  }

  // Counts under the scene's id, which test mode replaces, so this suits only a start without test
  // mode.
  int VideoRequests() { return network.Count(network.Requests(), "video"); }

  // Installed while the fixture is constructed, so it is in place before any Start() sends
  // requests.
  ScriptedAdNetwork& network = ScriptedAdNetwork::InstallIn(world);
};

TEST_F(IntegrationTest, TestModeReplacesTheScenesIdsBeforeStartUpUsesThem) {
  using Ids = engine::HouseAdTestIds;
  IntegrationManager& integration = Start(/*testMode=*/true);
  EXPECT_EQ(integration.config->nimboAppID, Ids::application);
  EXPECT_THAT(network.Requests(),
              testing::ElementsAre(Ids::banner, Ids::interstitial, Ids::rewardedVideo))
      << "banner, interstitial and video, in that order, under the test ids";
}

TEST_F(IntegrationTest, StartUpRequestsEachAdvertUnderTheScenesIdsAndIsTheInstance) {
  EXPECT_EQ(IntegrationManager::Instance(), nullptr);
  IntegrationManager& integration = Start();
  EXPECT_EQ(IntegrationManager::Instance(), &integration);
  EXPECT_TRUE(engine::AdsSdk::Of(world).initialized());
  EXPECT_THAT(network.Requests(), testing::ElementsAre("banner", "interstitial", "video"));
  EXPECT_TRUE(integration.isBannerVisible) << "the banner shows as soon as it has loaded";
  EXPECT_TRUE(world.SurvivesLoads(integration.node()));
}

// The reward runs once per video watched, on the main thread, whatever order the SDK sends
// "rewarded" and "closed" in, and never for a video closed early; every close asks for the
// next video.
TEST_F(IntegrationTest, TheRewardRunsOncePerWatchedVideoInAnyOrderOfRewardedAndClosed) {
  IntegrationManager& integration = Start();
  struct Case {
    const char* what;
    // What the network reports for the shown video, in this order.
    std::vector<AdViewEvent> script;
    int rewards;
  };
  const Case cases[] = {
      {"rewarded, then closed",
       {AdViewEvent::Opened, AdViewEvent::Started, AdViewEvent::Rewarded, AdViewEvent::Closed},
       1},
      {"closed, then rewarded",
       {AdViewEvent::Opened, AdViewEvent::Started, AdViewEvent::Closed, AdViewEvent::Rewarded},
       1},
      {"rewarded twice",
       {AdViewEvent::Opened, AdViewEvent::Rewarded, AdViewEvent::Rewarded, AdViewEvent::Closed},
       1},
      {"closed early", {AdViewEvent::Opened, AdViewEvent::Started, AdViewEvent::Closed}, 0},
  };
  const std::thread::id mainThread = std::this_thread::get_id();
  // All cases share one integration, so each also depends on the previous one having loaded the
  // next video.
  for (const Case& test : cases) {
    network.script = test.script;
    int rewards = 0;
    // Stays true if the reward never runs, which is why the "closed early" case passes this check
    // as well.
    bool onMainThread = true;
    ASSERT_TRUE(integration.HasRewardedVideo()) << test.what;
    const int requestsBefore = VideoRequests();
    integration.ShowRewardedVideo([&] {
      ++rewards;
      onMainThread = onMainThread && std::this_thread::get_id() == mainThread;
    });
    // Must run before the results are read and before the iteration ends, because the reward
    // callback refers to this iteration's local variables.
    testing_support::SettleAdverts(world);
    EXPECT_EQ(rewards, test.rewards) << test.what;
    EXPECT_TRUE(onMainThread) << test.what;
    EXPECT_EQ(VideoRequests(), requestsBefore + 1) << test.what << ": the next video is asked for";
  }
}

TEST_F(IntegrationTest, AfterSeveralFalseAnswersOneWatchedVideoStillPaysOnce) {
  network.fills = false;
  IntegrationManager& integration = Start();
  // Created after Start(), so the failed start-up request is not in this log: three failures are
  // counted against four requests.
  const engine::LogCapture log;
  for (int ask = 0; ask < 3; ++ask) {
    EXPECT_FALSE(integration.HasRewardedVideo());
    // Lets the failure arrive before the next question, so each false answer finds no load under
    // way and makes a request of its own.
    testing_support::SettleAdverts(world);
  }
  EXPECT_EQ(VideoRequests(), 4) << "start-up and each false answer";
  EXPECT_EQ(
      log.Count("HandleRewardBasedVideoFailedToLoad event received with message: no fill today"),
      3u);

  network.fills = true;
  // Still false, as nothing has loaded yet, but asking starts the load that the next check finds
  // ready.
  EXPECT_FALSE(integration.HasRewardedVideo());
  testing_support::SettleAdverts(world);
  ASSERT_TRUE(integration.HasRewardedVideo());
  network.script = {AdViewEvent::Opened, AdViewEvent::Rewarded, AdViewEvent::Closed};
  int rewards = 0;
  integration.ShowRewardedVideo([&rewards] { ++rewards; });
  testing_support::SettleAdverts(world);
  EXPECT_EQ(rewards, 1);
}

TEST_F(IntegrationTest, AVideoLoadedAfterTheShowRequestIsNotShownByIt) {
  network.fills = false;
  IntegrationManager& integration = Start();
  network.fills = true;
  const engine::LogCapture log;
  EXPECT_FALSE(integration.HasRewardedVideo());
  int rewards = 0;
  // Called while the load is still under way. The request must lapse and not wait for the video,
  // so the reward is never paid.
  integration.ShowRewardedVideo([&rewards] { ++rewards; });
  testing_support::SettleAdverts(world);
  EXPECT_TRUE(log.Contains("HandleRewardBasedVideoLoaded event received"));
  EXPECT_FALSE(engine::AdsSdk::Of(world).IsShowingFullScreen());
  EXPECT_EQ(rewards, 0);
  EXPECT_TRUE(integration.HasRewardedVideo()) << "it waits for the next offer";
}

TEST_F(IntegrationTest, TwoInterstitialCallsWithNothingLoadedEachReleaseTheLoadAndStartAnew) {
  // An hour's delay keeps the start-up load unanswered, so the first call finds nothing to show.
  network.delaySeconds = 3600.0;
  IntegrationManager& integration = Start();
  integration.ShowInterstitial();
  // Only requests made from here on are answered at once. The start-up load and the first call's
  // load stay pending, and each is released by the call that follows it.
  network.delaySeconds = 0.0;
  integration.ShowInterstitial();
  testing_support::SettleAdverts(world);
  EXPECT_FALSE(engine::AdsSdk::Of(world).IsShowingFullScreen());
  // One request from start-up and one from each of the two calls.
  EXPECT_EQ(network.Count(network.Requests(), "interstitial"), 3);
  EXPECT_EQ(network.Count(network.Fills(), "interstitial"), 1)
      << "only the latest load is answered";
  EXPECT_TRUE(integration.interstitial->IsLoaded());

  integration.ShowInterstitial();
  EXPECT_TRUE(engine::AdsSdk::Of(world).IsShowingFullScreen());
  EXPECT_EQ(network.Count(network.Requests(), "interstitial"), 4)
      << "the next is asked for at once";
}

TEST_F(IntegrationTest, HideAndShowBannerFollowTheFlag) {
  IntegrationManager& integration = Start();
  ASSERT_NE(world.FindNode("ScriptedAdvert"), nullptr);
  integration.HideBanner();
  EXPECT_FALSE(integration.isBannerVisible);
  // Hiding must take the advert's node out of the world, not just clear the flag.
  EXPECT_EQ(world.FindNode("ScriptedAdvert"), nullptr);
  integration.ShowBanner();
  EXPECT_TRUE(integration.isBannerVisible);
  EXPECT_NE(world.FindNode("ScriptedAdvert"), nullptr);
}

// The splash's own controller loads the main menu; the integration loads no scene.
TEST_F(IntegrationTest, LeavesTheMainMenuLoadToTheSplash) {
  int menuLoads = 0;
  // The loader only counts, so a load by the integration at any time in the 600 frames would show
  // up.
  world.scenes().Register(1, "Main menu", [&menuLoads](engine::World&) { ++menuLoads; });
  Start();
  StepFrames(600);
  EXPECT_EQ(menuLoads, 0);
}

TEST_F(IntegrationTest, QuittingSendsTheShutdownEventWithTheCurrentLevel) {
  testing_support::TempFolder folder;
  // Installed before the integration starts, so its events go to the file that is read back after
  // quitting.
  engine::Analytics::Install(world, folder / "analytics.jsonl");
  IntegrationManager& integration = Start();
  integration.currentLevel = 12;
  world.Quit();
  std::ifstream in(folder / "analytics.jsonl");
  std::string line;
  // Only the first line is read, so the shutdown event must also be the first one recorded.
  std::getline(in, line);
  EXPECT_THAT(line,
              testing::StartsWith(
                  "{\"event\": \"FORCEFULLY ... Game Shutdown at level of : 12\", \"time\": "));
}

TEST_F(IntegrationTest, ALaterIntegrationTakesTheInstanceAndANewWorldHasNone) {
  IntegrationManager& first = Start();
  IntegrationManager& second = Start();
  EXPECT_NE(&first, &second);
  EXPECT_EQ(IntegrationManager::Instance(), &second);
  // Merely creating another world clears the instance, although the fixture's world and both
  // integrations still exist.
  engine::World fresh;
  EXPECT_EQ(IntegrationManager::Instance(), nullptr);
}

}  // namespace
