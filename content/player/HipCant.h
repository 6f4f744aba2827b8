#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector.h"
#include "kit/UpdateOrder.h"

namespace kit {
class Ironsights;
}

namespace content {

// On a view model's root: turns the weapon a few degrees at the hip, its muzzle in toward the
// crosshair so its near side shows, and straightens it as the sights come up, so aimed it is
// square to the view again and its sights are where they were measured.
class HipCant : public engine::Component {
 public:
  int UpdateOrder() const override { return kit::kUpdateWeapons; }

  engine::Handle<kit::Ironsights> ironsights;
  engine::Vector3 hipAngles{0.0f};  // Euler degrees at the hip

  void LateUpdate() override;
};

}  // namespace content
