/*
 * Sorts a raycast hit into a surface kind, by the node's layer first and by the collider's surface
 * name after that.
 */
#include "kit/weapons/ImpactSurface.h"

#include <string_view>
#include <utility>

#include "engine/core/Node.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RaycastHit.h"
#include "kit/Layers.h"

namespace kit {

ImpactSurface SurfaceOf(const engine::RaycastHit& hit) {
  // The layers say it: every collider of a fighter sits on the NPC or the player layer.
  if (const engine::Node* node = hit.node.Get()) {
    // Tested before the name, so a character's collider marked "metal" still counts as flesh.
    if (node->layer() == kNpcLayer || node->layer() == kPlayerLayer) {
      return ImpactSurface::Flesh;
    }
  }
  const engine::Collider* collider = hit.collider.Get();
  if (collider == nullptr) {
    return ImpactSurface::Hard;
  }
  static const std::pair<std::string_view, ImpactSurface> kSurfaces[] = {
      {"metal", ImpactSurface::Metal}, {"wood", ImpactSurface::Wood},
      {"dirt", ImpactSurface::Dirt},   {"grass", ImpactSurface::Dirt},
      {"sand", ImpactSurface::Sand},   {"snow", ImpactSurface::Snow}};
  for (const auto& [name, surface] : kSurfaces) {
    // The whole name must match; an empty or unlisted one falls through to Hard.
    if (collider->surface == name) {
      return surface;
    }
  }
  return ImpactSurface::Hard;
}

}  // namespace kit
