#include <algorithm>
#include <string>

#include "engine/input/Input.h"
#include "engine/math/Rotation.h"
#include "game/camera/CameraControl.h"
#include "kit/camera/MouseLook.h"
#include "kit/player/FPSWalker.h"
#include "kit/player/PlayerCharacter.h"
#include "kit/player/PlayerFixture.h"
#include "kit/weapons/Ironsights.h"

namespace testing_support {
namespace {

using engine::Vector3;

// The player of a gameplay scene: at the origin looking along +Z, its camera placed by the
// camera controller.
class CameraControlTest : public PlayerTest {
 protected:
  void BuildPlayer(int settleFrames = 60) {
    content::PlayerSetup setup;
    auto weapons = content::LoadWeaponsFile(content::DefaultWeaponsFile());
    ASSERT_TRUE(weapons.Ok()) << weapons.Error();
    setup.weapons = weapons.Value();
    setup.cameraControl = true;
    rig = content::BuildPlayer(world, setup);
    rig.input->readDevices = false;
    StepFrames(settleFrames);
  }

  game::CameraControl& camera() { return *rig.cameraControl; }
  kit::Ironsights& sights() { return *rig.player->GetComponent<kit::Ironsights>(); }

  void TapToggle() {
    controls().cameraTogglePressed = true;
    controls().cameraToggleHeld = true;
    StepFrames(1);
    controls().cameraToggleHeld = false;
    StepFrames(1);
  }

  // Into third person, and long enough for the orbit to reach its distance.
  void EnterThirdPerson() {
    TapToggle();
    StepFrames(120);
    ASSERT_TRUE(camera().thirdPersonActive);
    ASSERT_NEAR(camera().smoothedDistance, 0.65f * camera().maxZoom, 1e-3f);
  }

  // How far behind its orbit centre the view is, metres (the player looks along +Z).
  float DistanceBehind() const {
    return rig.player->transform().position().z - rig.camera->transform().position().z;
  }

