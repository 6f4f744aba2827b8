/*
 * Drives interstitial, rewarded video and banner objects against a scripted network, then checks
 * the events, requests, log lines and nodes that result. A load goes from the advert object to the
 * SDK's thread and on to the network, and its answer comes back the same way, so the tests call
 * SettleAdverts before judging a load. Handlers run on that thread too, which is why the lists
 * they fill are guarded by a mutex.
 */
#include <condition_variable>
#include <mutex>
#include <thread>

#include "support/ScriptedAdNetwork.h"
#include "support/WorldFixture.h"
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/ads/AdBanner.h"
#include "engine/ads/AdInterstitial.h"
#include "engine/ads/AdRewardedVideo.h"
#include "engine/core/Log.h"

namespace {

using engine::AdViewEvent;
using testing_support::ScriptedAdNetwork;
using testing_support::SettleAdverts;

class AdObjectsTest : public testing_support::WorldTest {
 protected:
  // Holds the SDK's thread until the returned release is called, so that what is posted
  // meanwhile waits behind it.
  std::function<void()> StallSdkThread() {
    // Shared ownership keeps the gate alive for both the posted work and the returned function,
    // whichever is finished with it last.
    auto gate = std::make_shared<Gate>();
    sdk().thread().Post([gate] {
      std::unique_lock lock(gate->mutex);
      // The predicate covers a release that comes before the SDK's thread gets here: it finds open
      // already true and does not wait. It also sends a spurious wake-up back to sleep.
      gate->opened.wait(lock, [&gate] { return gate->open; });
    });
    return [gate] {
      {
        std::lock_guard lock(gate->mutex);
        gate->open = true;
      }
      gate->opened.notify_all();
    };
  }

  engine::AdsSdk& sdk() { return engine::AdsSdk::Of(world); }
  engine::Node* AdvertNode(std::string_view name) { return world.FindNode(name); }

  // The base class has built the world by the time this runs, and the network is in place before a
  // test body starts.
  ScriptedAdNetwork& network = ScriptedAdNetwork::InstallIn(world);

