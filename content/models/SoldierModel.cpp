#include "content/models/SoldierModel.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "content/models/HumanoidRig.h"
#include "content/models/ModelBuilder.h"
#include "content/models/SoldierController.h"
#include "content/models/WeaponModels.h"
#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "engine/math/Rotation.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"

namespace content {
namespace {

using engine::Vector2;
using engine::Vector3;
using Bone = HumanoidBone;

constexpr Vector3 kBoots{0.13f, 0.11f, 0.09f};
constexpr Vector3 kSoles{0.07f, 0.06f, 0.05f};
constexpr Vector3 kWebbing{0.16f, 0.15f, 0.12f};
constexpr Vector3 kGloves{0.14f, 0.13f, 0.11f};
constexpr Vector3 kEyes{0.05f, 0.04f, 0.04f};
constexpr Vector3 kLenses{0.10f, 0.12f, 0.15f};
constexpr Vector3 kPads{0.12f, 0.12f, 0.12f};
constexpr float kSmallestBevel = 0.015f;  // metres
// Beyond this (metres from the eye) a soldier is drawn from its far model: about 65 pixels tall
// in a phone's 720-line view at the lowest render scale.
constexpr float kSoldierFarDistance = 12.0f;

// The shapes of one level of detail. Far away a soldier is a few dozen pixels tall: its
// rounded parts keep their outline with about half the sides, bevels would be under a pixel,
// and the small kit (pouches, straps, ears, a nose) is left off. The face's dark band of brows
// and eyes stays, so it still reads as a face at 20 m.
class Shapes {
 public:
  explicit Shapes(ModelDetail detail) : close_(detail == ModelDetail::Close) {}

  bool Close() const { return close_; }
  // Bevels on the larger parts only: a small part's would cost 32 triangles that no one sees.
  engine::Mesh Box(Vector3 size, float bevel) const {
    return engine::MakeBevelledBox(size, close_ && bevel >= kSmallestBevel ? bevel : 0.0f);
  }
  engine::Mesh Sphere(float radius, int rings, int sectors) const {
    return close_ ? engine::MakeSphere(radius, rings, sectors)
                  : engine::MakeSphere(radius, std::max(3, rings / 2), std::max(4, sectors / 2));
  }
  engine::Mesh Lathe(const std::vector<Vector2>& profile, int sides) const {
    return engine::MakeLathe(profile, Sides(sides));
  }
  engine::Mesh Cylinder(float radius, float height, int sides) const {
    return engine::MakeCylinder(radius, height, Sides(sides));
  }

 private:
  int Sides(int closeSides) const { return close_ ? closeSides : std::max(4, closeSides / 2); }

  bool close_;
};

// The soldier's parts on one bone, in that bone's space.
class BonePart {
 public:
  BonePart(ModelBuilder& model, Bone bone) : model_(model), bone_(static_cast<int>(bone)) {}

  void Add(const engine::Mesh& shape, Vector3 position, Vector3 colour,
           engine::Quaternion rotation = engine::kQuaternionIdentity,
           Vector3 scale = engine::kVectorOne, Finish finish = Finish::Matte,
           Shading shading = Shading::Smooth) {
    model_.Add(shape, {.finish = finish,
                       .colour = colour,
                       .position = position,
                       .rotation = rotation,
                       .scale = scale,
                       .shading = shading,
                       .bone = bone_});
  }
  void Mirrored(const engine::Mesh& shape, Vector3 position, Vector3 colour,
                Vector3 scale = engine::kVectorOne) {
    model_.AddMirrored(shape, {.colour = colour,
                               .position = position,
                               .scale = scale,
                               .shading = Shading::Smooth,
                               .bone = bone_});
  }
  // A limb hanging along -Y, length metres, tapering from radius `top` to `bottom`, rounded at
  // both ends.
  void Limb(const Shapes& shapes, float length, float top, float bottom, Vector3 colour) {
    Add(shapes.Lathe(
            {{0.0f, top * 0.45f}, {top, 0.0f}, {bottom, -length}, {0.0f, -length - bottom * 0.5f}},
            8),
        {0.0f, 0.0f, 0.0f}, colour);
  }

