#pragma once

#include <memory>
#include <string>

#include "engine/ads/AdEvent.h"
#include "engine/ads/AdRequest.h"
#include "engine/ads/BannerPlacement.h"
#include "engine/ads/internal/AdUnit.h"

namespace engine {

// A banner advert of the current world's SDK. It goes on screen as soon as it has loaded
// (unless hidden), at its position and size, over the game and under full-screen adverts.
// Its events come on the SDK's thread.
class AdBanner {
 private:
  std::shared_ptr<internal::AdUnit> unit_;

 public:
  AdBanner(std::string adUnitId, BannerSize size, BannerPosition position);
  ~AdBanner() { Release(); }
  AdBanner(const AdBanner&) = delete;
  AdBanner& operator=(const AdBanner&) = delete;

  AdEvent<> onLoaded = unit_->events.loaded;
  AdEvent<AdLoadFailure> onFailedToLoad = unit_->events.failedToLoad;
  AdEvent<> onOpening = unit_->events.opening;
  AdEvent<> onClosed = unit_->events.closed;
  AdEvent<> onLeavingApplication = unit_->events.leavingApplication;

  void Load(const AdRequest& request);
  bool IsLoaded() const { return unit_->IsLoaded(); }
  // On screen (now, or as soon as it loads) or hidden.
  void Show() { unit_->SetBannerShown(true); }
  void Hide() { unit_->SetBannerShown(false); }
  // Takes the banner off the screen; it raises nothing more.
  void Release() { unit_->Release(); }
};

}  // namespace engine