 private:
  struct Gate {
    std::mutex mutex;
    std::condition_variable opened;
    bool open = false;
  };
};

TEST_F(AdObjectsTest, EventsComeOnTheSdksThreadNeverTheGames) {
  engine::AdInterstitial interstitial("interstitial");
  std::mutex mutex;
  std::vector<std::thread::id> raisedOn;
  // Runs on the thread that raises the event, so the id it stores is that thread's.
  auto note = [&] {
    std::lock_guard lock(mutex);
    raisedOn.push_back(std::this_thread::get_id());
  };
  interstitial.onLoaded.Add(note);
  interstitial.onOpening.Add(note);
  interstitial.onClosed.Add(note);
  interstitial.Load({});
  SettleAdverts(world);
  ASSERT_TRUE(interstitial.IsLoaded());
  interstitial.Show();
  SettleAdverts(world);
  std::lock_guard lock(mutex);
  ASSERT_EQ(raisedOn.size(), 3u) << "loaded, opening, closed";
  for (std::thread::id id : raisedOn) {
    EXPECT_NE(id, std::this_thread::get_id());
  }
  EXPECT_FALSE(interstitial.IsLoaded()) << "a shown advert is used up";
}

TEST_F(AdObjectsTest, ALoadUnderWayAnswersAnotherAndAReleasedOneNeverReachesTheNetwork) {
  // With the SDK's thread held, neither video load can finish before the second is asked for, and
  // the interstitial can be released while its load is still queued.
  const std::function<void()> release = StallSdkThread();
  engine::AdRewardedVideo& video = sdk().rewardedVideo();
  video.Load({}, "video");
  video.Load({}, "video");
  auto interstitial = std::make_unique<engine::AdInterstitial>("gone");
  bool raised = false;
  interstitial->onFailedToLoad.Add([&raised](const engine::AdLoadFailure&) { raised = true; });
  interstitial->onLoaded.Add([&raised] { raised = true; });
  interstitial->Load({});
  interstitial->Release();
  release();
  SettleAdverts(world);
  // Two calls, one request: the second Load found the first still under way. The fills hold no
  // "gone", so the released load was dropped before the network was asked.
  EXPECT_EQ(network.Count(network.Requests(), "video"), 1);
  EXPECT_THAT(network.Fills(), testing::ElementsAre("video"));
  EXPECT_FALSE(raised);
  EXPECT_TRUE(video.IsLoaded());
}

TEST_F(AdObjectsTest, AFailedLoadSaysWhyAndAnotherMayFollow) {
  network.fills = false;
  engine::AdRewardedVideo& video = sdk().rewardedVideo();
  std::vector<std::string> failures;
  std::mutex mutex;
  video.onFailedToLoad.Add([&](const engine::AdLoadFailure& failure) {
    std::lock_guard lock(mutex);
    failures.push_back(failure.message);
  });
  video.Load({}, "video");
  SettleAdverts(world);
  // Asked after the first failure has been delivered. Were the object still counted as loading,
  // this call would be swallowed and one message would arrive instead of two.
  video.Load({}, "video");
  SettleAdverts(world);
  EXPECT_FALSE(video.IsLoaded());
  std::lock_guard lock(mutex);
  EXPECT_THAT(failures, testing::ElementsAre("no fill today", "no fill today"));
}

TEST_F(AdObjectsTest, ShowingWithNothingLoadedShowsNothingAndSaysSo) {
  const engine::LogCapture log;
  engine::AdInterstitial interstitial("interstitial");
  interstitial.Show();
  StepFrames(1);
  EXPECT_FALSE(sdk().IsShowingFullScreen());
  EXPECT_TRUE(log.Contains("no interstitial is ready to show"));
}

TEST_F(AdObjectsTest, OneFullScreenAdvertAtATimeAndAReleasedOneStaysUntilClosed) {
  network.script = {AdViewEvent::Opened};  // stays on screen
  engine::AdInterstitial first("first");
  engine::AdRewardedVideo& video = sdk().rewardedVideo();
  bool closedRaised = false;
  first.onClosed.Add([&closedRaised] { closedRaised = true; });
  first.Load({});
  video.Load({}, "video");
  SettleAdverts(world);
  first.Show();
  // Released while on screen: the object gives up its events, but the advert's node and the SDK's
  // full-screen state last until the view reports Closed.
  first.Release();
  const engine::LogCapture log;
  video.Show();
  SettleAdverts(world);
  EXPECT_TRUE(log.Contains("another advert is on screen; the rewarded video is not shown"));
  EXPECT_TRUE(video.IsLoaded()) << "the refused video waits its turn";
  engine::Node* shown = AdvertNode("ScriptedAdvert");
  ASSERT_NE(shown, nullptr) << "the released interstitial stays on screen";

  // Plays the part of the player closing the advert, since the script stops at Opened.
  shown->GetComponent<ScriptedAdNetwork::View>()->Report(AdViewEvent::Closed);
  SettleAdverts(world);
  EXPECT_FALSE(sdk().IsShowingFullScreen());
  EXPECT_FALSE(closedRaised) << "a released advert raises nothing more";
  // No new Load is needed: the refusal left the video loaded, and the closed interstitial has
  // freed the screen.
  video.Show();
  EXPECT_TRUE(sdk().IsShowingFullScreen());
}

TEST_F(AdObjectsTest, ABannerGoesOnScreenWhenLoadedUnlessHiddenAndGoesWhenReleased) {
  engine::AdBanner banner("banner", engine::BannerSize::Standard(), engine::BannerPosition::Top);
  banner.Load({});
  EXPECT_EQ(AdvertNode("ScriptedAdvert"), nullptr) << "must not show before it has loaded";
  SettleAdverts(world);
  ASSERT_NE(AdvertNode("ScriptedAdvert"), nullptr);
  banner.Hide();
  EXPECT_EQ(AdvertNode("ScriptedAdvert"), nullptr) << "hidden (finding sees active nodes)";
  banner.Show();
  EXPECT_NE(AdvertNode("ScriptedAdvert"), nullptr);
  banner.Release();
  // A frame is run before looking, so the node's removal need not be immediate.
  StepFrames(1);
  EXPECT_EQ(AdvertNode("ScriptedAdvert"), nullptr);

  engine::AdBanner hiddenFirst("banner", engine::BannerSize::Standard(),
                               engine::BannerPosition::Top);
  // Hiding before there is anything to hide must be remembered and applied when the load
  // completes.
  hiddenFirst.Hide();
  hiddenFirst.Load({});
  SettleAdverts(world);
  EXPECT_TRUE(hiddenFirst.IsLoaded());
  EXPECT_EQ(AdvertNode("ScriptedAdvert"), nullptr) << "hidden before it loaded";
}

}  // namespace
