#include "content/models/HumanoidClips.h"

#include <cmath>
#include <functional>
#include <numbers>
#include <string>

#include "content/models/HumanoidPose.h"

namespace content {
namespace {

using engine::AnimationClip;
using engine::AnimationClipRef;

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

float Positive(float v) {
  return v > 0.0f ? v : 0.0f;
}

// Keys `keys` evenly spaced poses of one loop plus a closing key equal to the first.
AnimationClipRef MakeCycle(const char* name, float lengthSeconds, int keys,
                           const std::function<HumanoidPose(float phase)>& poseAt) {
  auto clip = std::make_shared<AnimationClip>(name, lengthSeconds);
  for (int i = 0; i < keys; ++i) {
    AddPoseKey(*clip, lengthSeconds * i / keys, poseAt(static_cast<float>(i) / keys));
  }
  AddPoseKey(*clip, lengthSeconds, poseAt(0.0f));
  return clip;
}

// Keys the poses between two keys already added at `from` and `to` seconds, `steps` of them.
void AddInBetweens(AnimationClip& clip, float from, const HumanoidPose& a, float to,
                   const HumanoidPose& b, int steps) {
  for (int i = 1; i <= steps; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(steps + 1);
    AddPoseKey(clip, from + (to - from) * t, Mix(a, b, t));
  }
}

// Upright on soft knees with the rifle at low ready: where idling starts and every
// one-shot clip but death comes back to.
HumanoidPose StandingPose() {
  HumanoidPose pose;
  pose.spine.x = 1.0f;
  pose.leftUpperLeg = {-3.0f, -4.0f, 0.0f};
  pose.rightUpperLeg = {-3.0f, 4.0f, 0.0f};
  pose.leftLowerLeg.x = 6.0f;
  pose.rightLowerLeg.x = 6.0f;
  PlantFeet(pose);
  return pose;
}

// Feet apart, the left one ahead, as a rifleman stands to shoot.
void ShootingStance(HumanoidPose& pose) {
  pose.leftUpperLeg = {-10.0f, -6.0f, 0.0f};
  pose.leftLowerLeg.x = 10.0f;
  pose.rightUpperLeg = {6.0f, 8.0f, 0.0f};
  pose.rightLowerLeg.x = 8.0f;
  pose.spine.x = 4.0f;
  PlantFeet(pose);
}

HumanoidPose AimingPose() {
  HumanoidPose pose;
  ShootingStance(pose);
  pose.rifle = AimHold();
  pose.neck.x = 6.0f;  // cheek down to the stock
  pose.head.x = 3.0f;
  return pose;
}

// The shared shape of walking and running; `phase` in [0, 1) over two steps. The right leg
// is furthest forward at phase 0.25, the left at 0.75.
struct GaitShape {
  float thighSwing;  // degrees either way
  float kneeBase;    // degrees of bend in stance
  float kneeSwing;   // extra bend as the leg swings through
  float hipsTurn;    // degrees
  float chestTurn;   // degrees, against the hips
  float lean;        // degrees of forward lean of the spine
  float armSwing;    // degrees of the free left arm
  float elbowBend;   // degrees
  RifleHold carry;   // the rifle in the right hand alone
  float carrySwing;  // metres fore and aft
};

HumanoidPose GaitPose(const GaitShape& shape, float phase) {
  const float s = std::sin(kTwoPi * phase);
  const float c = std::cos(kTwoPi * phase);
  HumanoidPose pose;
  // Legs in opposite phase; a knee bends most while its leg swings forward under the body.
  pose.rightUpperLeg.x = -shape.thighSwing * s;
  pose.leftUpperLeg.x = shape.thighSwing * s;
  pose.rightLowerLeg.x = shape.kneeBase + shape.kneeSwing * Positive(c);
  pose.leftLowerLeg.x = shape.kneeBase + shape.kneeSwing * Positive(-c);
  // The hip of the leading leg comes forward, the shoulders turn the other way, the head
  // keeps looking ahead.
  pose.hips.y = -shape.hipsTurn * s;
  pose.hips.z = 1.5f * s;
  pose.spine.x = shape.lean;
  pose.chest.y = shape.chestTurn * s;
  pose.neck = {-shape.lean * 0.8f, -shape.chestTurn * s * 0.8f, 0.0f};
  // The left arm swings forward with the right leg; the rifle hand swings the other way.
  pose.leftArm = FreeArm{{-shape.armSwing * s, 0.0f, -8.0f},
                         {-shape.elbowBend - 10.0f * Positive(s), 0.0f, 0.0f},
                         {0.0f, 0.0f, 0.0f}};
  pose.rifle = shape.carry;
  pose.rifle.position.z -= shape.carrySwing * s;
  PlantFeet(pose);
  return pose;
}

// A gait looped over its cycle, posed at 16 keys.
AnimationClipRef MakeGaitClip(const char* name, float cycleSeconds, const GaitShape& shape) {
  return MakeCycle(name, cycleSeconds, 16, [shape](float phase) { return GaitPose(shape, phase); });
}

}  // namespace

AnimationClipRef MakeIdleClip() {
  return MakeCycle("Idle", kIdleCycleSeconds, 16, [](float phase) {
    const float s = std::sin(kTwoPi * phase);
    const float breath = std::sin(2.0f * kTwoPi * phase);  // two breaths per loop
    HumanoidPose pose = StandingPose();
    pose.chest.x = -1.5f * breath;  // the chest lifts on the in-breath
    pose.spine.x += 0.5f * breath;
    pose.head.y = 6.0f * s;  // a slow look to either side
    pose.rifle.position.y += 0.008f * breath;
    return pose;
  });
}

AnimationClipRef MakeWalkClip() {
  // clang-format off
  return MakeGaitClip("Walk", kWalkCycleSeconds,
                      {.thighSwing = 22.0f, .kneeBase = 5.0f, .kneeSwing = 45.0f,
                       .hipsTurn = 5.0f, .chestTurn = 7.0f, .lean = 3.0f,
                       .armSwing = 25.0f, .elbowBend = 20.0f,
                       .carry = {{0.20f, -0.28f, 0.14f}, {35.0f, -5.0f, 0.0f}}, .carrySwing = 0.03f});
  // clang-format on
}

AnimationClipRef MakeRunClip() {
  // clang-format off
  return MakeGaitClip("Run", kRunCycleSeconds,
                      {.thighSwing = 38.0f, .kneeBase = 15.0f, .kneeSwing = 85.0f,
                       .hipsTurn = 8.0f, .chestTurn = 10.0f, .lean = 12.0f,
                       .armSwing = 45.0f, .elbowBend = 75.0f,
                       .carry = {{0.17f, -0.18f, 0.20f}, {25.0f, -15.0f, 0.0f}}, .carrySwing = 0.04f});
  // clang-format on
}

// Down on the heels behind cover, the rifle at low ready across the knees.
HumanoidPose CrouchingPose() {
  HumanoidPose pose;
  pose.leftUpperLeg = {-85.0f, -8.0f, 0.0f};
  pose.rightUpperLeg = {-70.0f, 10.0f, 0.0f};
  pose.leftLowerLeg.x = 110.0f;
  pose.rightLowerLeg.x = 120.0f;
  pose.leftFoot.x = -25.0f;
  pose.rightFoot.x = -45.0f;
  pose.spine.x = 18.0f;
  pose.chest.x = 6.0f;
  pose.neck.x = -14.0f;
  pose.head.x = -8.0f;
  PlantFeet(pose);
  return pose;
}

AnimationClipRef MakeCrouchClip() {
  return MakeCycle("Crouch", kIdleCycleSeconds, 8, [](float phase) {
    const float breath = std::sin(2.0f * kTwoPi * phase);
    HumanoidPose pose = CrouchingPose();
    pose.chest.x += -1.5f * breath;
    pose.head.y = 8.0f * std::sin(kTwoPi * phase);  // peering either way over the cover
    pose.rifle.position.y += 0.006f * breath;
    return pose;
  });
}

AnimationClipRef MakeReloadClip() {
  auto clip = std::make_shared<AnimationClip>("Reload", kReloadSeconds);
  const HumanoidPose standing = StandingPose();
  AddPoseKey(*clip, 0.0f, standing);
  // The rifle tips over to show the magazine well; the left hand drops to the belt.
  HumanoidPose tipped = standing;
  tipped.rifle.angles += engine::Vector3{-10.0f, 10.0f, 35.0f};
  tipped.rifle.position.y += 0.06f;
  tipped.head.x = 12.0f;
  tipped.neck.x = 8.0f;
  AddPoseKey(*clip, 0.25f, tipped);
  HumanoidPose reaching = tipped;
  reaching.leftArm = FreeArm{{15.0f, 0.0f, -12.0f}, {-70.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}};
  AddPoseKey(*clip, 0.55f, reaching);
  // A fresh magazine up into the well, slapped home.
  HumanoidPose seating = reaching;
  seating.leftArm = FreeArm{{-35.0f, 0.0f, -10.0f}, {-95.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}};
  AddPoseKey(*clip, 0.95f, seating);
  HumanoidPose slap = tipped;
  slap.chest.x -= 3.0f;
  slap.rifle.position.y += 0.02f;
  AddPoseKey(*clip, 1.2f, slap);
  AddPoseKey(*clip, 1.6f, tipped);
  AddPoseKey(*clip, kReloadSeconds, standing);
  return clip;
}

AnimationClipRef MakeAttackClip() {
  auto clip = std::make_shared<AnimationClip>("Attack", 0.8f);
  const HumanoidPose lowered = StandingPose();
  AddPoseKey(*clip, 0.0f, lowered);
  const HumanoidPose aiming = AimingPose();
  AddPoseKey(*clip, 0.2f, aiming);
  AddInBetweens(*clip, 0.0f, lowered, 0.2f, aiming, 4);
  AddPoseKey(*clip, kAttackShotSeconds - 0.03f, aiming);
  // The kick: the rifle drives back into the shoulder and the muzzle climbs.
  HumanoidPose kick = aiming;
  kick.rifle.position += engine::Vector3{0.0f, 0.01f, -0.04f};
  kick.rifle.angles.x -= 7.0f;
  kick.chest.x -= 3.0f;
  kick.head.x -= 2.0f;
  AddPoseKey(*clip, kAttackShotSeconds + 0.01f, kick);
  AddPoseKey(*clip, kAttackShotSeconds + 0.2f, aiming);
  AddPoseKey(*clip, 0.8f, aiming);
  return clip;
}

AnimationClipRef MakeHitClip() {
  auto clip = std::make_shared<AnimationClip>("Hit", 0.5f);
  const HumanoidPose standing = StandingPose();
  AddPoseKey(*clip, 0.0f, standing);
  HumanoidPose flinch = standing;
  flinch.spine.x = -6.0f;
  flinch.chest = {-14.0f, 8.0f, 0.0f};
  flinch.head = {-18.0f, -6.0f, 0.0f};
  flinch.leftLowerLeg.x = flinch.rightLowerLeg.x = 14.0f;
  flinch.hipsOffset.z = -0.03f;
  PlantFeet(flinch);
  AddPoseKey(*clip, 0.08f, flinch);
  HumanoidPose recovering = standing;
  recovering.chest.x = -5.0f;
  recovering.head.x = -6.0f;
  AddPoseKey(*clip, 0.25f, recovering);
  AddPoseKey(*clip, 0.5f, standing);
  return clip;
}

AnimationClipRef MakeDeathClip() {
  auto clip = std::make_shared<AnimationClip>("Death", 1.5f);
  AddPoseKey(*clip, 0.0f, StandingPose());

  // The knees give and the head snaps back.
  HumanoidPose buckle = StandingPose();
  buckle.leftUpperLeg.x = buckle.rightUpperLeg.x = -25.0f;
  buckle.leftLowerLeg.x = buckle.rightLowerLeg.x = 50.0f;
  buckle.spine.x = -5.0f;
  buckle.chest.x = -15.0f;
  buckle.head.x = -20.0f;
  PlantFeet(buckle);
  AddPoseKey(*clip, 0.2f, buckle);

  // Toppling backward; the left arm flies out. The hips pitch back (negative), which lays
  // the spine toward -Z and the legs toward +Z.
  HumanoidPose toppling = buckle;
  toppling.hips.x = -35.0f;
  toppling.hipsOffset = {0.0f, -0.45f, -0.15f};
  toppling.leftUpperLeg.x = toppling.rightUpperLeg.x = -35.0f;
  toppling.leftLowerLeg.x = toppling.rightLowerLeg.x = 55.0f;
  toppling.leftFoot.x = toppling.rightFoot.x = 0.0f;
  toppling.chest.x = -10.0f;
  toppling.head.x = 10.0f;
  toppling.leftArm = FreeArm{{-40.0f, 0.0f, -40.0f}, {-20.0f, 0.0f, 0.0f}, {}};
  AddPoseKey(*clip, 0.55f, toppling);

  // Down: the hips joint a body's half-thickness off the ground, legs along it, a small
  // bounce, then still.
  HumanoidPose lying = toppling;
  lying.hips.x = -90.0f;
  lying.hipsOffset = {0.0f, 0.13f - 0.95f, -0.45f};
  lying.spine.x = lying.chest.x = 0.0f;
  lying.leftUpperLeg = {-6.0f, -8.0f, 0.0f};
  lying.rightUpperLeg = {-4.0f, 10.0f, 0.0f};
  lying.leftLowerLeg.x = 8.0f;
  lying.rightLowerLeg.x = 5.0f;
  lying.leftFoot.x = lying.rightFoot.x = 60.0f;  // toes up
  lying.neck.x = 0.0f;
  lying.head = {0.0f, 0.0f, 25.0f};  // rolled to one side
  lying.leftArm = FreeArm{{-10.0f, 0.0f, -70.0f}, {-15.0f, 0.0f, 0.0f}, {}};
  // The rifle across the chest, barrel toward the left shoulder.
  lying.rifle.position = {0.02f, -0.06f, 0.17f};
  lying.rifle.angles = {-58.0f, -79.0f, 0.0f};

  HumanoidPose bounce = lying;
  bounce.hips.x = -84.0f;
  bounce.hipsOffset.y += 0.04f;
  AddPoseKey(*clip, 0.9f, bounce);
  AddPoseKey(*clip, 1.1f, lying);
  AddPoseKey(*clip, 1.5f, lying);
  return clip;
}

}  // namespace content
