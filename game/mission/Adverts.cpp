#include "game/mission/Adverts.h"

#include "engine/core/World.h"

namespace game {
namespace {

// The world's service slot: the registry keys services by type, and the interface is abstract.
struct InstalledAdverts {
  std::unique_ptr<AdvertService> service;
};

}  // namespace

AdvertService* Adverts::Instance() {
  engine::World* world = engine::World::CurrentOrNull();
  const InstalledAdverts* installed =
      world != nullptr ? world->services().Find<InstalledAdverts>() : nullptr;
  return installed != nullptr ? installed->service.get() : nullptr;
}

void Adverts::Install(engine::World& world, std::unique_ptr<AdvertService> service) {
  world.services().FindOrProvide<InstalledAdverts>().service = std::move(service);
}

}  // namespace game
