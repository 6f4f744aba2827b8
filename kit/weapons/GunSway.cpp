/*
 * Keeps two sway angles that decay towards zero each frame, takes this frame's look movement off
 * them, clamps them and writes them as the node's local rotation.
 */
#include "kit/weapons/GunSway.h"

#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/math/MathUtil.h"
#include "engine/math/Rotation.h"
#include "kit/camera/MouseLook.h"

namespace kit {

void GunSway::OnDisable() {
  localRaise = localSide = 0.0f;
  node().transform().SetLocalRotation(engine::kQuaternionIdentity);
}

void GunSway::LateUpdate() {
  const float deltaSeconds = engine::Time::deltaTime();
  if (deltaSeconds <= 0.0f) {
    return;
  }
  // The weapon lags behind the look, then settles back to the centre.
  const float keep = 1.0f / (1.0f + settleRate * deltaSeconds);
  // At rate 8 and a 0.02 s frame, keep is 1 / 1.16, about 0.86. It never turns negative, so a long
  // frame can't swing past the centre.
  localSide *= keep;
  localRaise *= keep;
  if (const MouseLook* look = mouseLook.Get()) {
    localSide -= look->horizontalDelta * swayAmount;
    localRaise -= look->verticalDelta * swayAmount;
  }
  localSide = engine::Clamp(localSide, -maxSwayDegrees, maxSwayDegrees);
  localRaise = engine::Clamp(localRaise, -maxSwayDegrees, maxSwayDegrees);
  node().transform().SetLocalRotation(engine::Euler(-localRaise, localSide, 0.0f));
}

}  // namespace kit
