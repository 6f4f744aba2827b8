#pragma once

#include <cstddef>
#include <string>

#include "engine/ads/AdView.h"
#include "engine/ads/BannerPlacement.h"
#include "engine/core/Handle.h"

namespace engine {

class Node;

enum class AdFormat { Banner, Interstitial, RewardedVideo };

// One advert object's place in the network: what it shows and under which ad unit id.
struct AdSlot {
  AdFormat format = AdFormat::Interstitial;
  std::string adUnitId;
  BannerSize size = BannerSize::Standard();          // banners only
  BannerPosition position = BannerPosition::Bottom;  // banners only
};

// A network's answer to a load.
struct AdFill {
  bool filled = false;
  std::string failureMessage;  // why not, when not filled
  size_t advert = 0;           // which of the network's adverts, for its view
  bool test = false;           // answered for a test id: the view says it is a test advert

  static AdFill Failure(std::string message) {
    AdFill fill;
    fill.failureMessage = std::move(message);
    return fill;
  }
  static AdFill Filled(size_t advert, bool test) {
    AdFill fill;
    fill.filled = true;
    fill.advert = advert;
    fill.test = test;
    return fill;
  }
};

// The network behind the SDK's advert objects. Loads are answered on the SDK's thread, views
// made on the main thread; a network keeps what each thread uses apart.
class AdNetwork {
 public:
  virtual ~AdNetwork() = default;

  // Main thread, when a load is asked for: how long it takes (seconds of real time).
  virtual double LoadDelaySeconds(const AdSlot& slot) = 0;
  // SDK thread, once the delay has passed: whether an advert fills the slot.
  virtual AdFill Fill(const AdSlot& slot) = 0;
  // Main thread: whether a loaded advert of this format may be shown now (a frequency cap);
  // `realSeconds` is the run's unscaled time.
  virtual bool MayShow(AdFormat format, double realSeconds) const = 0;
  // Main thread: adds the view of a filled advert under `parent`, inside the caller's build
  // scope; a full-screen view counts as shown from now.
  virtual Handle<AdView> MakeView(Node& parent, const AdSlot& slot, const AdFill& fill) = 0;
};

}  // namespace engine
