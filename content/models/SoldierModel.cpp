#include "content/models/SoldierModel.h"

#include <map>
#include <memory>
#include <tuple>
#include <vector>

#include "content/models/HumanoidRig.h"
#include "content/models/PartMesh.h"
#include "content/models/RifleModel.h"
#include "content/models/SoldierController.h"
#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "engine/math/Rotation.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"

namespace content {
namespace {

using engine::MakeBox;
using engine::Vector3;
using Bone = HumanoidBone;

constexpr Vector3 kBoots{0.13f, 0.11f, 0.09f};
constexpr Vector3 kBelt{0.15f, 0.13f, 0.10f};
constexpr Vector3 kGloves{0.14f, 0.13f, 0.11f};
constexpr Vector3 kEyes{0.08f, 0.07f, 0.06f};
constexpr Vector3 kLenses{0.10f, 0.12f, 0.14f};

// The parts of one look: every bone's part (the rifle's too) in one mesh skinned on the bones
// in HumanoidBone order, and the material they are drawn with.
struct SoldierParts {
  engine::SharedMesh mesh;
  engine::SharedMaterial material;
};

// A part that rides one bone.
engine::Mesh OnBone(const engine::Mesh& part, Bone bone) {
  engine::Mesh placed = part;
  placed.bones.assign(placed.positions.size(), static_cast<uint8_t>(bone));
  placed.RecalculateBounds();
  return placed;
}

void AddTorso(PartMesh& part, Bone bone, const SoldierLook& look) {
  switch (bone) {
    case Bone::Hips:
      part.Add(MakeBox({0.31f, 0.17f, 0.21f}), {0.0f, -0.03f, 0.0f}, look.uniform);
      part.Add(MakeBox({0.33f, 0.045f, 0.23f}), {0.0f, 0.04f, 0.0f}, kBelt);
      break;
    case Bone::Spine:
      part.Add(MakeBox({0.29f, 0.22f, 0.19f}), {0.0f, 0.10f, 0.0f}, look.uniform);
      break;
    case Bone::Chest:
      part.Add(MakeBox({0.36f, 0.27f, 0.22f}), {0.0f, 0.12f, 0.0f}, look.uniform);
      part.Add(MakeBox({0.385f, 0.25f, 0.25f}), {0.0f, 0.10f, 0.0f}, look.vest);
      for (float x : {-0.09f, 0.0f, 0.09f}) {  // magazine pouches
        part.Add(MakeBox({0.075f, 0.085f, 0.05f}), {x, 0.04f, 0.14f}, look.vest * 0.8f);
      }
      for (float x : {-0.18f, 0.18f}) {  // shoulders, over the arm joints
        part.Add(engine::MakeSphere(0.065f, 4, 8), {x, 0.20f, 0.0f}, look.uniform);
      }
      if (look.variant & kSoldierBackpack) {
        part.Add(MakeBox({0.27f, 0.32f, 0.13f}), {0.0f, 0.12f, -0.185f}, look.vest * 0.9f);
        part.Add(MakeBox({0.22f, 0.08f, 0.04f}), {0.0f, 0.22f, -0.26f}, look.vest * 0.75f);
      }
      break;
    case Bone::Neck:
      part.Add(engine::MakeCylinder(0.05f, 0.10f, 8), {0.0f, 0.03f, 0.0f}, look.skin);
      break;
    default:
      break;
  }
}

void AddHead(PartMesh& part, const SoldierLook& look) {
  part.Add(engine::MakeSphere(0.105f, 6, 10), {0.0f, 0.11f, 0.01f}, look.skin);
  part.Add(MakeBox({0.025f, 0.04f, 0.03f}), {0.0f, 0.10f, 0.115f}, look.skin * 0.95f);  // nose
  for (float x : {-0.038f, 0.038f}) {
    part.Add(MakeBox({0.028f, 0.014f, 0.01f}), {x, 0.125f, 0.108f}, kEyes);
  }
  if (look.variant & kSoldierCap) {
    part.Add(UpperHalf(engine::MakeSphere(0.112f, 6, 10)), {0.0f, 0.13f, 0.0f}, look.helmet);
    part.Add(MakeBox({0.13f, 0.012f, 0.07f}), {0.0f, 0.132f, 0.12f}, look.helmet * 0.85f);
  } else {
    part.Add(UpperHalf(engine::MakeSphere(0.128f, 6, 10)), {0.0f, 0.12f, -0.005f}, look.helmet,
             engine::kQuaternionIdentity, {1.0f, 0.9f, 1.05f});
    part.Add(engine::MakeCylinder(0.132f, 0.018f, 10), {0.0f, 0.12f, -0.005f}, look.helmet * 0.9f);
  }
  if (look.variant & kSoldierGoggles) {
    const float height = (look.variant & kSoldierCap) ? 0.15f : 0.155f;
    part.Add(MakeBox({0.17f, 0.035f, 0.03f}), {0.0f, height, 0.115f}, kLenses);
  }
}

void AddLimb(PartMesh& part, Bone bone, const SoldierLook& look) {
  switch (bone) {
    case Bone::LeftUpperArm:
    case Bone::RightUpperArm:
      part.AddLimb({0.0f, 0.0f, 0.0f}, {0.0f, -kUpperArmLength, 0.0f}, 0.055f, look.uniform);
      break;
    case Bone::LeftForearm:
    case Bone::RightForearm:
      part.AddLimb({0.0f, 0.0f, 0.0f}, {0.0f, -kForearmLength + 0.03f, 0.0f}, 0.047f, look.uniform);
      break;
    case Bone::LeftHand:
    case Bone::RightHand:
      part.Add(MakeBox({0.06f, 0.10f, 0.08f}), {0.0f, -kHandGripDistance + 0.01f, 0.0f}, kGloves);
      break;
    case Bone::LeftUpperLeg:
    case Bone::RightUpperLeg:
      part.AddLimb({0.0f, 0.0f, 0.0f}, {0.0f, -kUpperLegLength + 0.02f, 0.0f}, 0.075f,
                   look.uniform);
      break;
    case Bone::LeftLowerLeg:
    case Bone::RightLowerLeg:
      part.AddLimb({0.0f, 0.0f, 0.0f}, {0.0f, -0.30f, 0.0f}, 0.06f, look.uniform);
      part.Add(engine::MakeCylinder(0.066f, 0.14f, 8), {0.0f, -0.33f, 0.0f}, kBoots);
      break;
    case Bone::LeftFoot:
    case Bone::RightFoot:
      // The sole at the ground when the foot is level: kAnkleHeight below the ankle.
      part.Add(MakeBox({0.10f, kAnkleHeight, 0.26f}), {0.0f, -kAnkleHeight * 0.5f, 0.05f}, kBoots);
      break;
    default:
      break;
  }
}

std::shared_ptr<const SoldierParts> MakeParts(const SoldierLook& look) {
  static_assert(kHumanoidBoneCount <= engine::kMaxMeshBones);
  std::vector<engine::Mesh> pieces;
  for (int i = 0; i < kHumanoidBoneCount; ++i) {
    const auto bone = static_cast<Bone>(i);
    PartMesh part;
    if (bone == Bone::Head) {
      AddHead(part, look);
    } else {
      AddTorso(part, bone, look);
      AddLimb(part, bone, look);
    }
    if (!part.Empty()) {
      pieces.push_back(OnBone(part.mesh(), bone));
    }
  }
  pieces.push_back(OnBone(MakeRifleMesh(), Bone::Rifle));
  auto parts = std::make_shared<SoldierParts>();
  parts->mesh = std::make_shared<const engine::Mesh>(engine::Merge(pieces));
  parts->material = std::make_shared<engine::Material>();
  return parts;
}

// Soldiers of one look share their mesh and material. Looks are few (two sides, a few
// variants) and live for the whole run.
const SoldierParts& PartsFor(const SoldierLook& look) {
  using Key = std::tuple<float, float, float, float, float, float, float, float, float, float,
                         float, float, int>;
  static std::map<Key, std::shared_ptr<const SoldierParts>> cache;
  const Key key{look.uniform.x, look.uniform.y, look.uniform.z, look.vest.x,   look.vest.y,
                look.vest.z,    look.helmet.x,  look.helmet.y,  look.helmet.z, look.skin.x,
                look.skin.y,    look.skin.z,    look.variant};
  auto found = cache.find(key);
  if (found == cache.end()) {
    found = cache.emplace(key, MakeParts(look)).first;
  }
  return *found->second;
}

}  // namespace

SoldierLook TeamLook(int team, int variant) {
  SoldierLook look;
  if (team % 2 == 1) {
    look.uniform = {0.62f, 0.53f, 0.38f};
    look.vest = {0.45f, 0.38f, 0.27f};
    look.helmet = {0.55f, 0.47f, 0.33f};
  }
  look.variant = variant;
  return look;
}

engine::Node& BuildSoldier(engine::World& world, const SoldierLook& look, engine::Node* parent) {
  // Components wake once the whole model is built, with their fields filled in.
  engine::World::BuildScope scope(world);
  engine::Node& root = world.CreateNode("Soldier", parent);
  BuildHumanoidSkeleton(world, root);

  // One draw for the whole soldier, however the animator poses its bones.
  const SoldierParts& parts = PartsFor(look);
  auto& renderer = root.AddComponent<engine::MeshRenderer>(parts.mesh, parts.material);
  for (int i = 0; i < kHumanoidBoneCount; ++i) {
    renderer.bones.emplace_back(&FindBone(root, static_cast<Bone>(i)));
  }
  AddMuzzle(world, FindBone(root, Bone::Rifle));

  root.AddComponent<engine::Animator>().SetController(SoldierController());
  return root;
}

}  // namespace content
