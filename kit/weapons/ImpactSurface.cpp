#include "kit/weapons/ImpactSurface.h"

#include "engine/core/Node.h"
#include "kit/Layers.h"

namespace kit {

ImpactSurface SurfaceOf(const engine::Node& node) {
  // The layers say it: every collider of a fighter sits on the NPC or the player layer.
  const int layer = node.layer();
  return layer == kNpcLayer || layer == kPlayerLayer ? ImpactSurface::Flesh : ImpactSurface::Hard;
}

}  // namespace kit