 private:
  ModelBuilder& model_;
  int bone_;
};

void AddTorso(ModelBuilder& model, const SoldierLook& look, const Shapes& shapes) {
  BonePart hips(model, Bone::Hips);
  hips.Add(shapes.Box({0.31f, 0.17f, 0.21f}, 0.05f), {0.0f, -0.03f, 0.0f}, look.uniform);
  hips.Add(shapes.Box({0.33f, 0.045f, 0.23f}, 0.015f), {0.0f, 0.04f, 0.0f}, kWebbing);
  if (shapes.Close()) {
    hips.Add(shapes.Box({0.06f, 0.08f, 0.05f}, 0.012f), {0.13f, -0.02f, 0.08f},
             kWebbing);  // holster
  }

  BonePart spine(model, Bone::Spine);
  spine.Add(shapes.Box({0.29f, 0.22f, 0.19f}, 0.06f), {0.0f, 0.10f, 0.0f}, look.uniform);

  BonePart chest(model, Bone::Chest);
  chest.Add(shapes.Box({0.35f, 0.27f, 0.21f}, 0.07f), {0.0f, 0.12f, 0.0f}, look.uniform);
  // The plate carrier, its magazine pouches and shoulder straps.
  chest.Add(shapes.Box({0.37f, 0.25f, 0.25f}, 0.03f), {0.0f, 0.09f, 0.0f}, look.vest);
  if (shapes.Close()) {
    for (float x : {-0.09f, 0.0f, 0.09f}) {
      chest.Add(shapes.Box({0.075f, 0.09f, 0.05f}, 0.012f), {x, 0.03f, 0.14f}, look.vest * 0.8f);
    }
    chest.Mirrored(shapes.Box({0.07f, 0.03f, 0.24f}, 0.01f), {0.11f, 0.225f, 0.0f},
                   look.vest * 0.9f);
    chest.Add(shapes.Box({0.07f, 0.06f, 0.045f}, 0.01f), {-0.12f, 0.16f, 0.14f},
              kWebbing);  // radio
  }
  // Shoulders over the arm joints, with the side's patch on each sleeve.
  chest.Mirrored(shapes.Sphere(0.066f, 4, 6), {0.18f, 0.20f, 0.0f}, look.uniform);
  chest.Mirrored(shapes.Box({0.012f, 0.05f, 0.06f}, 0.004f), {0.245f, 0.16f, 0.0f}, look.team);
  if (look.variant & kSoldierBackpack) {
    chest.Add(shapes.Box({0.27f, 0.32f, 0.13f}, 0.04f), {0.0f, 0.12f, -0.185f}, look.vest * 0.9f);
    chest.Add(shapes.Box({0.22f, 0.08f, 0.05f}, 0.02f), {0.0f, 0.24f, -0.26f}, look.vest * 0.75f);
  }

  // The shirt's collar round the neck, above the carrier.
  chest.Add(shapes.Lathe({{0.0f, 0.0f}, {0.072f, 0.0f}, {0.062f, 0.045f}, {0.0f, 0.045f}}, 8),
            {0.0f, 0.24f, -0.005f}, look.uniform * 0.92f);

  BonePart neck(model, Bone::Neck);
  neck.Add(shapes.Cylinder(0.045f, 0.10f, 8), {0.0f, 0.03f, 0.0f}, look.skin);
}

void AddHead(ModelBuilder& model, const SoldierLook& look, const Shapes& shapes) {
  BonePart head(model, Bone::Head);
  // A face a player reads from across the yard: skin under the brim, a dark band of brows and
  // eyes, a nose, a mouth and a jaw.
  head.Add(shapes.Sphere(0.100f, 6, 9), {0.0f, 0.11f, 0.01f}, look.skin,
           engine::kQuaternionIdentity, {0.90f, 1.08f, 1.0f});
  head.Add(shapes.Box({0.10f, 0.045f, 0.07f}, 0.018f), {0.0f, 0.05f, 0.04f}, look.skin * 0.96f);
  head.Add(shapes.Box({0.12f, 0.016f, 0.02f}, 0.004f), {0.0f, 0.137f, 0.094f}, look.skin * 0.45f);
  head.Mirrored(shapes.Box({0.030f, 0.016f, 0.012f}, 0.004f), {0.034f, 0.119f, 0.097f}, kEyes);
  if (shapes.Close()) {
    head.Add(shapes.Box({0.024f, 0.036f, 0.028f}, 0.007f), {0.0f, 0.095f, 0.108f}, look.skin * 0.9f,
             engine::Euler(-12.0f, 0.0f, 0.0f));
    head.Add(shapes.Box({0.038f, 0.007f, 0.01f}, 0.002f), {0.0f, 0.062f, 0.098f},
             look.skin * 0.55f);
    head.Mirrored(shapes.Sphere(0.022f, 3, 5), {0.088f, 0.11f, 0.0f}, look.skin * 0.95f,
                  {0.5f, 1.0f, 0.8f});
  }
  if (look.variant & kSoldierCap) {
    head.Add(
        shapes.Lathe(
            {{0.0f, 0.075f}, {0.06f, 0.068f}, {0.102f, 0.035f}, {0.108f, 0.0f}, {0.0f, 0.0f}}, 10),
        {0.0f, 0.145f, 0.0f}, look.helmet);
    head.Add(shapes.Box({0.14f, 0.012f, 0.075f}, 0.004f), {0.0f, 0.147f, 0.125f},
             look.helmet * 0.85f, engine::Euler(-8.0f, 0.0f, 0.0f));
  } else {
    // A helmet with a flared brim, in a cloth cover, and its chin strap.
    head.Add(shapes.Lathe({{0.0f, 0.110f},
                           {0.075f, 0.098f},
                           {0.118f, 0.052f},
                           {0.130f, 0.0f},
                           {0.142f, -0.016f},
                           {0.0f, -0.016f}},
                          12),
             {0.0f, 0.150f, -0.005f}, look.helmet, engine::kQuaternionIdentity,
             {1.0f, 1.0f, 1.06f});
    if (shapes.Close()) {
      head.Mirrored(shapes.Box({0.008f, 0.09f, 0.012f}, 0.002f), {0.090f, 0.085f, 0.025f},
                    kWebbing);
    }
  }
  if (look.variant & kSoldierGoggles) {
    head.Add(shapes.Box({0.17f, 0.04f, 0.035f}, 0.01f), {0.0f, 0.175f, 0.115f}, kLenses,
             engine::kQuaternionIdentity, engine::kVectorOne, Finish::Polymer);
  }
}

void AddArm(ModelBuilder& model, bool left, const SoldierLook& look, const Shapes& shapes) {
  BonePart upper(model, left ? Bone::LeftUpperArm : Bone::RightUpperArm);
  upper.Limb(shapes, kUpperArmLength - 0.02f, 0.058f, 0.047f, look.uniform);
  BonePart fore(model, left ? Bone::LeftForearm : Bone::RightForearm);
  fore.Limb(shapes, kForearmLength - 0.04f, 0.048f, 0.036f, look.uniform);
  fore.Add(shapes.Cylinder(0.041f, 0.04f, 6), {0.0f, -kForearmLength + 0.03f, 0.0f}, kGloves);
  BonePart hand(model, left ? Bone::LeftHand : Bone::RightHand);
  // A closed glove round the grip, the thumb along its side.
  hand.Add(shapes.Box({0.055f, 0.095f, 0.085f}, 0.0f), {0.0f, -kHandGripDistance + 0.012f, 0.0f},
           kGloves);
  if (shapes.Close()) {
    hand.Add(engine::MakeBox({0.022f, 0.05f, 0.024f}), {left ? 0.03f : -0.03f, -0.05f, 0.02f},
             kGloves, engine::Euler(-30.0f, 0.0f, 0.0f));
  }
}

void AddLeg(ModelBuilder& model, bool left, const SoldierLook& look, const Shapes& shapes) {
  BonePart upper(model, left ? Bone::LeftUpperLeg : Bone::RightUpperLeg);
  upper.Limb(shapes, kUpperLegLength - 0.02f, 0.082f, 0.062f, look.uniform);
  if (shapes.Close()) {
    // A thigh pocket on the outside.
    upper.Add(shapes.Box({0.03f, 0.10f, 0.09f}, 0.01f), {left ? -0.075f : 0.075f, -0.20f, 0.0f},
              look.uniform * 0.85f);
  }
  BonePart lower(model, left ? Bone::LeftLowerLeg : Bone::RightLowerLeg);
  lower.Limb(shapes, 0.26f, 0.062f, 0.05f, look.uniform);
  lower.Add(shapes.Box({0.09f, 0.09f, 0.05f}, 0.02f), {0.0f, 0.0f, 0.055f}, kPads,
            engine::kQuaternionIdentity, engine::kVectorOne, Finish::Polymer);
  lower.Add(shapes.Lathe({{0.0f, 0.0f}, {0.062f, 0.0f}, {0.068f, 0.13f}, {0.0f, 0.13f}}, 8),
            {0.0f, -kLowerLegLength + kAnkleHeight * 0.5f - 0.02f, 0.0f}, kBoots);
  BonePart foot(model, left ? Bone::LeftFoot : Bone::RightFoot);
  // The boot from the heel to a rounded toe, on a darker sole at the ground when level.
  foot.Add(shapes.Box({0.10f, kAnkleHeight - 0.015f, 0.26f}, 0.03f),
           {0.0f, -kAnkleHeight * 0.5f + 0.0075f, 0.05f}, kBoots);
  if (shapes.Close()) {
    foot.Add(shapes.Box({0.105f, 0.018f, 0.27f}, 0.006f), {0.0f, -kAnkleHeight + 0.009f, 0.05f},
             kSoles);
  }
}

// The standard rifle, at third-person detail, on the rifle bone: its grips are HumanoidRig's
// kRifleGrip and kRifleForeGrip.
void AddRifle(ModelBuilder& model) {
  const WeaponModel& rifle = GetWeaponModel(kit::WeaponClass::Rifle, 1, ModelDetail::Far);
  model.Add(*rifle.model, engine::Matrix4(1.0f), static_cast<int>(Bone::Rifle));
}

// The far model's mesh of the renderer's finish; null when the far model leaves it out.
engine::SharedMesh FarMeshOf(const Model& far, const engine::MeshRenderer& renderer) {
  for (int finish = 0; finish < kFinishCount; ++finish) {
    if (renderer.material == FinishMaterial(static_cast<Finish>(finish))) {
      return far.meshes[static_cast<size_t>(finish)];
    }
  }
  return nullptr;
}

std::string Key(const SoldierLook& look, ModelDetail detail) {
  std::string key = "soldier";
  for (const Vector3& colour : {look.uniform, look.vest, look.helmet, look.skin, look.team}) {
    key += " " + std::to_string(colour.x) + " " + std::to_string(colour.y) + " " +
           std::to_string(colour.z);
  }
  return key + " " + std::to_string(look.variant) + (detail == ModelDetail::Far ? " far" : "");
}

Model MakeModel(const SoldierLook& look, ModelDetail detail) {
  static_assert(kHumanoidBoneCount <= engine::kMaxMeshBones);
  const Shapes shapes(detail);
  ModelBuilder model;
  AddTorso(model, look, shapes);
  AddHead(model, look, shapes);
  for (bool left : {true, false}) {
    AddArm(model, left, look, shapes);
    AddLeg(model, left, look, shapes);
  }
  AddRifle(model);
  return model.Build();
}

std::shared_ptr<const Model> SoldierModel(const SoldierLook& look, ModelDetail detail) {
  return CachedModel(Key(look, detail), [&] { return MakeModel(look, detail); });
}

}  // namespace

SoldierLook TeamLook(int team, int variant) {
  // A few faces, picked by the variant, so a squad is not all one man.
  constexpr Vector3 kSkins[] = {
      {0.80f, 0.62f, 0.48f}, {0.55f, 0.38f, 0.26f}, {0.90f, 0.72f, 0.58f}, {0.38f, 0.26f, 0.18f}};
  SoldierLook look;
  if (team % 2 == 1) {
    look.uniform = {0.62f, 0.53f, 0.38f};
    look.vest = {0.45f, 0.38f, 0.27f};
    look.helmet = {0.55f, 0.47f, 0.33f};
    look.team = {0.85f, 0.22f, 0.16f};
  }
  look.skin = kSkins[static_cast<size_t>(variant) % std::size(kSkins)];
  look.variant = variant;
  return look;
}

void PrepareSoldierModel(const SoldierLook& look) {
  for (ModelDetail detail : {ModelDetail::Close, ModelDetail::Far}) {
    SoldierModel(look, detail);
  }
}

engine::Node& BuildSoldier(engine::World& world, const SoldierLook& look, engine::Node* parent) {
  // Components wake once the whole model is built, with their fields filled in.
  engine::World::BuildScope scope(world);
  engine::Node& root = world.CreateNode("Soldier", parent);
  BuildHumanoidSkeleton(world, root);

  // One draw per finish for the whole soldier, however the animator poses its bones.
  const std::shared_ptr<const Model> model = SoldierModel(look, ModelDetail::Close);
  const std::shared_ptr<const Model> far = SoldierModel(look, ModelDetail::Far);
  std::vector<engine::Handle<engine::Node>> bones;
  for (int i = 0; i < kHumanoidBoneCount; ++i) {
    bones.emplace_back(&FindBone(root, static_cast<Bone>(i)));
  }
  for (engine::MeshRenderer* renderer : AddModelRenderers(root, *model, bones)) {
    // The cloth carries the body's shape into the shadow; the rifle and the hard kit are too
    // thin to show in a phone's shadow map, and their casting would be a draw each.
    renderer->castShadows = renderer->material == FinishMaterial(Finish::Matte);
    renderer->farMesh = FarMeshOf(*far, *renderer);
    renderer->farDistance = kSoldierFarDistance;
  }
  world.CreateNode("Muzzle", &FindBone(root, Bone::Rifle))
      .transform()
      .SetLocalPosition(kRifleMuzzle);

  root.AddComponent<engine::Animator>().SetController(SoldierController());
  return root;
}

}  // namespace content
