#include "game/mission/Adverts.h"

#include "engine/core/World.h"
#include "game/services/IntegrationManager.h"

namespace game {
namespace {

// The world's service slot: the registry keys services by type, and the interface is abstract.
struct InstalledAdverts {
  std::unique_ptr<AdvertService> service;
};

// The run's ad integration seen through the level's door; it holds nothing of its own, so one
// serves every world.
class IntegrationAdverts : public AdvertService {
 public:
  void ShowInterstitial() override { IntegrationManager::Instance()->ShowInterstitial(); }
  bool HasRewardedVideo() override { return IntegrationManager::Instance()->HasRewardedVideo(); }
  void ShowRewardedVideo(std::function<void()> onRewarded) override {
    IntegrationManager::Instance()->ShowRewardedVideo(std::move(onRewarded));
  }
};

}  // namespace

AdvertService* Adverts::Instance() {
  engine::World* world = engine::World::CurrentOrNull();
  if (world == nullptr) {
    return nullptr;
  }
  // A service installed by hand (a test's) comes first, then the splash scene's integration.
  if (const auto* installed = world->services().Find<InstalledAdverts>();
      installed != nullptr && installed->service != nullptr) {
    return installed->service.get();
  }
  static IntegrationAdverts integration;
  return IntegrationManager::Instance() != nullptr ? &integration : nullptr;
}

void Adverts::Install(engine::World& world, std::unique_ptr<AdvertService> service) {
  world.services().FindOrProvide<InstalledAdverts>().service = std::move(service);
}

}  // namespace game
