#pragma once

#include <optional>
#include <random>
#include <string_view>
#include <vector>

#include "engine/ads/AdNetwork.h"
#include "engine/ads/HouseAdSettings.h"
#include "engine/ads/HouseAdvert.h"

namespace engine {

// The ids the network publishes for testing: any application may use them, and their adverts
// are marked as test adverts.
struct HouseAdTestIds {
  static constexpr std::string_view application = "house-test-application";
  static constexpr std::string_view banner = "house-test-banner";
  static constexpr std::string_view interstitial = "house-test-interstitial";
  static constexpr std::string_view rewardedVideo = "house-test-rewarded-video";
};

// Our own advert network, with no network access: its adverts are the game's own, handed to
// it as posters, drawn by the engine. Each load takes the set delay and fills at the set rate
// (a miss says "no advert available"), every load fails while adverts are turned off, an
// empty ad unit id never fills, and an interstitial reads as not loaded until the set
// interval has passed since the last one was shown.
class HouseAdNetwork : public AdNetwork {
 public:
  // Without adverts it shows a generic one.
  HouseAdNetwork(HouseAdSettings settings, std::vector<HouseAdvert> adverts);

  const HouseAdSettings& settings() const { return settings_; }
  static bool IsTestId(std::string_view adUnitId);

  double LoadDelaySeconds(const AdSlot& slot) override;
  AdFill Fill(const AdSlot& slot) override;
  bool MayShow(AdFormat format, double realSeconds) const override;
  Handle<AdView> MakeView(Node& parent, const AdSlot& slot, const AdFill& fill) override;

 private:
  const HouseAdSettings settings_;
  const std::vector<HouseAdvert> adverts_;
  std::mt19937 random_;                          // the SDK's thread only
  std::optional<double> lastInterstitialShown_;  // the main thread only; unscaled seconds
};

}  // namespace engine
