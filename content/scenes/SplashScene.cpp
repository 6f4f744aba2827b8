#include "content/scenes/SplashScene.h"

#include "content/ads/AdIntegrationNode.h"
#include "content/promo/PromotionFeedNode.h"
#include "content/scenes/GameStateObject.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/World.h"
#include "game/services/IntegrationManager.h"

namespace content {

void BuildSplashScene(engine::World& world) {
  engine::Node& camera = world.CreateNode("Main Camera");
  camera.SetTag("MainCamera");
  camera.AddComponent<engine::AudioListener>();

  AddGameStateObject(world);
  AddPromotionFeed(world);
  // A splash loaded again (the level's Home before the main menu exists) keeps the integration
  // it made the first time.
  if (game::IntegrationManager::Instance() == nullptr) {
    BuildAdIntegrationNode(world);
  }
}

}  // namespace content
