/*
 * Starts its ad unit with an empty id, because the id comes with each load, and finds the shared
 * object through the current world's SDK.
 */
#include "engine/ads/AdRewardedVideo.h"

#include "engine/ads/AdsSdk.h"
#include "engine/core/World.h"

namespace engine {

AdRewardedVideo::AdRewardedVideo(AdsSdk& sdk)
    : unit_(std::make_shared<internal::AdUnit>(
          sdk, AdSlot{.format = AdFormat::RewardedVideo, .adUnitId = {}})) {}

AdRewardedVideo& AdRewardedVideo::Instance() {
  return AdsSdk::Of(World::Current()).rewardedVideo();
}

void AdRewardedVideo::Load(const AdRequest& /*request*/, const std::string& adUnitId) {
  unit_->Load(&adUnitId);
}

}  // namespace engine
