#include "support/WorldFixture.h"
#include <gtest/gtest.h>

#include "content/models/HumanoidRig.h"
#include "content/models/SoldierController.h"
#include "content/models/SoldierModel.h"
#include "engine/anim/Animator.h"
#include "engine/render/Bounds.h"
#include "engine/render/MeshRenderer.h"

namespace {

using content::SoldierLook;

// Every vertex of every part where it is drawn now, on its bone (tighter than the parts' boxes).
engine::Bounds DrawnBounds(engine::Node& soldier,
                           content::HumanoidBone only = content::HumanoidBone::Count) {
  engine::Bounds bounds;
  for (auto* renderer : soldier.GetComponentsInChildren<engine::MeshRenderer>()) {
    const engine::Mesh& mesh = *renderer->mesh;
    for (size_t i = 0; i < mesh.positions.size(); ++i) {
      const size_t bone = mesh.Skinned() ? mesh.bones[i] : 0;
      if (only != content::HumanoidBone::Count && bone != static_cast<size_t>(only)) {
        continue;
      }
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
  // One draw for the whole soldier: its parts ride the bones.
  const auto renderers = soldier.GetComponentsInChildren<engine::MeshRenderer>();
  ASSERT_EQ(renderers.size(), 1u);
  ASSERT_EQ(renderers[0]->bones.size(), static_cast<size_t>(content::kHumanoidBoneCount));
  for (int i = 0; i < content::kHumanoidBoneCount; ++i) {
    const auto bone = static_cast<content::HumanoidBone>(i);
    EXPECT_EQ(renderers[0]->bones[i].Get(), soldier.FindChild(content::BonePath(bone)))
        << content::BonePath(bone);
  }
  // The head bone carries the head, for the head-shot zone: a head-sized part about it.
  const engine::Vector3 head = soldier.FindChild(content::kSoldierHeadPath)->transform().position();
  const engine::Bounds headPart = DrawnBounds(soldier, content::HumanoidBone::Head);
  EXPECT_TRUE(headPart.Contains(head + engine::Vector3(0.0f, 0.1f, 0.0f)));
  EXPECT_LT(headPart.Size().y, 0.35f);
  auto* animator = soldier.GetComponent<engine::Animator>();
  ASSERT_NE(animator, nullptr);
  EXPECT_EQ(animator->controller(), content::SoldierController());
}

TEST_F(SoldierModelTest, StandsAboutOnePointEightMetresOnItsFeetFacingForward) {
  struct Case {
    int variant;
    bool backpack;
  };
  const Case cases[] = {
      {content::kSoldierHelmet, false},
      {content::kSoldierCap, false},
      {content::kSoldierHelmet | content::kSoldierBackpack, true},
      {content::kSoldierCap | content::kSoldierBackpack | content::kSoldierGoggles, true}};
  for (const Case& c : cases) {
    engine::Node& soldier = content::BuildSoldier(world, content::TeamLook(1, c.variant), nullptr);
    // As built (rest pose), then idling.
    for (int frames : {0, 30}) {
      StepFrames(frames);
      const engine::Bounds bounds = DrawnBounds(soldier);
      EXPECT_NEAR(bounds.min.y, 0.0f, 0.02f) << "variant " << c.variant << ", frame " << frames;
      EXPECT_GT(bounds.max.y, 1.7f) << "variant " << c.variant << ", frame " << frames;
      EXPECT_LT(bounds.max.y, 1.9f) << "variant " << c.variant << ", frame " << frames;
      EXPECT_LT(bounds.Size().x, 0.8f) << "variant " << c.variant << ", frame " << frames;
      EXPECT_EQ(bounds.min.z < -0.2f, c.backpack) << "variant " << c.variant;
      const engine::Vector3 muzzle =
          soldier.FindChild(content::kSoldierMuzzlePath)->transform().position();
      EXPECT_GT(muzzle.z, 0.3f) << "the rifle points along +Z";
    }
    world.Destroy(soldier);
    StepFrames(1);
  }
}

TEST_F(SoldierModelTest, SoldiersOfOneLookShareTheirMeshAndMaterial) {
  const auto rendererOf = [](engine::Node& soldier) {
    return soldier.GetComponent<engine::MeshRenderer>();
  };
  auto* first = rendererOf(content::BuildSoldier(world, content::TeamLook(0), nullptr));
  auto* second = rendererOf(content::BuildSoldier(world, content::TeamLook(0), nullptr));
  auto* other = rendererOf(content::BuildSoldier(world, content::TeamLook(1), nullptr));
  EXPECT_EQ(first->mesh, second->mesh);
  EXPECT_EQ(first->material, second->material);
  EXPECT_NE(first->mesh, other->mesh);
  EXPECT_NE(first->material, other->material);
}

}  // namespace