  // A wall across the view behind the player, its face `distance` metres behind the feet.
  engine::Node& WallBehind(float distance) {
    return Box("Wall", {0.0f, 2.0f, -distance - 0.25f}, {20.0f, 6.0f, 0.5f});
  }
};

struct ClampCase {
  float angle, min, max, expected;
};

TEST_F(CameraControlTest, ClampAngleWrapsKeepingTheSignThenClamps) {
  for (const ClampCase& test :
       {ClampCase{370.0f, -360.0f, 360.0f, 10.0f}, ClampCase{-370.0f, -360.0f, 360.0f, -10.0f},
        ClampCase{95.0f, -25.0f, 85.0f, 85.0f}, ClampCase{-40.0f, -25.0f, 85.0f, -25.0f},
        ClampCase{400.0f, -25.0f, 85.0f, 40.0f}}) {
    EXPECT_FLOAT_EQ(game::CameraControl::ClampAngle(test.angle, test.min, test.max), test.expected)
        << test.angle << " in [" << test.min << ", " << test.max << "]";
  }
}

TEST_F(CameraControlTest, NamesThePlayerBodyAndWeaponHolderForTheNpcs) {
  BuildPlayer(1);
  EXPECT_EQ(camera().playerObj.Get(), rig.player);
  EXPECT_EQ(camera().weaponObj.Get(), rig.weaponHolder);
}

TEST_F(CameraControlTest, FirstPersonEyeFollowsTheHead) {
  BuildPlayer();
  const Vector3 eye = rig.cameraRig->transform().position();
  EXPECT_NEAR(eye.y, rig.player->GetComponent<kit::FPSWalker>()->midPos, 0.01f);
  EXPECT_NEAR(eye.x, 0.0f, 0.01f);
  EXPECT_NEAR(eye.z, 0.0f, 0.01f);
  EXPECT_FALSE(rig.mouseLook->thirdPerson);
}

TEST_F(CameraControlTest, PitchIsClampedInThirdPerson) {
  BuildPlayer();
  EnterThirdPerson();
  rig.mouseLook->rotationY = -60.0f;
  StepFrames(1);
  EXPECT_FLOAT_EQ(camera().vertical, camera().verticalMin);
  rig.mouseLook->rotationY = 84.0f;
  rig.mouseLook->recoilY = 5.0f;
  StepFrames(1);
  EXPECT_NEAR(camera().vertical, camera().verticalMax, 1e-4f);
}

TEST_F(CameraControlTest, SceneryBehindPullsTheCameraInAtOnceAndItEasesOutAgain) {
  BuildPlayer();
  EnterThirdPerson();
  EXPECT_NEAR(DistanceBehind(), 6.5f, 0.01f);

  engine::Node& wall = WallBehind(2.0f);
  StepFrames(2);
  // At once in front of the wall: the line-of-sight sphere (0.3 m) touches it at 1.7 m.
  const float pulledIn = DistanceBehind();
  EXPECT_LE(pulledIn, 2.0f - camera().sphereSizeTpCol + 1e-3f);
  EXPECT_GT(pulledIn, 1.0f);
  StepFrames(60);
  // Then half a metre closer, gently.
  EXPECT_NEAR(DistanceBehind(), 2.0f - camera().sphereSizeTpCol + camera().rayTestPadding, 0.01f);

  world.Destroy(wall);
  StepFrames(2);
  EXPECT_LT(DistanceBehind(), 3.0f) << "must not jump back out";
  StepFrames(120);
  EXPECT_NEAR(DistanceBehind(), 6.5f, 0.01f);
}

class CameraClipTagTest : public CameraControlTest,
                          public ::testing::WithParamInterface<const char*> {};

TEST_P(CameraClipTagTest, ATaggedFirstHitNeverPullsTheCameraIn) {
  BuildPlayer();
  EnterThirdPerson();
  WallBehind(2.0f).SetTag(GetParam());
  StepFrames(30);
  EXPECT_NEAR(DistanceBehind(), 6.5f, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Tags, CameraClipTagTest, ::testing::Values("Usable", "NoHitMark"));

TEST_F(CameraControlTest, TheWheelZoomsOnlyWhileOrbitingByHandWithinItsLimits) {
  BuildPlayer();
  EnterThirdPerson();
  auto scroll = [this](float notches) {
    engine::Input::Of(world).Feed(engine::MouseWheelEvent{{0.0f, notches}});
    StepFrames(1);
  };
  scroll(1.0f);
  EXPECT_FLOAT_EQ(camera().zoomDistance, 6.5f) << "not while the toggle is up";

  controls().cameraTogglePressed = true;
  controls().cameraToggleHeld = true;
  StepFrames(20);
  ASSERT_TRUE(camera().rotating);
  scroll(1.0f);
  EXPECT_FLOAT_EQ(camera().zoomDistance, 1.5f);
  scroll(1.0f);
  EXPECT_FLOAT_EQ(camera().zoomDistance, camera().minZoom);
  scroll(-3.0f);
  EXPECT_FLOAT_EQ(camera().zoomDistance, camera().maxZoom);

  // Let go after a long hold: no tap, so third person stays.
  StepFrames(30);
  controls().cameraToggleHeld = false;
  StepFrames(5);
  EXPECT_FALSE(camera().rotating);
  EXPECT_TRUE(camera().thirdPersonActive);
  EXPECT_FALSE(camera().tpSwitching);
}

TEST_F(CameraControlTest, AimingInThirdPersonZoomsInOnceReadyAndBackOnRelease) {
  BuildPlayer();
  EnterThirdPerson();
  controls().aimHeld = true;
  StepFrames(2);
  ASSERT_TRUE(rig.fps->zoomed);
  EXPECT_FLOAT_EQ(camera().zoomDistance, camera().minZoom);
  controls().aimHeld = false;
  StepFrames(2);
  EXPECT_FLOAT_EQ(camera().zoomDistance, 6.5f);
}

TEST_F(CameraControlTest, ATapInThirdPersonClosesInAndHandsTheViewBackToTheLook) {
  BuildPlayer();
  EnterThirdPerson();
  rig.mouseLook->rotationX = 40.0f;
  StepFrames(60);
  TapToggle();
  EXPECT_TRUE(camera().tpSwitching);
  StepFrames(90);
  EXPECT_FALSE(camera().thirdPersonActive);
  EXPECT_FALSE(camera().tpState);
  EXPECT_FALSE(rig.mouseLook->thirdPerson);
  EXPECT_FALSE(rig.mouseLook->idleRotate) << "the look must turn the view again";
  EXPECT_NEAR(rig.mouseLook->rotationX, 40.0f, 0.01f);
  EXPECT_NEAR(engine::EulerAngles(rig.cameraRig->transform().rotation()).y, 40.0f, 0.1f);
  EXPECT_GT(rig.player->GetComponent<kit::PlayerCharacter>()->lastFirstPersonTime, 0.0f);

  // The look works again in first person.
  controls().lookPixels = {100.0f, 0.0f};
  StepFrames(1);
  EXPECT_GT(engine::EulerAngles(rig.cameraRig->transform().rotation()).y, 45.0f);
}

TEST_F(CameraControlTest, AfterATeleportTheCameraFollowsWithoutSmoothing) {
  BuildPlayer();
  // Walked there: the camera trails behind for a moment.
  rig.player->transform().SetPosition({3.0f, 0.0f, 0.0f});
  StepFrames(1);
  EXPECT_LT(rig.cameraRig->transform().position().x, 2.9f);

  StepFrames(60);
  rig.player->transform().SetPosition({-20.0f, 0.0f, 0.0f});
  camera().movingTime = engine::Time::time();
  StepFrames(1);
  EXPECT_NEAR(rig.cameraRig->transform().position().x, -20.0f, 0.01f);
}

// A fall of 3 m: the weapon's landing dip, as the aiming-and-bob component receives it.
struct DipCase {
  bool aiming;
  float deepest;  // metres
};

class LandingDipTest : public CameraControlTest, public ::testing::WithParamInterface<DipCase> {};

TEST_P(LandingDipTest, TheWeaponDipsForThreeHundredFiftyMillisecondsOnLanding) {
  BuildPlayer();
  controls().aimHeld = GetParam().aiming;
  rig.player->transform().SetPosition({0.0f, 3.0f, 0.0f});
  const auto* walker = rig.player->GetComponent<kit::FPSWalker>();
  float deepest = 0.0f;
  int dipFrames = 0;
  for (int frame = 0; frame < 120; ++frame) {
    StepFrames(1);
    if (walker->fallingDistance > 0.0f) {
      EXPECT_FLOAT_EQ(sights().jumpAmt, 0.0f) << "no dip while falling";
    }
    deepest = std::min(deepest, sights().jumpAmt);
    dipFrames += sights().jumpAmt < 0.0f ? 1 : 0;
  }
  // Down at the rate of one per second for half the dip, a frame's step either way.
  EXPECT_NEAR(deepest, GetParam().deepest, -GetParam().deepest / 10.0f);
  EXPECT_NEAR(dipFrames, 21, 1) << "0.35 s at 60 frames a second";
  EXPECT_FLOAT_EQ(sights().jumpAmt, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Stances, LandingDipTest,
                         ::testing::Values(DipCase{false, -0.3f * 0.175f},
                                           DipCase{true, -0.1f * 0.175f}));

TEST_F(CameraControlTest, NoDipAfterATeleport) {
  BuildPlayer();
  rig.player->transform().SetPosition({0.0f, 3.0f, 0.0f});
  camera().movingTime = engine::Time::time();
  for (int frame = 0; frame < 40; ++frame) {
    StepFrames(1);
    EXPECT_FLOAT_EQ(sights().jumpAmt, 0.0f);
  }
}

TEST_F(CameraControlTest, TheViewLevelsOutFastInTheFirstSecondOfALevel) {
  BuildPlayer(30);
  EXPECT_FLOAT_EQ(camera().returnSpeedAmt, 32.0f);
  StepFrames(40);
  EXPECT_FLOAT_EQ(camera().returnSpeedAmt, sights().rollReturnSpeed);
}

TEST_F(CameraControlTest, APausedGameKeepsTheCameraWhereItIs) {
  BuildPlayer();
  EnterThirdPerson();
  const Vector3 before = rig.camera->transform().position();
  world.clock().SetTimeScale(0.0);
  rig.mouseLook->rotationX = 90.0f;
  StepFrames(30);
  EXPECT_NEAR(engine::Distance(rig.camera->transform().position(), before), 0.0f, 1e-5f);
  world.clock().SetTimeScale(1.0);
}

}  // namespace
}  // namespace testing_support
