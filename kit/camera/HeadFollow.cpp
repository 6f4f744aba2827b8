/*
 * Places its node at the walker's eyes: the body's position, moved sideways by the lean and up by
 * a smoothed head height. The step offsets that CamAndWeapAnims computes are added on top, scaled
 * by the ironsights' amounts. Without a walker, or while time stands still, the node keeps its
 * place.
 */
#include "kit/camera/HeadFollow.h"

#include "engine/core/Time.h"
#include "engine/math/MathUtil.h"
#include "kit/camera/CamAndWeapAnims.h"
#include "kit/player/FPSWalker.h"
#include "kit/weapons/Ironsights.h"

namespace kit {

void HeadFollow::Start() {
  if (walker) {
    // Starting at the real height keeps the first frames from gliding there from the default 1.62.
    dampOrg = walker->midPos;
  }
}

void HeadFollow::LateUpdate() {
  const FPSWalker* body = walker.Get();
  const float deltaSeconds = engine::Time::deltaTime();
  if (body == nullptr || deltaSeconds <= 0.0f) {
    return;
  }
  dampOrg =
      engine::SmoothDamp(dampOrg, body->midPos, dampVelocity_, body->camDampSpeed, deltaSeconds);
  // Sideways is the look's right, kept level.
  const engine::Vector3 right =
      engine::Normalized(engine::ProjectOnPlane(node().transform().right(), engine::kVectorUp));
  float sideways = body->leanPos;
  float up = dampOrg;
  if (const CamAndWeapAnims* anims = camAnims.Get()) {
    const engine::Vector2 amounts = ironsights ? ironsights->bobAmtPos : engine::Vector2(1.0f);
    sideways += anims->camPosAnim.x * amounts.x;
    up += anims->camPosAnim.y * amounts.y;
  }
  const engine::Vector3 eye =
      body->node().transform().position() + right * sideways + engine::Vector3(0, up, 0);
  node().transform().SetPosition(eye);
}

}  // namespace kit
