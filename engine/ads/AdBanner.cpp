/*
 * Makes the banner's ad unit in the SDK of whichever world is current at construction, and starts
 * loads without passing the request on.
 */
#include "engine/ads/AdBanner.h"

#include "engine/ads/AdsSdk.h"
#include "engine/core/World.h"

namespace engine {

AdBanner::AdBanner(std::string adUnitId, BannerSize size, BannerPosition position)
    : unit_(std::make_shared<internal::AdUnit>(
          AdsSdk::Of(World::Current()),
          AdSlot{AdFormat::Banner, std::move(adUnitId), size, position})) {}

void AdBanner::Load(const AdRequest& /*request*/) {
  unit_->Load();
}

}  // namespace engine
