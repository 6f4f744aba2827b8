#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector.h"

namespace engine {
class World;
}

namespace kit {

// A body of water the player can wade and swim in: a box standing on its node (the node's
// position is the centre of the water's floor, its yaw turns the box), whose top face is the
// surface. Water is level, so the node's pitch and roll are ignored. The movement body and the
// under-water view find the zones of their world with At; nothing else needs wiring.
class WaterZone : public engine::Component {
 public:
  engine::Vector3 size{1.0f};                   // metres: width (x), depth (y), length (z)
  engine::Vector3 colour{0.10f, 0.36f, 0.40f};  // sRGB in [0, 1], seen from under the surface
  float visibility = 8.0f;                      // metres one sees under water, > 0

  // World height of the surface, metres.
  float SurfaceHeight() const;
  // The point is inside the box: over its footprint, between its floor and its surface.
  bool Contains(engine::Vector3 point) const;

  // The enabled zone of the world holding the point, the one with the highest surface where
  // zones overlap; none when the point is in no water.
  static WaterZone* At(engine::World& world, engine::Vector3 point);

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace kit
