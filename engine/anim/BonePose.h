#pragma once

#include <cstdint>

#include "engine/math/Vector.h"

namespace engine {

// Which parts of a bone's local transform a pose sets; the others are left to whoever else
// moves the node (a camera controller, a sway script).
enum BoneChannel : uint8_t {
  kChannelNone = 0,
  kChannelPosition = 1 << 0,
  kChannelRotation = 1 << 1,
  kChannelScale = 1 << 2,
};

// One bone's local transform as an animation sets it.
struct BonePose {
  Vector3 position = kVectorZero;  // metres, in the parent's space
  Quaternion rotation = kQuaternionIdentity;
  Vector3 scale = kVectorOne;
  uint8_t channels = kChannelNone;  // BoneChannel bits this pose drives
};

// weight [0, 1]: 0 gives a, 1 gives b; rotations take the short way round. The result drives
// the channels either side drives.
BonePose Blend(const BonePose& a, const BonePose& b, float weight);

}  // namespace engine
