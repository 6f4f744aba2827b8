#pragma once

#include "engine/ads/AdView.h"
#include "engine/ads/BannerPlacement.h"
#include "engine/ads/HouseAdvert.h"

namespace engine {

class RectTransform;

// A house advert as a banner strip at its position, over the game and under full-screen
// adverts. Touches on it stop there, as on a real banner.
class HouseBannerAd : public AdView {
 public:
  // Builds the banner as a new node under `parent`, inside the caller's build scope.
  static HouseBannerAd& Build(Node& parent, const HouseAdvert& advert, BannerSize size,
                              BannerPosition position, bool test);

  RectTransform& strip() const { return *strip_; }

 private:
  Handle<RectTransform> strip_;
};

}  // namespace engine
