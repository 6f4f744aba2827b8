#include "support/WorldFixture.h"
#include <gtest/gtest.h>

#include "content/models/ViewModelController.h"
#include "content/models/ViewModelRig.h"
#include "engine/anim/Animator.h"
#include "engine/render/MeshRenderer.h"

namespace {

class ViewModelRigTest : public testing_support::WorldTest {
 protected:
  engine::Node& camera = world.CreateNode("Camera");
};

TEST_F(ViewModelRigTest, TheArmsHoldWhatTheWeaponBuilderMakes) {
  engine::Node* built = nullptr;
  engine::Node& viewModel =
      content::BuildViewModel(world, {}, &camera, [&built](engine::World& w, engine::Node& weapon) {
        built = &weapon;
        w.CreateNode("Muzzle", &weapon).transform().SetLocalPosition({0.0f, 0.0f, 0.4f});
      });
  EXPECT_EQ(viewModel.parent(), &camera);
  EXPECT_EQ(built, viewModel.FindChild(content::kViewModelWeaponPath));
  EXPECT_NE(viewModel.FindChild("WeaponPivot/Weapon/Muzzle"), nullptr);
  for (const char* arm : {"WeaponPivot/RightArm", content::kViewModelLeftArmPath}) {
    ASSERT_NE(viewModel.FindChild(arm), nullptr) << arm;
    EXPECT_NE(viewModel.FindChild(arm)->GetComponent<engine::MeshRenderer>(), nullptr) << arm;
  }
  auto* animator = viewModel.GetComponent<engine::Animator>();
  ASSERT_NE(animator, nullptr);
  EXPECT_EQ(animator->controller(), content::ViewModelController());

  // The controller moves this rig: a shot kicks the weapon back toward the camera.
  engine::Node& weapon = *built;
  StepFrames(1);
  const float restZ = weapon.transform().position().z;
  animator->SetTrigger(content::kViewModelFireTrigger);
  StepFrames(3);
  EXPECT_LT(weapon.transform().position().z, restZ - 0.03f);
}

TEST_F(ViewModelRigTest, WithoutAWeaponBuilderTheArmsHoldTheRifle) {
  engine::Node& viewModel = content::BuildViewModel(world, {}, &camera, {});
  engine::Node* weapon = viewModel.FindChild(content::kViewModelWeaponPath);
  ASSERT_NE(weapon, nullptr);
  EXPECT_NE(weapon->GetComponent<engine::MeshRenderer>(), nullptr);
  EXPECT_NE(weapon->FindChild("Muzzle"), nullptr);
  EXPECT_GT(weapon->FindChild("Muzzle")->transform().position().z, 0.6f)
      << "in front of the camera";
}

}  // namespace
