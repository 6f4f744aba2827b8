#pragma once

#include <memory>
#include <string>

#include "engine/ads/AdEvent.h"
#include "engine/ads/AdRequest.h"
#include "engine/ads/internal/AdUnit.h"

namespace engine {

class AdsSdk;

// The SDK's one rewarded-video object: a full-screen video advert that earns the player a
// reward when watched to the end (onRewarded), and nothing when closed early. Its events come
// on the SDK's thread; "rewarded" and "closed" may come in either order.
class AdRewardedVideo {
 private:
  std::shared_ptr<internal::AdUnit> unit_;

 public:
  // Made by the SDK only; AdsSdk::rewardedVideo() and Instance() give the shared one.
  explicit AdRewardedVideo(AdsSdk& sdk);
  ~AdRewardedVideo() { unit_->Release(); }
  AdRewardedVideo(const AdRewardedVideo&) = delete;
  AdRewardedVideo& operator=(const AdRewardedVideo&) = delete;

  // The current world's.
  static AdRewardedVideo& Instance();

  AdEvent<> onLoaded = unit_->events.loaded;
  AdEvent<AdLoadFailure> onFailedToLoad = unit_->events.failedToLoad;
  AdEvent<> onOpening = unit_->events.opening;
  AdEvent<> onStarted = unit_->events.started;
  AdEvent<> onRewarded = unit_->events.rewarded;
  AdEvent<> onClosed = unit_->events.closed;
  AdEvent<> onLeavingApplication = unit_->events.leavingApplication;

  // Loads a video for the ad unit; while one is loading or loaded this does nothing more.
  void Load(const AdRequest& request, const std::string& adUnitId);
  bool IsLoaded() const { return unit_->IsLoaded(); }
  // Takes the screen with the loaded video until the player closes it; nothing without one.
  void Show() { unit_->Show(); }
};

}  // namespace engine
