#pragma once

#include <string>

#include "engine/ads/BannerPlacement.h"
#include "engine/core/Component.h"

namespace game {

// The advert ids of the game, set in the splash scene on the same node as the
// IntegrationManager. With TestMode the four ids become the network's published test ids
// when the component is created, whatever the scene set.
class AdIdsManager : public engine::Component {
 public:
  bool TestMode = false;
  engine::BannerPosition bannerPosition = engine::BannerPosition::Bottom;
  std::string nimboAppID;
  std::string nimboBannerID;
  std::string nimboInterstitialID;
  std::string nimboRewardedID;

 protected:
  void Awake() override;
};

}  // namespace game
