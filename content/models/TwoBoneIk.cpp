#include "content/models/TwoBoneIk.h"

#include <algorithm>
#include <cmath>

#include "engine/math/MathUtil.h"
#include "engine/math/Rotation.h"

namespace content {

using engine::Vector3;

TwoBoneRotations SolveTwoBone(const TwoBoneLimb& limb, Vector3 target, Vector3 pole) {
  constexpr Vector3 kRestDirection{0.0f, -1.0f, 0.0f};
  const float upper = limb.upperLength;
  const float lower = limb.lowerLength;

  // 1. Distance to reach, kept a hair inside what the limb can span so the angles exist.
  Vector3 toTarget = target - limb.root;
  Vector3 direction = engine::Normalized(toTarget);
  if (direction == engine::kVectorZero) {
    direction = kRestDirection;
  }
  const float reach =
      std::clamp(glm::length(toTarget), std::abs(upper - lower) + 1e-4f, (upper + lower) * 0.9999f);

  // 2. The shoulder's angle between the target line and the upper bone (law of cosines).
  const float cosShoulder = std::clamp(
      (upper * upper + reach * reach - lower * lower) / (2.0f * upper * reach), -1.0f, 1.0f);
  const float sinShoulder = std::sqrt(1.0f - cosShoulder * cosShoulder);

  // 3. The elbow goes off the target line toward the pole.
  Vector3 bendAxis = engine::Normalized(engine::ProjectOnPlane(pole, direction));
  if (bendAxis == engine::kVectorZero) {
    bendAxis = engine::Normalized(engine::ProjectOnPlane(engine::kVectorForward, direction));
  }
  const Vector3 upperDirection = direction * cosShoulder + bendAxis * sinShoulder;
  const Vector3 elbow = limb.root + upperDirection * upper;
  const Vector3 end = limb.root + direction * reach;

  // 4. Rotations that turn each bone's rest direction onto its solved one.
  const engine::Quaternion upperRotation = engine::FromToRotation(kRestDirection, upperDirection);
  const Vector3 lowerInUpper = engine::Inverse(upperRotation) * (end - elbow);
  return {upperRotation, engine::FromToRotation(kRestDirection, lowerInUpper)};
}

}  // namespace content
