#pragma once

#include "engine/math/Vector.h"

namespace content {

// Local rotations of a two-bone limb (upper arm and forearm) whose rest pose hangs along -Y.
struct TwoBoneRotations {
  engine::Quaternion upper;  // in the limb root's parent space
  engine::Quaternion lower;  // in the upper bone's space
};

struct TwoBoneLimb {
  engine::Vector3 root;  // the shoulder joint, metres, in the space the target is given in
  float upperLength;     // metres
  float lowerLength;     // metres, to the point that should reach the target
};

// Bends the limb so its end reaches target, with the elbow turned toward pole (a direction).
// A target out of reach gets the limb stretched toward it, a target too near the tightest bend.
TwoBoneRotations SolveTwoBone(const TwoBoneLimb& limb, engine::Vector3 target,
                              engine::Vector3 pole);

}  // namespace content
