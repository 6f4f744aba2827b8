#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "kit/UpdateOrder.h"

namespace kit {

class MouseLook;

// Weapon sway, on the weapon holder: the weapon turns a little against the look and settles,
// so it seems to have weight. The camera switches it off in third person.
class GunSway : public engine::Component {
 public:
  int UpdateOrder() const override { return kit::kUpdateWeapons; }

  engine::Handle<MouseLook> mouseLook;
  float swayAmount = 0.08f;  // degrees of tilt per degree looked
  float maxSwayDegrees = 4.0f;
  float settleRate = 8.0f;  // per second

  float localRaise = 0.0f;  // degrees the weapon tilts up
  float localSide = 0.0f;   // degrees the weapon turns sideways

 protected:
  void OnDisable() override;
  void LateUpdate() override;
};

}  // namespace kit
