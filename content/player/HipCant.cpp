#include "content/player/HipCant.h"

#include "engine/core/Node.h"
#include "engine/math/Rotation.h"
#include "kit/weapons/Ironsights.h"

namespace content {

void HipCant::LateUpdate() {
  // A frame behind the sights' blend at most, which the eye does not see.
  const kit::Ironsights* sights = ironsights.Get();
  const float aimed = sights != nullptr ? sights->aimBlend : 0.0f;
  node().transform().SetLocalRotation(
      engine::Slerp(engine::Euler(hipAngles), engine::kQuaternionIdentity, aimed));
}

}  // namespace content
