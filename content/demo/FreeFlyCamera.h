#pragma once

#include "engine/core/Component.h"
#include "kit/UpdateOrder.h"

namespace content {

// A camera that flies anywhere: WASD or the left stick to move, Q/E or the
// triggers for down and up, Shift or the left shoulder to go fast, and the
// mouse (with the right button held) or the right stick to look.
class FreeFlyCamera : public engine::Component {
 public:
  int UpdateOrder() const override { return kit::kUpdateCamera; }

  float speed = 6.0f;  // metres per second
  float fastMultiplier = 4.0f;
  float mouseDegreesPerPixel = 0.15f;
  float stickDegreesPerSecond = 120.0f;

 protected:
  void Start() override;
  void Update() override;

 private:
  void Look(float yawDegrees, float pitchDegrees);

  float yaw_ = 0.0f;    // degrees
  float pitch_ = 0.0f;  // degrees, positive looks down
};

}  // namespace content
