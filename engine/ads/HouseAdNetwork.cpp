/*
 * Answers loads with the game's own adverts and builds their views. Fill picks an advert by index
 * on the SDK's thread, and MakeView later looks the index up on the main thread. The settings and
 * advert list are const after construction, so both threads read them without a lock, while the
 * generator and the last-shown time each stay on one thread.
 */
#include "engine/ads/HouseAdNetwork.h"

#include <algorithm>

#include "engine/ads/HouseBannerAd.h"
#include "engine/ads/HouseFullScreenAd.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace engine {
namespace {

// Guarantees at least one advert, which Fill and MakeView rely on: with an empty list, size() - 1
// would wrap round to a huge index.
std::vector<HouseAdvert> OrGeneric(std::vector<HouseAdvert> adverts) {
  if (adverts.empty()) {
    HouseAdvert generic;
    generic.headline = "Your game here";
    generic.tagline = "House adverts of this game's own network.";
    generic.callToAction = "Find out more";
    adverts.push_back(generic);
  }
  return adverts;
}

}  // namespace

HouseAdNetwork::HouseAdNetwork(HouseAdSettings settings, std::vector<HouseAdvert> adverts)
    : settings_(settings), adverts_(OrGeneric(std::move(adverts))), random_(settings.seed) {}

bool HouseAdNetwork::IsTestId(std::string_view adUnitId) {
  return adUnitId == HouseAdTestIds::banner || adUnitId == HouseAdTestIds::interstitial ||
         adUnitId == HouseAdTestIds::rewardedVideo;
}

double HouseAdNetwork::LoadDelaySeconds(const AdSlot& /*slot*/) {
  return std::clamp(settings_.loadDelaySeconds, 0.0, HouseAdSettings::kMaxLoadDelaySeconds);
}

AdFill HouseAdNetwork::Fill(const AdSlot& slot) {
  if (!settings_.enabled) {
    return AdFill::Failure("adverts are turned off");
  }
  if (slot.adUnitId.empty()) {
    return AdFill::Failure("the ad unit id is empty");
  }
  // The checks above return before anything is drawn, so refused loads don't shift the sequence
  // that a seed gives. A rate of 1 fills every load that gets here, 0 none.
  if (!std::bernoulli_distribution(std::clamp(settings_.fillRate, 0.0, 1.0))(random_)) {
    return AdFill::Failure("no advert available");
  }
  std::uniform_int_distribution<size_t> pick(0, adverts_.size() - 1);
  return AdFill::Filled(pick(random_), IsTestId(slot.adUnitId));
}

bool HouseAdNetwork::MayShow(AdFormat format, double realSeconds) const {
  if (format != AdFormat::Interstitial || !lastInterstitialShown_) {
    return true;
  }
  // An interstitial shown at 100 s with the 45 s interval holds the next back until 145 s. The
  // first one has no earlier time and passes above.
  return DeadlineReached(realSeconds,
                         *lastInterstitialShown_ + settings_.interstitialIntervalSeconds);
}

Handle<AdView> HouseAdNetwork::MakeView(Node& parent, const AdSlot& slot, const AdFill& fill) {
  const HouseAdvert& advert = adverts_[std::min(fill.advert, adverts_.size() - 1)];
  if (slot.format == AdFormat::Banner) {
    return &HouseBannerAd::Build(parent, advert, slot.size, slot.position, fill.test);
  }
  if (slot.format == AdFormat::Interstitial) {
    // The interval runs from the building of the view, not from its closing, and rewarded videos
    // neither start it nor wait for it.
    lastInterstitialShown_ = parent.world().clock().unscaledTime();
  }
  return &HouseFullScreenAd::Build(parent, advert, slot.format == AdFormat::RewardedVideo,
                                   fill.test,
                                   {settings_.closeButtonDelaySeconds, settings_.videoSeconds});
}

}  // namespace engine
