#pragma once

#include <optional>

#include "engine/anim/AnimationClip.h"
#include "engine/math/Vector.h"

namespace content {

// Where the rifle is held, in the chest bone's space, and which way the elbows point while
// both hands are on it.
struct RifleHold {
  engine::Vector3 position;                        // metres: the rifle's origin (above the grip)
  engine::Vector3 angles;                          // Euler degrees
  engine::Vector3 leftElbow{-1.0f, -1.0f, -0.3f};  // directions, chest space
  engine::Vector3 rightElbow{1.0f, -1.0f, -0.3f};
};

// An arm that does not hold the rifle.
struct FreeArm {
  engine::Vector3 upperArm{0.0f};  // Euler degrees
  engine::Vector3 forearm{0.0f};
  engine::Vector3 hand{0.0f};
};

// The low, relaxed carry of idling and the raised carry of aiming down the sights.
RifleHold LowReadyHold();
RifleHold AimHold();

// One key of a humanoid clip, in joint terms; AddPoseKey turns it into bone keys. Angles are
// Euler degrees relative to the rest pose (upright, limbs hanging); positive pitch tips a bone
// forward, so a thigh swings forward with negative pitch and a knee bends with positive.
struct HumanoidPose {
  engine::Vector3 hipsOffset{0.0f};  // metres from the hips' rest placement
  engine::Vector3 hips{0.0f};
  engine::Vector3 spine{0.0f};
  engine::Vector3 chest{0.0f};
  engine::Vector3 neck{0.0f};
  engine::Vector3 head{0.0f};
  engine::Vector3 leftUpperLeg{0.0f};
  engine::Vector3 leftLowerLeg{0.0f};
  engine::Vector3 leftFoot{0.0f};
  engine::Vector3 rightUpperLeg{0.0f};
  engine::Vector3 rightLowerLeg{0.0f};
  engine::Vector3 rightFoot{0.0f};
  RifleHold rifle = LowReadyHold();
  std::optional<FreeArm> leftArm;   // none: the left hand holds the fore-grip
  std::optional<FreeArm> rightArm;  // none: the right hand holds the grip
};

// Joint angles, offsets and the rifle hold mixed linearly, t in [0, 1]; a free arm is mixed only
// when both poses have it free (else a's is kept). Keys between two distant poses keep the
// hands on the rifle where interpolating the arms' rotations alone would let them drift.
HumanoidPose Mix(const HumanoidPose& a, const HumanoidPose& b, float t);

// Levels both feet and sets the hips' height so the lower foot stands on the ground.
void PlantFeet(HumanoidPose& pose);

// Keys every bone of the pose at timeSeconds, hands solved onto the rifle where they hold it.
void AddPoseKey(engine::AnimationClip& clip, float timeSeconds, const HumanoidPose& pose);

}  // namespace content
