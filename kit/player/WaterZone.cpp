#include "kit/player/WaterZone.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/math/Rotation.h"

namespace kit {
namespace {

// The world's enabled zones, so that the per-frame queries of the body and the camera look at
// a handful of zones rather than at every component of the scene.
struct EnabledZones {
  std::vector<engine::Handle<WaterZone>> zones;
};

EnabledZones* Find(engine::World& world) {
  return world.services().Find<EnabledZones>();
}

}  // namespace

float WaterZone::SurfaceHeight() const {
  return node().transform().position().y + size.y;
}

bool WaterZone::Contains(engine::Vector3 point) const {
  // Into the box's own frame, turned by its yaw alone.
  const engine::Transform& place = node().transform();
  const float yaw = place.eulerAngles().y;
  const engine::Vector3 local =
      engine::Rotate(engine::AngleAxis(-yaw, engine::kVectorUp), point - place.position());
  return std::abs(local.x) <= size.x * 0.5f && std::abs(local.z) <= size.z * 0.5f &&
         local.y >= 0.0f && local.y <= size.y;
}

WaterZone* WaterZone::At(engine::World& world, engine::Vector3 point) {
  EnabledZones* enabled = Find(world);
  if (enabled == nullptr) {
    return nullptr;
  }
  WaterZone* found = nullptr;
  for (const engine::Handle<WaterZone>& handle : enabled->zones) {
    WaterZone* zone = handle.Get();
    if (zone != nullptr && zone->Contains(point) &&
        (found == nullptr || zone->SurfaceHeight() > found->SurfaceHeight())) {
      found = zone;
    }
  }
  return found;
}

void WaterZone::OnEnable() {
  EnabledZones* enabled = Find(world());
  if (enabled == nullptr) {
    enabled = &world().services().Provide(std::make_unique<EnabledZones>());
  }
  enabled->zones.emplace_back(this);
}

void WaterZone::OnDisable() {
  // Gone while the world tears down: the list may already be gone too.
  if (EnabledZones* enabled = Find(world())) {
    std::erase_if(enabled->zones, [this](const engine::Handle<WaterZone>& handle) {
      return handle.Get() == nullptr || handle.Get() == this;
    });
  }
}

}  // namespace kit
