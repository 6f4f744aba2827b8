#pragma once

#include <string>
#include <string_view>

#include "engine/math/Vector.h"

namespace engine {
class Node;
class World;
}  // namespace engine

namespace content {

// The bones of the soldier model, below its root node (where the animator sits; feet at the
// origin, facing +Z). Every bone's rest rotation is the identity, so a pose is just the bones'
// local rotations. "Rifle" hangs from the chest and both hands reach for it.
enum class HumanoidBone {
  Body,  // holds the whole skeleton
  Hips,
  Spine,
  Chest,
  Neck,
  Head,
  LeftShoulder,
  LeftUpperArm,
  LeftForearm,
  LeftHand,
  RightShoulder,
  RightUpperArm,
  RightForearm,
  RightHand,
  LeftUpperLeg,
  LeftLowerLeg,
  LeftFoot,
  RightUpperLeg,
  RightLowerLeg,
  RightFoot,
  Rifle,
  Count,
};

inline constexpr int kHumanoidBoneCount = static_cast<int>(HumanoidBone::Count);

std::string_view BoneName(HumanoidBone bone);
// Names from below the root, joined by '/': "Body/Hips/Spine".
const std::string& BonePath(HumanoidBone bone);
// Body for Hips, … ; Count for Body, which hangs from the root.
HumanoidBone BoneParent(HumanoidBone bone);
// Metres, in the parent bone's space.
engine::Vector3 BoneRestPosition(HumanoidBone bone);

// Proportions of a 1.8 m soldier (metres). Limbs hang along their bone's -Y.
inline constexpr float kHipsHeight = 0.95f;
inline constexpr float kUpperArmLength = 0.31f;
inline constexpr float kForearmLength = 0.27f;
inline constexpr float kHandGripDistance = 0.07f;  // wrist to the middle of a closed hand
inline constexpr float kUpperLegLength = 0.42f;
inline constexpr float kLowerLegLength = 0.40f;
inline constexpr float kAnkleHeight = 0.08f;  // above the sole

// Points on the soldiers' rifle (the M4 of WeaponModels) in its own space: metres, +Z along
// the barrel, origin at the top of the pistol grip. The hands' points are the middles of the
// fists round the grip and the handguard.
inline constexpr engine::Vector3 kRifleGrip{0.0f, -0.078f, -0.021f};   // the right hand
inline constexpr engine::Vector3 kRifleForeGrip{0.0f, 0.018f, 0.25f};  // the left hand
inline constexpr engine::Vector3 kRifleMuzzle{0.0f, 0.018f, 0.60f};

// Makes the bone nodes (no meshes) below root at their rest placements and returns Body.
engine::Node& BuildHumanoidSkeleton(engine::World& world, engine::Node& root);
engine::Node& FindBone(engine::Node& root, HumanoidBone bone);

}  // namespace content
