#pragma once

#include <memory>
#include <string>

#include "engine/ads/AdEvent.h"
#include "engine/ads/AdRequest.h"
#include "engine/ads/internal/AdUnit.h"

namespace engine {

// A full-screen advert of the current world's SDK, shown between screens. One object loads
// and shows one advert; make a new one for the next. Its events come on the SDK's thread.
class AdInterstitial {
 private:
  std::shared_ptr<internal::AdUnit> unit_;

 public:
  explicit AdInterstitial(std::string adUnitId);
  ~AdInterstitial() { Release(); }
  AdInterstitial(const AdInterstitial&) = delete;
  AdInterstitial& operator=(const AdInterstitial&) = delete;

  AdEvent<> onLoaded = unit_->events.loaded;
  AdEvent<AdLoadFailure> onFailedToLoad = unit_->events.failedToLoad;
  AdEvent<> onOpening = unit_->events.opening;
  AdEvent<> onClosed = unit_->events.closed;
  AdEvent<> onLeavingApplication = unit_->events.leavingApplication;

  void Load(const AdRequest& request);
  // Loaded and allowed on screen now (the network may hold adverts back for a while).
  bool IsLoaded() const { return unit_->IsLoaded(); }
  // Takes the screen with the loaded advert until the player closes it; nothing without one.
  void Show() { unit_->Show(); }
  // Raises nothing more; an advert on screen stays until the player closes it.
  void Release() { unit_->Release(); }
};

}  // namespace engine
