/*
 * Overwrites the four advert ids with the network's test ids in test mode, and otherwise leaves
 * the scene's values.
 */
#include "game/services/AdIdsManager.h"

#include "engine/ads/HouseAdNetwork.h"

namespace game {

void AdIdsManager::Awake() {
  if (!TestMode) {
    return;
  }
  using Ids = engine::HouseAdTestIds;
  nimboAppID = Ids::application;
  nimboBannerID = Ids::banner;
  nimboInterstitialID = Ids::interstitial;
  nimboRewardedID = Ids::rewardedVideo;
}

}  // namespace game
