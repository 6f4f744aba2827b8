/*
 * One table gives each bone its name, parent and rest offset, and the lookups, paths and skeleton
 * are all derived from it. Rows are found by casting the enum value to an index, so their order
 * has to match HumanoidBone exactly. BuildHumanoidSkeleton and MakePaths each walk the table once
 * from the top and rely on a parent's row standing above its children's. Node names and path
 * segments come from the same strings, which is what lets FindBone reach a built node by its path.
 */
#include "content/models/HumanoidRig.h"

#include <array>
#include <cassert>

#include "engine/core/World.h"

namespace content {
namespace {

using engine::Vector3;
using Bone = HumanoidBone;

struct BoneEntry {
  std::string_view name;
  // Bone::Count marks the row with no parent bone, which hangs from the caller's root.
  Bone parent;
  // Offsets add up along the chain: an ankle is 0.95 - 0.05 - 0.42 - 0.40 = 0.08 m up. A changed
  // limb length therefore needs the hips' height or kAnkleHeight changed too.
  Vector3 restPosition;  // metres, in the parent's space
};

// Shoulder joints sit 0.18 m either side of the chest's centre line, 1.45 m up; hip joints
// 0.10 m either side, 0.90 m up, so the ankles come to kAnkleHeight.
constexpr std::array<BoneEntry, kHumanoidBoneCount> kBones{{
    {"Body", Bone::Count, {0.0f, 0.0f, 0.0f}},
    {"Hips", Bone::Body, {0.0f, kHipsHeight, 0.0f}},
    {"Spine", Bone::Hips, {0.0f, 0.10f, 0.0f}},
    {"Chest", Bone::Spine, {0.0f, 0.20f, 0.0f}},
    {"Neck", Bone::Chest, {0.0f, 0.25f, 0.0f}},
    {"Head", Bone::Neck, {0.0f, 0.07f, 0.0f}},
    {"LeftShoulder", Bone::Chest, {-0.06f, 0.20f, 0.0f}},
    {"LeftUpperArm", Bone::LeftShoulder, {-0.12f, 0.0f, 0.0f}},
    {"LeftForearm", Bone::LeftUpperArm, {0.0f, -kUpperArmLength, 0.0f}},
    {"LeftHand", Bone::LeftForearm, {0.0f, -kForearmLength, 0.0f}},
    {"RightShoulder", Bone::Chest, {0.06f, 0.20f, 0.0f}},
    {"RightUpperArm", Bone::RightShoulder, {0.12f, 0.0f, 0.0f}},
    {"RightForearm", Bone::RightUpperArm, {0.0f, -kUpperArmLength, 0.0f}},
    {"RightHand", Bone::RightForearm, {0.0f, -kForearmLength, 0.0f}},
    {"LeftUpperLeg", Bone::Hips, {-0.10f, -0.05f, 0.0f}},
    {"LeftLowerLeg", Bone::LeftUpperLeg, {0.0f, -kUpperLegLength, 0.0f}},
    {"LeftFoot", Bone::LeftLowerLeg, {0.0f, -kLowerLegLength, 0.0f}},
    {"RightUpperLeg", Bone::Hips, {0.10f, -0.05f, 0.0f}},
    {"RightLowerLeg", Bone::RightUpperLeg, {0.0f, -kUpperLegLength, 0.0f}},
    {"RightFoot", Bone::RightLowerLeg, {0.0f, -kLowerLegLength, 0.0f}},
    // At rest the rifle hangs at low ready in front of the chest; clips move it.
    {"Rifle", Bone::Chest, {0.12f, -0.10f, 0.18f}},
}};

const BoneEntry& Entry(Bone bone) {
  // Count equals the table's size, so it would index one past the last row.
  assert(bone != Bone::Count && "HumanoidBone::Count is not a bone");
  return kBones[static_cast<size_t>(bone)];
}

std::array<std::string, kHumanoidBoneCount> MakePaths() {
  std::array<std::string, kHumanoidBoneCount> paths;
  // Parents come before their children in the table.
  for (int i = 0; i < kHumanoidBoneCount; ++i) {
    const BoneEntry& entry = kBones[i];
    paths[i] = entry.parent == Bone::Count
                   ? std::string(entry.name)
                   : paths[static_cast<size_t>(entry.parent)] + "/" + std::string(entry.name);
  }
  return paths;
}

}  // namespace

std::string_view BoneName(HumanoidBone bone) {
  return Entry(bone).name;
}

const std::string& BonePath(HumanoidBone bone) {
  // Built on the first call and kept for the run, so the returned references stay valid.
  static const std::array<std::string, kHumanoidBoneCount> paths = MakePaths();
  assert(bone != Bone::Count && "HumanoidBone::Count is not a bone");
  return paths[static_cast<size_t>(bone)];
}

HumanoidBone BoneParent(HumanoidBone bone) {
  return Entry(bone).parent;
}

Vector3 BoneRestPosition(HumanoidBone bone) {
  return Entry(bone).restPosition;
}

engine::Node& BuildHumanoidSkeleton(engine::World& world, engine::Node& root) {
  std::array<engine::Node*, kHumanoidBoneCount> nodes{};
  for (int i = 0; i < kHumanoidBoneCount; ++i) {
    const BoneEntry& entry = kBones[i];
    // The parent's node already exists, since its row came earlier in the loop.
    engine::Node* parent =
        entry.parent == Bone::Count ? &root : nodes[static_cast<size_t>(entry.parent)];
    nodes[i] = &world.CreateNode(std::string(entry.name), parent);
    nodes[i]->transform().SetLocalPosition(entry.restPosition);
  }
  // Row 0 is Body.
  return *nodes[0];
}

// The path begins with "Body", so root must be the node that was handed to BuildHumanoidSkeleton,
// not the Body node it returned.
engine::Node& FindBone(engine::Node& root, HumanoidBone bone) {
  engine::Node* found = root.FindChild(BonePath(bone));
  assert(found != nullptr && "FindBone needs a root made by BuildHumanoidSkeleton");
  return *found;
}

}  // namespace content
