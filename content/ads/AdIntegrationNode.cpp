/*
 * Builds the one node that holds the advert ids and the integration that shows the adverts.
 */
#include "content/ads/AdIntegrationNode.h"

#include <string>

#include "engine/ads/BannerPlacement.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "game/services/AdIdsManager.h"
#include "game/services/IntegrationManager.h"

namespace content {

engine::Node& BuildAdIntegrationNode(engine::World& world, bool testMode) {
  engine::Node& node = world.CreateNode("IntegrationManager");
  auto& ids = node.AddComponent<game::AdIdsManager>();
  ids.TestMode = testMode;
  // Along the top: the bottom of the screen holds the on-screen controls.
  ids.bannerPosition = engine::BannerPosition::Top;
  // The advert ids all derive from the application's identifier: "a.b" gives "a.b/banner",
  // "a.b/interstitial" and "a.b/rewarded-video". They are filled in before the IntegrationManager
  // joins the node, so it never shares it with half-set ids.
  const std::string application(engine::kApplicationIdentifier);
  ids.nimboAppID = application;
  ids.nimboBannerID = application + "/banner";
  ids.nimboInterstitialID = application + "/interstitial";
  ids.nimboRewardedID = application + "/rewarded-video";
  node.AddComponent<game::IntegrationManager>();
  return node;
}

}  // namespace content
