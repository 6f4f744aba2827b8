/*
 * Builds whole soldiers and checks what the rest of the game relies on: their node names and
 * bones, their height and stance, meshes shared within a team's look, and the number of draws they
 * cost. Sizes come from the vertices as posed by the bones at that moment, so a test can measure
 * the rest pose, step some frames and measure again. The rifle's model is compared with the points
 * the hand poses are solved for, and the draw counts are read from a planned frame without drawing
 * it.
 */
#include <set>

#include "support/WorldFixture.h"
#include <gtest/gtest.h>

#include "content/models/HumanoidRig.h"
#include "content/models/SoldierController.h"
#include "content/models/SoldierModel.h"
#include "content/models/WeaponModels.h"
#include "engine/anim/Animator.h"
#include "engine/math/MathUtil.h"
#include "engine/math/Rotation.h"
#include "engine/render/Bounds.h"
#include "engine/render/Camera.h"
#include "engine/render/FramePlan.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"

namespace {

using content::SoldierLook;

// Every vertex of every part where it is drawn now, on its bone (tighter than the parts' boxes).
engine::Bounds DrawnBounds(engine::Node& soldier,
                           content::HumanoidBone only = content::HumanoidBone::Count) {
  // Starts from the default bounds and grows by one vertex at a time. With no matching vertex it
  // comes back as it started.
  engine::Bounds bounds;
  for (auto* renderer : soldier.GetComponentsInChildren<engine::MeshRenderer>()) {
    const engine::Mesh& mesh = *renderer->mesh;
    for (size_t i = 0; i < mesh.positions.size(); ++i) {
      // A mesh without bones counts as bone 0, so asking for that bone alone also takes in the
      // unskinned parts.
      const size_t bone = mesh.Skinned() ? mesh.bones[i] : 0;
      // Count stands for no filter.
      if (only != content::HumanoidBone::Count && bone != static_cast<size_t>(only)) {
        continue;
      }
      // Each vertex follows a single bone and is stored in that bone's space, so the bone's
      // transform alone places it. An unskinned mesh goes by its renderer's own node instead, and
      // at() throws for a bone number outside the renderer's list.
      const engine::Node& carrier =
          mesh.Skinned() ? *renderer->bones.at(bone).Get() : renderer->node();
      bounds.Encapsulate(carrier.transform().TransformPoint(mesh.positions[i]));
    }
  }
  return bounds;
}

class SoldierModelTest : public testing_support::WorldTest {};

TEST_F(SoldierModelTest, HasTheBonesAndNamedNodesTheGameLooksFor) {
  engine::Node& npc = world.CreateNode("NPC");
  engine::Node& soldier = content::BuildSoldier(world, content::TeamLook(0), &npc);
  EXPECT_EQ(soldier.name(), "Soldier");
  EXPECT_EQ(soldier.parent(), &npc);
  for (const char* path : {content::kSoldierBodyPath, content::kSoldierHeadPath,
                           content::kSoldierChestPath, content::kSoldierMuzzlePath}) {
    EXPECT_NE(soldier.FindChild(path), nullptr) << path;
  }
  for (int i = 0; i < content::kHumanoidBoneCount; ++i) {
    const auto bone = static_cast<content::HumanoidBone>(i);
    EXPECT_NE(soldier.FindChild(content::BonePath(bone)), nullptr) << content::BonePath(bone);
  }
  // Its parts ride the bones, whatever renderer draws them.
  const auto renderers = soldier.GetComponentsInChildren<engine::MeshRenderer>();
  ASSERT_FALSE(renderers.empty());
  for (const engine::MeshRenderer* renderer : renderers) {
    // Vertices name their bone by number, so each renderer's list must be complete and in the
    // enum's order; two entries swapped would hang an arm's vertices on another bone.
    ASSERT_EQ(renderer->bones.size(), static_cast<size_t>(content::kHumanoidBoneCount));
    for (int i = 0; i < content::kHumanoidBoneCount; ++i) {
      const auto bone = static_cast<content::HumanoidBone>(i);
      EXPECT_EQ(renderer->bones[i].Get(), soldier.FindChild(content::BonePath(bone)))
          << content::BonePath(bone);
    }
  }
  // The head bone carries the head, for the head-shot zone: a head-sized part about it.
  const engine::Vector3 head = soldier.FindChild(content::kSoldierHeadPath)->transform().position();
  const engine::Bounds headPart = DrawnBounds(soldier, content::HumanoidBone::Head);
  // The head must reach above its bone, and the height limit below keeps the torso from being
  // bound to the head as well.
  EXPECT_TRUE(headPart.Contains(head + engine::Vector3(0.0f, 0.1f, 0.0f)));
  EXPECT_LT(headPart.Size().y, 0.35f);
  auto* animator = soldier.GetComponent<engine::Animator>();
  ASSERT_NE(animator, nullptr);
  // Passes only if the controller is one shared object, handed out again at each call.
  EXPECT_EQ(animator->controller(), content::SoldierController());
}

TEST_F(SoldierModelTest, StandsAboutOnePointEightMetresOnItsFeetFacingForward) {
  struct Case {
    int variant;
    bool backpack;
  };
  // The variants are flags joined with |, and the second column says whether the backpack's is
  // among them.
  const Case cases[] = {
      {content::kSoldierHelmet, false},
      {content::kSoldierCap, false},
      {content::kSoldierHelmet | content::kSoldierBackpack, true},
      {content::kSoldierCap | content::kSoldierBackpack | content::kSoldierGoggles, true}};
  for (const Case& c : cases) {
    engine::Node& soldier = content::BuildSoldier(world, content::TeamLook(1, c.variant), nullptr);
    // As built (rest pose), then idling.
    for (int frames : {0, 30}) {
      // Zero frames leave the soldier just as built; the next round steps 30 from there.
      StepFrames(frames);
      const engine::Bounds bounds = DrawnBounds(soldier);
      // The soldier is built without a parent and not moved, so the ground is at y = 0.
      EXPECT_NEAR(bounds.min.y, 0.0f, 0.02f) << "variant " << c.variant << ", frame " << frames;
      EXPECT_GT(bounds.max.y, 1.7f) << "variant " << c.variant << ", frame " << frames;
      EXPECT_LT(bounds.max.y, 1.9f) << "variant " << c.variant << ", frame " << frames;
      EXPECT_LT(bounds.Size().x, 0.8f) << "variant " << c.variant << ", frame " << frames;
      // Works both ways: a backpack must reach further back than 0.2, and nothing may without one,
      // in either pose.
      EXPECT_EQ(bounds.min.z < -0.2f, c.backpack) << "variant " << c.variant;
      const engine::Vector3 muzzle =
          soldier.FindChild(content::kSoldierMuzzlePath)->transform().position();
      EXPECT_GT(muzzle.z, 0.3f) << "the rifle points along +Z";
    }
    world.Destroy(soldier);
    StepFrames(1);
  }
}

TEST_F(SoldierModelTest, SoldiersOfOneLookShareTheirMeshes) {
  const auto meshesOf = [](engine::Node& soldier) {
    std::vector<const engine::Mesh*> meshes;
    for (const auto* renderer : soldier.GetComponentsInChildren<engine::MeshRenderer>()) {
      // Addresses, not contents, are compared, so equal copies would not count as shared. The
      // soldiers all stay in the world, which keeps their meshes alive and their addresses
      // distinct.
      meshes.push_back(renderer->mesh.get());
    }
    return meshes;
  };
  const auto first = meshesOf(content::BuildSoldier(world, content::TeamLook(0), nullptr));
  const auto second = meshesOf(content::BuildSoldier(world, content::TeamLook(0), nullptr));
  const auto other = meshesOf(content::BuildSoldier(world, content::TeamLook(1), nullptr));
  EXPECT_EQ(first, second);
  // Must hold before the loop below, which uses the first list's length to index the other.
  ASSERT_EQ(first.size(), other.size());
  for (size_t i = 0; i < first.size(); ++i) {
    EXPECT_NE(first[i], other[i]);
  }
}

// The hands' poses are solved for HumanoidRig's points on the rifle: they must be where the
// rifle's model has its grips and muzzle.
TEST_F(SoldierModelTest, TheRigsRiflePointsAreTheRifleModels) {
  const content::WeaponModel& rifle =
      content::GetWeaponModel(kit::WeaponClass::Rifle, 1, content::ModelDetail::Far);
  // The left hand is optional, and it is dereferenced below.
  ASSERT_TRUE(rifle.leftHand.has_value());
  EXPECT_LT(engine::Distance(rifle.rightHand.position, content::kRifleGrip), 0.002f);
  EXPECT_LT(engine::Distance(rifle.leftHand->position, content::kRifleForeGrip), 0.002f);
  EXPECT_LT(engine::Distance(rifle.muzzle, content::kRifleMuzzle), 0.002f);
}

// However many parts a soldier has, it costs one draw per material it is made of, in view, and
// one more for its shadow.
TEST_F(SoldierModelTest, EachSoldierIsOneDrawPerMaterial) {
  engine::Node& eye = world.CreateNode("Camera");
  eye.SetTag("MainCamera");
  testing_support::AddAwake<engine::Camera>(eye);
  engine::Node& sun = world.CreateNode("Sun");
  sun.transform().SetRotation(engine::Euler(50.0f, 30.0f, 0.0f));
  // Shadows are asked for explicitly, because the caster count at the end depends on them.
  testing_support::AddAwake<engine::Light>(sun).shadows = engine::ShadowQuality::Low;
  constexpr int kSoldiers = 3;
  // A set, so a material shared by all three soldiers counts once. With two shared materials the
  // plan must hold 3 * 2 = 6 draws. If each soldier brought its own pair, the set would hold 6 and
  // the test would expect 18.
  std::set<const engine::Material*> materials;
  for (int i = 0; i < kSoldiers; ++i) {
    engine::Node& soldier = content::BuildSoldier(world, content::TeamLook(0), nullptr);
    // They stand side by side at x = -1, 0 and 1, six units ahead of the camera, because one out
    // of view would be missing from the opaque count.
    soldier.transform().SetPosition({static_cast<float>(i) - 1.0f, -1.0f, 6.0f});
    for (const auto* renderer : soldier.GetComponentsInChildren<engine::MeshRenderer>()) {
      materials.insert(renderer->material.get());
    }
  }
  StepFrames(1);
  engine::FramePlan plan;
  engine::PlanFrame(world, engine::RenderSettings{}, 1280, 720, plan);
  EXPECT_GE(materials.size(), 2u) << "cloth and the rifle's metal at least";
  EXPECT_EQ(plan.opaque.size(), kSoldiers * materials.size());
  // The shadow needs no materials, so each soldier casts with one draw however many it wears.
  EXPECT_EQ(plan.shadow.casters.size(), static_cast<size_t>(kSoldiers));
}

}  // namespace
