/*
 * Makes a full-screen slot's ad unit in the SDK of the world current at construction; a load drops
 * its request and starts that unit.
 */
#include "engine/ads/AdInterstitial.h"

#include "engine/ads/AdsSdk.h"
#include "engine/core/World.h"

namespace engine {

AdInterstitial::AdInterstitial(std::string adUnitId)
    : unit_(std::make_shared<internal::AdUnit>(
          AdsSdk::Of(World::Current()),
          AdSlot{.format = AdFormat::Interstitial, .adUnitId = std::move(adUnitId)})) {}

void AdInterstitial::Load(const AdRequest& /*request*/) {
  unit_->Load();
}

}  // namespace engine
