/*
 * Drives the advert SDK from start-up to quit. Awake finds the ids and registers the instance;
 * Start then initialises the SDK and requests the banner, the interstitial and the rewarded video.
 * Each interstitial is a new object, while the rewarded video is one shared object that is loaded
 * again when it closes or when a check finds none ready. The SDK's events come back through
 * OnMainThread, so the flags for the banner and the reward are touched on the main thread without
 * locks.
 */
#include "game/services/IntegrationManager.h"

#include <cassert>

#include "engine/ads/AdsSdk.h"
#include "engine/analytics/Analytics.h"
#include "engine/core/Log.h"
#include "game/state/SingletonSlots.h"

namespace game {
namespace {

// The slot holds a plain Component handle and is returned by reference, so that Awake can store
// through it.
engine::Handle<engine::Component>& SlotIn(engine::World& world) {
  return SingletonSlots::Of(world).For<IntegrationManager>().instance;
}

}  // namespace

IntegrationManager* IntegrationManager::Instance() {
  engine::World* world = engine::World::CurrentOrNull();
  // The cast relies on this slot holding nothing but an IntegrationManager. With no current world
  // the answer is null, so callers must test it.
  return world != nullptr ? static_cast<IntegrationManager*>(SlotIn(*world).Get()) : nullptr;
}

// The level is part of the event's name, so each level reports under a name of its own: level 3
// ends in "level of : 3".
std::string IntegrationManager::QuitEventName(int level) {
  return "FORCEFULLY ... Game Shutdown at level of : " + std::to_string(level);
}

// The ids beside it, kept across loads, and the instance: no check for an earlier one.
void IntegrationManager::Awake() {
  // Found here because Start reads the ids through config without testing it again.
  config = GetComponent<AdIdsManager>();
  assert(config && "IntegrationManager: add an AdIdsManager to its node first");
  world().KeepAcrossLoads(node());
  SlotIn(world()) = this;
}

void IntegrationManager::Start() {
  InitializeAds();
}

void IntegrationManager::OnApplicationQuit() {
  engine::Analytics::SendCustomEvent(QuitEventName(currentLevel));
}

void IntegrationManager::InitializeAds() {
  // The splash's InitialScene loads the main menu: one owner of that step.
  InitNimboAds();
}

void IntegrationManager::InitNimboAds() {
  // Not waiting for the initialisation: the SDK answers the requests after it.
  engine::AdsSdk::Of(world()).Initialize(config->nimboAppID);
  RequestNimboBanner();
  RequestNimboInterstitial();
  RequestNimboRewardedAd();
}

// Once, at start-up; the SDK puts the banner on screen as soon as it has loaded.
void IntegrationManager::RequestNimboBanner() {
  bannerView = std::make_unique<engine::AdBanner>(
      config->nimboBannerID, engine::BannerSize::Standard(), config->bannerPosition);
  // The handlers are attached before Load, so that no event of this request can come ahead of
  // them.
  bannerView->onLoaded.Add(OnMainThread(&IntegrationManager::HandleOnBannerLoaded));
  bannerView->onFailedToLoad.Add(OnMainThread(&IntegrationManager::HandleOnBannerFailedToLoad));
  bannerView->onOpening.Add(OnMainThread(&IntegrationManager::HandleOnBannerOpened));
  bannerView->onClosed.Add(OnMainThread(&IntegrationManager::HandleOnBannerClosed));
  bannerView->onLeavingApplication.Add(
      OnMainThread(&IntegrationManager::HandleOnBannerLeftApplication));
  bannerView->Load(CreateAdRequest());
}

void IntegrationManager::HandleOnBannerLoaded() {
  // The SDK has put the banner up by itself, so the flag is set without a Show call;
  // HideNimboBanner would otherwise take the banner for hidden and leave it up.
  isBannerVisible = true;
}

void IntegrationManager::ShowBanner() {
  ShowNimboBanner();
}

void IntegrationManager::HideBanner() {
  HideNimboBanner();
}

void IntegrationManager::ShowNimboBanner() {
  // The flag keeps repeated calls from the SDK: the second of two ShowBanner calls in a row finds
  // it true and shows nothing anew.
  if (!isBannerVisible && bannerView) {
    bannerView->Show();
  }
  isBannerVisible = true;
}

void IntegrationManager::HideNimboBanner() {
  if (isBannerVisible && bannerView) {
    bannerView->Hide();
  }
  isBannerVisible = false;
}

void IntegrationManager::RequestNimboInterstitial() {
  // The first request finds nothing to release; later ones release the earlier advert before its
  // pointer is replaced.
  if (interstitial) {
    interstitial->Release();
  }
  interstitial = std::make_unique<engine::AdInterstitial>(config->nimboInterstitialID);
  interstitial->onLoaded.Add(OnMainThread(&IntegrationManager::HandleOnAdLoaded));
  interstitial->onFailedToLoad.Add(OnMainThread(&IntegrationManager::HandleOnAdFailedToLoad));
  interstitial->onOpening.Add(OnMainThread(&IntegrationManager::HandleOnAdOpened));
  interstitial->onClosed.Add(OnMainThread(&IntegrationManager::HandleOnAdClosed));
  interstitial->onLeavingApplication.Add(
      OnMainThread(&IntegrationManager::HandleOnAdLeavingApplication));
  interstitial->Load(CreateAdRequest());
}

void IntegrationManager::ShowInterstitial() {
  ShowNimboInterstitialAD();
}

// Shown or not, the next one is requested at once.
void IntegrationManager::ShowNimboInterstitialAD() {
  // An interstitial that is still loading is passed over, so the caller never waits for one.
  if (interstitial && interstitial->IsLoaded()) {
    interstitial->Show();
  }
  RequestNimboInterstitial();
}

// The handlers of the shared object are attached once.
void IntegrationManager::RequestNimboRewardedAd() {
  // The SDK owns this shared object, hence the raw pointer. Running this method twice would attach
  // every handler twice, so later loads go through RequestRewardBasedVideo alone.
  rewardBasedVideo = &engine::AdRewardedVideo::Instance();
  rewardBasedVideo->onLoaded.Add(OnMainThread(&IntegrationManager::HandleRewardBasedVideoLoaded));
  rewardBasedVideo->onFailedToLoad.Add(
      OnMainThread(&IntegrationManager::HandleRewardBasedVideoFailedToLoad));
  rewardBasedVideo->onOpening.Add(OnMainThread(&IntegrationManager::HandleRewardBasedVideoOpened));
  rewardBasedVideo->onStarted.Add(OnMainThread(&IntegrationManager::HandleRewardBasedVideoStarted));
  rewardBasedVideo->onRewarded.Add(
      OnMainThread(&IntegrationManager::HandleRewardBasedVideoRewarded));
  rewardBasedVideo->onClosed.Add(OnMainThread(&IntegrationManager::HandleRewardBasedVideoClosed));
  rewardBasedVideo->onLeavingApplication.Add(
      OnMainThread(&IntegrationManager::HandleRewardBasedVideoLeftApplication));
  RequestRewardBasedVideo();
}

void IntegrationManager::RequestRewardBasedVideo() {
  // Null until Start has run, so an earlier HasRewardedVideo requests nothing and answers false.
  if (rewardBasedVideo != nullptr) {
    rewardBasedVideo->Load(CreateAdRequest(), config->nimboRewardedID);
  }
}

bool IntegrationManager::HasRewardedVideo() {
  if (rewardBasedVideo != nullptr && rewardBasedVideo->IsLoaded()) {
    // Within this class the flag is raised only here, so ShowRewardedVideo shows nothing until a
    // call to this method has answered true.
    isNimboRewardedAvailable = true;
    return true;
  }
  isNimboRewardedAvailable = false;
  // Each call that finds no video asks for another load, so calling this every frame would repeat
  // the request every frame.
  RequestRewardBasedVideo();
  return false;
}

// The flag, not the SDK's live state, decides.
void IntegrationManager::ShowRewardedVideo(std::function<void()> _successCallBack) {
  // Replaced even when no video is shown, so the callback of an earlier call is lost either way.
  rewardCallBack = std::move(_successCallBack);
  if (isNimboRewardedAvailable) {
    // Set before Show, so that the reward event cannot come ahead of it.
    rewardOwed_ = true;
    rewardBasedVideo->Show();
  }
}

// The callback stays stored after it has run.
void IntegrationManager::HandleRewardBasedVideoRewarded() {
  // A second reward event for the same video finds the flag down and pays nothing. With an empty
  // callback nothing is paid and the flag stays up.
  if (rewardCallBack && rewardOwed_) {
    rewardOwed_ = false;
    rewardCallBack();
  }
}

void IntegrationManager::HandleRewardBasedVideoClosed() {
  // Gets the next video ready. rewardOwed_ is left as it is, because the reward event may still
  // follow the close.
  RequestRewardBasedVideo();
}

void IntegrationManager::HandleRewardBasedVideoLoaded() {
  engine::Log::Info("HandleRewardBasedVideoLoaded event received");
}

// A failed load is not retried here; the next HasRewardedVideo that finds no video requests one.
void IntegrationManager::HandleRewardBasedVideoFailedToLoad(const engine::AdLoadFailure& failure) {
  engine::Log::Info("HandleRewardBasedVideoFailedToLoad event received with message: {}",
                    failure.message);
}

void IntegrationManager::HandleRewardBasedVideoOpened() {
  engine::Log::Info("HandleRewardBasedVideoOpened event received");
}

void IntegrationManager::HandleRewardBasedVideoStarted() {
  engine::Log::Info("HandleRewardBasedVideoStarted event received");
}

void IntegrationManager::HandleRewardBasedVideoLeftApplication() {
  engine::Log::Info("HandleRewardBasedVideoLeftApplication event received");
}

}  // namespace game
