/*
 * Checks that holding aim brings a gun's sight onto the camera's forward axis, and that a gun with
 * a scope is hidden while aimed. Positions are taken in the camera's own space, so x and y are the
 * offset from the line of view and z is the distance ahead. Both tests hold a weapon, set the aim
 * control and step frames before reading any state.
 */
#include <string>

#include "content/player/WeaponHolds.h"
#include "engine/render/MeshRenderer.h"
#include "kit/player/PlayerFixture.h"
#include "kit/weapons/Ironsights.h"

namespace testing_support {
namespace {

class SightsTest : public PlayerTest, public ::testing::WithParamInterface<int> {
 protected:
  engine::Node& SightOf(const kit::WeaponBehavior& weapon) {
    engine::Node* sight = weapon.viewModel->FindChild("WeaponPivot/Weapon/Sight");
    EXPECT_NE(sight, nullptr);
    return *sight;
  }
  bool Drawn(const kit::WeaponBehavior& weapon) {
    return weapon.viewModel->FindChild("WeaponPivot/Weapon")
        ->GetComponent<engine::MeshRenderer>()
        ->enabled();
  }
};

TEST_P(SightsTest, AimingPutsTheSightsOnTheEyesLine) {
  BuildPlayer();
  kit::WeaponBehavior& weapon = Hold(GetParam());
  const engine::Transform& eye = rig.camera->transform();

  // At the hip the sights are low and to the right.
  const engine::Vector3 atHip = eye.InverseTransformPoint(SightOf(weapon).transform().position());
  EXPECT_GT(atHip.x, 0.04f);
  EXPECT_LT(atHip.y, -0.04f);

  controls().aimHeld = true;
  StepFrames(60);
  // Stops here if the zoom never came on, as the measurements below would then describe the hip
  // pose.
  ASSERT_TRUE(rig.fps->zoomed);
  // Within the idle sway of a few millimetres.
  const engine::Vector3 aimed = eye.InverseTransformPoint(SightOf(weapon).transform().position());
  EXPECT_NEAR(aimed.x, 0.0f, 0.006f);
  EXPECT_NEAR(aimed.y, 0.0f, 0.006f);
  EXPECT_NEAR(aimed.z, content::WeaponHold(weapon.config.weaponClass).sightDistance, 0.01f);

  // A scope's tube would fill the view: the weapon is not drawn while it is looked through.
  const auto* sights = rig.player->GetComponent<kit::Ironsights>();
  // One body serves both kinds of gun: with scoped true, throughScope must be true and Drawn
  // false.
  EXPECT_EQ(sights->throughScope, weapon.config.scoped);
  EXPECT_EQ(Drawn(weapon), !weapon.config.scoped);
  controls().aimHeld = false;
  StepFrames(30);
  EXPECT_FALSE(sights->throughScope);
  EXPECT_TRUE(Drawn(weapon));
}

TEST_F(PlayerTest, SightsSwitchedOffWhileScopedDrawTheWeaponAgain) {
  BuildPlayer();
  kit::WeaponBehavior& sniper = Hold(kSniper);
  controls().aimHeld = true;
  StepFrames(60);
  auto* sights = rig.player->GetComponent<kit::Ironsights>();
  // Without this the checks below could pass on a weapon that was never hidden.
  ASSERT_TRUE(sights->throughScope);

  // Aim is still held and no frame is stepped, so disabling must itself restore the drawing.
  sights->SetEnabled(false);
  EXPECT_FALSE(sights->throughScope);
  for (const auto* renderer :
       sniper.viewModel->GetComponentsInChildren<engine::MeshRenderer>(true)) {
    EXPECT_TRUE(renderer->enabled());
  }
}

INSTANTIATE_TEST_SUITE_P(Guns, SightsTest,
                         ::testing::Values(PlayerTest::kPistol, PlayerTest::kAk47, PlayerTest::kM4,
                                           PlayerTest::kShotgun, PlayerTest::kSmg,
                                           PlayerTest::kSniper));

}  // namespace
}  // namespace testing_support
