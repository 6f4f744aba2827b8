#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/ads/AdBanner.h"
#include "engine/ads/AdInterstitial.h"
#include "engine/ads/AdRequest.h"
#include "engine/ads/AdRewardedVideo.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/World.h"
#include "game/services/AdIdsManager.h"

namespace game {

// The one way the game shows adverts (a banner, interstitials, rewarded videos) and sends its
// quit event. It sits on a node of the splash scene beside the AdIdsManager, survives every
// later scene load, and is reached through Instance(). Its start initialises the SDK and
// requests one advert of each kind (the splash's InitialScene, not this, loads the main menu).
//
// The SDK raises its events on its own thread; every handler here runs on the main thread,
// posted there in the order the SDK sent them, and is dropped with the component.
class IntegrationManager : public engine::Component {
 public:
  // The current world's instance, set when the component is created (a later one takes its
  // place); null before that and once it is destroyed.
  static IntegrationManager* Instance();

  engine::Handle<AdIdsManager> config;
  std::function<void()> rewardCallBack;
  // The career level being played, sent with the quit event: the mission controller sets it
  // when a level starts; it is 0 in the menus.
  int currentLevel = 0;
  std::unique_ptr<engine::AdBanner> bannerView;
  std::unique_ptr<engine::AdInterstitial> interstitial;
  engine::AdRewardedVideo* rewardBasedVideo = nullptr;
  bool isBannerVisible = false;
  bool isNimboRewardedAvailable = false;

  // Shows the interstitial if one is loaded, then always requests the next.
  void ShowInterstitial();
  void ShowBanner();
  void HideBanner();
  // True if a rewarded video is loaded now; otherwise requests one and answers false.
  bool HasRewardedVideo();
  // Keeps the callback and, if the latest HasRewardedVideo answered true, shows the video. The
  // callback runs once when the video earns its reward, never when it is closed early.
  void ShowRewardedVideo(std::function<void()> _successCallBack);

  static std::string QuitEventName(int level);

 protected:
  void Awake() override;
  void Start() override;
  void OnApplicationQuit() override;

 private:
  void InitializeAds();
  void InitNimboAds();
  static engine::AdRequest CreateAdRequest() { return {}; }
  void RequestNimboBanner();
  void ShowNimboBanner();
  void HideNimboBanner();
  void RequestNimboInterstitial();
  void ShowNimboInterstitialAD();
  void RequestNimboRewardedAd();
  void RequestRewardBasedVideo();

  void HandleOnBannerLoaded();
  void HandleOnBannerFailedToLoad(const engine::AdLoadFailure& /*failure*/) {}
  void HandleOnBannerOpened() {}
  void HandleOnBannerClosed() {}
  void HandleOnBannerLeftApplication() {}

  void HandleOnAdLoaded() {}
  void HandleOnAdFailedToLoad(const engine::AdLoadFailure& /*failure*/) {}
  void HandleOnAdOpened() {}
  void HandleOnAdClosed() {}
  void HandleOnAdLeavingApplication() {}

  void HandleRewardBasedVideoLoaded();
  void HandleRewardBasedVideoFailedToLoad(const engine::AdLoadFailure& failure);
  void HandleRewardBasedVideoOpened();
  void HandleRewardBasedVideoStarted();
  void HandleRewardBasedVideoRewarded();
  void HandleRewardBasedVideoClosed();
  void HandleRewardBasedVideoLeftApplication();

  // A handler for the SDK's thread that runs `handler` on the main thread.
  template <typename... Args>
  std::function<void(Args...)> OnMainThread(void (IntegrationManager::*handler)(Args...));

  // Set by each video shown, taken by its first reward: the reward is paid at most once per
  // video, whichever of "rewarded" and "closed" comes first.
  bool rewardOwed_ = false;
};

template <typename... Args>
std::function<void(Args...)> IntegrationManager::OnMainThread(
    void (IntegrationManager::*handler)(Args...)) {
  engine::World* world = &this->world();
  const engine::Handle<IntegrationManager> self(this);
  return [world, self, handler](Args... args) {
    world->PostToMainThread(self, [self, handler, args...] { (self.Get()->*handler)(args...); });
  };
}

}  // namespace game
