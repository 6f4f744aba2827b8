/*
 * Mixes two bone poses part by part; a position-only pose with a rotation-only one gives channels
 * 1 | 2 = 3.
 */
#include "engine/anim/BonePose.h"

#include "engine/math/MathUtil.h"
#include "engine/math/Rotation.h"

namespace engine {

BonePose Blend(const BonePose& a, const BonePose& b, float weight) {
  return BonePose{Lerp(a.position, b.position, weight), Slerp(a.rotation, b.rotation, weight),
                  Lerp(a.scale, b.scale, weight), static_cast<uint8_t>(a.channels | b.channels)};
}

}  // namespace engine
