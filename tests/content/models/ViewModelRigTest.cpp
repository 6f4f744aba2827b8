/*
 * Builds a complete view model for a rifle under a camera node and checks its hierarchy, renderers
 * and animator. It then fires once, to show that the controller's clips find the nodes of the
 * built rig and not just those of a hand-made one.
 */
#include "support/WorldFixture.h"
#include <gtest/gtest.h>

#include "content/models/ViewModelController.h"
#include "content/models/ViewModelRig.h"
#include "content/models/WeaponModels.h"
#include "engine/anim/Animator.h"
#include "engine/render/MeshRenderer.h"

namespace {

class ViewModelRigTest : public testing_support::WorldTest {
 protected:
  engine::Node& camera = world.CreateNode("Camera");
};

TEST_F(ViewModelRigTest, TheArmsHoldTheWeaponsModelWithItsMuzzleAndSight) {
  const content::WeaponModel& rifle = content::GetWeaponModel(kit::WeaponClass::Rifle, 1);
  engine::Node& viewModel = content::BuildViewModel(world, {}, &camera, rifle);
  EXPECT_EQ(viewModel.parent(), &camera);
  engine::Node* weapon = viewModel.FindChild(content::kViewModelWeaponPath);
  ASSERT_NE(weapon, nullptr);
  // One renderer per finish the model uses: metal, polymer.
  EXPECT_EQ(weapon->GetComponentsInChildren<engine::MeshRenderer>().size(), 2u);
  ASSERT_NE(weapon->FindChild("Muzzle"), nullptr);
  // Muzzle and sight are compared in the weapon node's local space, so the builder must place them
  // exactly where the model gives them, with no added offset.
  EXPECT_EQ(weapon->FindChild("Muzzle")->transform().localPosition(), rifle.muzzle);
  ASSERT_NE(weapon->FindChild(content::kViewModelSightName), nullptr);
  // The dereference needs a weapon that has a sight, as this rifle must.
  EXPECT_EQ(weapon->FindChild(content::kViewModelSightName)->transform().localPosition(),
            *rifle.sight);
  for (const char* arm : {"WeaponPivot/RightArm", content::kViewModelLeftArmPath}) {
    ASSERT_NE(viewModel.FindChild(arm), nullptr) << arm;
    EXPECT_NE(viewModel.FindChild(arm)->GetComponent<engine::MeshRenderer>(), nullptr) << arm;
  }
  auto* animator = viewModel.GetComponent<engine::Animator>();
  ASSERT_NE(animator, nullptr);
  EXPECT_EQ(animator->controller(), content::ViewModelController());

  // The controller moves this rig: a shot kicks the weapon back toward the camera.
  StepFrames(1);
  // The rest position is read after one animated frame, so the kick is measured from the pose the
  // controller holds, not from the one the rig was built in.
  const float restZ = weapon->transform().position().z;
  animator->SetTrigger(content::kViewModelFireTrigger);
  StepFrames(3);
  EXPECT_LT(weapon->transform().position().z, restZ - 0.03f);
}

}  // namespace
