#pragma once

#include <memory>
#include <mutex>

#include "engine/ads/AdEvent.h"
#include "engine/ads/AdNetwork.h"
#include "engine/core/Handle.h"

namespace engine {

class AdsSdk;

namespace internal {

// Every event an advert object may raise; each object shows the ones of its kind.
struct AdUnitEvents {
  AdEvent<> loaded;
  AdEvent<AdLoadFailure> failedToLoad;
  AdEvent<> opening;
  AdEvent<> started;
  AdEvent<> rewarded;
  AdEvent<> closed;
  AdEvent<> leavingApplication;

  void ClearAll();
};

// The state behind one advert object, shared with the SDK thread's work and with its view so
// that either may outlive the object: empty → loading → loaded → (full-screen) showing →
// empty again when closed. A banner stays loaded, its view placed as soon as it fills.
class AdUnit : public std::enable_shared_from_this<AdUnit> {
 public:
  AdUnit(AdsSdk& sdk, AdSlot slot) : sdk_(sdk), slot_(std::move(slot)) {}

  AdUnitEvents events;

  // Main thread. A load while one is under way, or while an advert is loaded or showing,
  // does nothing: the one under way or on hand answers it.
  // A rewarded video names its ad unit with each load.
  void Load(const std::string* adUnitId = nullptr);
  bool IsLoaded() const;
  // Full-screen formats: shows the loaded advert, taking the screen; says why not in the log.
  void Show();
  // Nothing more is raised or placed; an advert on screen stays until the player closes it.
  void Release();
  // Banners: shown or hidden now, and when it fills.
  void SetBannerShown(bool shown);

 private:
  enum class Stage { Empty, Loading, Loaded, Showing };

  void FinishLoad(AdFill fill);  // SDK thread
  void PlaceBanner();            // main thread
  void OnViewEvent(AdViewEvent event);
  void Raise(const AdEvent<>& event);
  const char* FormatName() const;

  AdsSdk& sdk_;
  AdSlot slot_;  // guarded by mutex_ once shared
  mutable std::mutex mutex_;
  Stage stage_ = Stage::Empty;  // guarded by mutex_
  AdFill fill_;                 // guarded by mutex_
  bool released_ = false;       // guarded by mutex_
  // Main thread only.
  bool bannerShown_ = true;
  Handle<AdView> view_;
};

}  // namespace internal
}  // namespace engine
