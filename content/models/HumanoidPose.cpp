#include "content/models/HumanoidPose.h"

#include <algorithm>

#include "content/models/HumanoidRig.h"
#include "content/models/TwoBoneIk.h"
#include "engine/math/MathUtil.h"
#include "engine/math/Rotation.h"

namespace content {
namespace {

using engine::Quaternion;
using engine::Vector3;
using Bone = HumanoidBone;

// A point given in a bone's space, in the space of one of its ancestors, for bones at the given
// rotations (rest positions otherwise).
struct ChainPoint {
  Vector3 position;
  Quaternion rotation;
};

ChainPoint Descend(const ChainPoint& parent, Bone bone, Quaternion rotation,
                   Vector3 offset = engine::kVectorZero) {
  return {parent.position + parent.rotation * (BoneRestPosition(bone) + offset),
          parent.rotation * rotation};
}

// Height of the ankle below the hips joint's rest placement, for the given leg angles.
float AnkleHeight(const HumanoidPose& pose, Bone upperLeg, Vector3 upperAngles,
                  Vector3 lowerAngles) {
  const ChainPoint hips{BoneRestPosition(Bone::Hips), engine::Euler(pose.hips)};
  const Bone lowerLeg = upperLeg == Bone::LeftUpperLeg ? Bone::LeftLowerLeg : Bone::RightLowerLeg;
  const Bone foot = upperLeg == Bone::LeftUpperLeg ? Bone::LeftFoot : Bone::RightFoot;
  const ChainPoint thigh = Descend(hips, upperLeg, engine::Euler(upperAngles));
  const ChainPoint shin = Descend(thigh, lowerLeg, engine::Euler(lowerAngles));
  return Descend(shin, foot, engine::kQuaternionIdentity).position.y;
}

void AddBoneKey(engine::AnimationClip& clip, float time, Bone bone, Quaternion rotation) {
  clip.AddRotationKey(BonePath(bone), time, rotation);
}

void AddBoneKey(engine::AnimationClip& clip, float time, Bone bone, Vector3 angles) {
  AddBoneKey(clip, time, bone, engine::Euler(angles));
}

// Keys one arm: either its free angles or a solution that puts the hand on a rifle point.
void AddArmKeys(engine::AnimationClip& clip, float time, const HumanoidPose& pose, bool left) {
  const Bone shoulder = left ? Bone::LeftShoulder : Bone::RightShoulder;
  const Bone upperArm = left ? Bone::LeftUpperArm : Bone::RightUpperArm;
  const Bone forearm = left ? Bone::LeftForearm : Bone::RightForearm;
  const Bone hand = left ? Bone::LeftHand : Bone::RightHand;
  const std::optional<FreeArm>& free = left ? pose.leftArm : pose.rightArm;

  AddBoneKey(clip, time, shoulder, engine::kQuaternionIdentity);
  if (free) {
    AddBoneKey(clip, time, upperArm, free->upperArm);
    AddBoneKey(clip, time, forearm, free->forearm);
    AddBoneKey(clip, time, hand, free->hand);
    return;
  }
  // Everything in the chest's space, where both the shoulder and the rifle hang.
  const Quaternion rifleRotation = engine::Euler(pose.rifle.angles);
  const Vector3 target = pose.rifle.position + rifleRotation * (left ? kRifleForeGrip : kRifleGrip);
  const TwoBoneLimb limb{BoneRestPosition(shoulder) + BoneRestPosition(upperArm), kUpperArmLength,
                         kForearmLength + kHandGripDistance};
  const TwoBoneRotations solved =
      SolveTwoBone(limb, target, left ? pose.rifle.leftElbow : pose.rifle.rightElbow);
  AddBoneKey(clip, time, upperArm, solved.upper);
  AddBoneKey(clip, time, forearm, solved.lower);
  AddBoneKey(clip, time, hand, engine::kQuaternionIdentity);
}

}  // namespace

RifleHold LowReadyHold() {
  // Angled down and across the body, close enough for the left hand to reach the fore-grip.
  return RifleHold{{0.12f, -0.10f, 0.18f}, {20.0f, -25.0f, 0.0f}};
}

RifleHold AimHold() {
  // Stock in the right shoulder, barrel level at eye height; the right elbow out to the side.
  return RifleHold{
      {0.11f, 0.12f, 0.22f}, {0.0f, 0.0f, 0.0f}, {-0.4f, -1.0f, 0.0f}, {1.0f, -0.5f, 0.0f}};
}

// Every joint angle of a pose, and the hips' offset, mixed alike.
constexpr Vector3 HumanoidPose::*kJoints[] = {
    &HumanoidPose::hipsOffset,    &HumanoidPose::hips,          &HumanoidPose::spine,
    &HumanoidPose::chest,         &HumanoidPose::neck,          &HumanoidPose::head,
    &HumanoidPose::leftUpperLeg,  &HumanoidPose::leftLowerLeg,  &HumanoidPose::leftFoot,
    &HumanoidPose::rightUpperLeg, &HumanoidPose::rightLowerLeg, &HumanoidPose::rightFoot,
};

HumanoidPose Mix(const HumanoidPose& a, const HumanoidPose& b, float t) {
  const auto mix = [t](Vector3 x, Vector3 y) { return engine::Lerp(x, y, t); };
  HumanoidPose pose = a;
  for (Vector3 HumanoidPose::*joint : kJoints) {
    pose.*joint = mix(a.*joint, b.*joint);
  }
  pose.rifle = RifleHold{
      mix(a.rifle.position, b.rifle.position), mix(a.rifle.angles, b.rifle.angles),
      mix(a.rifle.leftElbow, b.rifle.leftElbow), mix(a.rifle.rightElbow, b.rifle.rightElbow)};
  const auto mixArm = [&mix](const std::optional<FreeArm>& x, const std::optional<FreeArm>& y) {
    if (!x || !y) {
      return x;
    }
    return std::optional<FreeArm>(
        FreeArm{mix(x->upperArm, y->upperArm), mix(x->forearm, y->forearm), mix(x->hand, y->hand)});
  };
  pose.leftArm = mixArm(a.leftArm, b.leftArm);
  pose.rightArm = mixArm(a.rightArm, b.rightArm);
  return pose;
}

void PlantFeet(HumanoidPose& pose) {
  // Feet level with the ground: undo the hips, thigh and knee pitch.
  pose.leftFoot.x = -(pose.hips.x + pose.leftUpperLeg.x + pose.leftLowerLeg.x);
  pose.rightFoot.x = -(pose.hips.x + pose.rightUpperLeg.x + pose.rightLowerLeg.x);
  const float left = AnkleHeight(pose, Bone::LeftUpperLeg, pose.leftUpperLeg, pose.leftLowerLeg);
  const float right =
      AnkleHeight(pose, Bone::RightUpperLeg, pose.rightUpperLeg, pose.rightLowerLeg);
  pose.hipsOffset.y = kAnkleHeight - std::min(left, right);
}

void AddPoseKey(engine::AnimationClip& clip, float timeSeconds, const HumanoidPose& pose) {
  clip.AddPositionKey(BonePath(Bone::Hips), timeSeconds,
                      BoneRestPosition(Bone::Hips) + pose.hipsOffset);
  AddBoneKey(clip, timeSeconds, Bone::Hips, pose.hips);
  AddBoneKey(clip, timeSeconds, Bone::Spine, pose.spine);
  AddBoneKey(clip, timeSeconds, Bone::Chest, pose.chest);
  AddBoneKey(clip, timeSeconds, Bone::Neck, pose.neck);
  AddBoneKey(clip, timeSeconds, Bone::Head, pose.head);
  AddBoneKey(clip, timeSeconds, Bone::LeftUpperLeg, pose.leftUpperLeg);
  AddBoneKey(clip, timeSeconds, Bone::LeftLowerLeg, pose.leftLowerLeg);
  AddBoneKey(clip, timeSeconds, Bone::LeftFoot, pose.leftFoot);
  AddBoneKey(clip, timeSeconds, Bone::RightUpperLeg, pose.rightUpperLeg);
  AddBoneKey(clip, timeSeconds, Bone::RightLowerLeg, pose.rightLowerLeg);
  AddBoneKey(clip, timeSeconds, Bone::RightFoot, pose.rightFoot);
  clip.AddPositionKey(BonePath(Bone::Rifle), timeSeconds, pose.rifle.position);
  AddBoneKey(clip, timeSeconds, Bone::Rifle, pose.rifle.angles);
  AddArmKeys(clip, timeSeconds, pose, true);
  AddArmKeys(clip, timeSeconds, pose, false);
}

}  // namespace content
