#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Node.h"
#include "kit/UpdateOrder.h"

namespace kit {

class CamAndWeapAnims;
class FPSWalker;
class Ironsights;

// Keeps the camera's parent at the player's eyes in scenes without a camera controller (the
// practice range, tests): the feet plus the lean, the smoothed head height and the step bob.
class HeadFollow : public engine::Component {
 public:
  int UpdateOrder() const override { return kit::kUpdateCamera; }

  engine::Handle<FPSWalker> walker;
  engine::Handle<CamAndWeapAnims> camAnims;
  engine::Handle<Ironsights> ironsights;

  float dampOrg = 1.62f;  // smoothed head height, metres

 protected:
  void Start() override;
  void LateUpdate() override;

 private:
  float dampVelocity_ = 0.0f;
};

}  // namespace kit
