#include "kit/weapons/ImpactSurface.h"

#include "engine/core/Node.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RaycastHit.h"
#include "kit/Layers.h"

namespace kit {

ImpactSurface SurfaceOf(const engine::RaycastHit& hit) {
  // The layers say it: every collider of a fighter sits on the NPC or the player layer.
  if (const engine::Node* node = hit.node.Get()) {
    if (node->layer() == kNpcLayer || node->layer() == kPlayerLayer) {
      return ImpactSurface::Flesh;
    }
  }
  const engine::Collider* collider = hit.collider.Get();
  if (collider == nullptr) {
    return ImpactSurface::Hard;
  }
  if (collider->surface == "metal") {
    return ImpactSurface::Metal;
  }
  if (collider->surface == "wood") {
    return ImpactSurface::Wood;
  }
  return ImpactSurface::Hard;
}

}  // namespace kit
