/*
 * Fires weapons through a built player rig at 60 frames a second and checks damage over distance,
 * rate of fire, reloading, spread and recoil. Each test calls BuildPlayer first, then Hold to get
 * the weapon it works on. From there it either calls Fire or StartReload directly and looks at the
 * result at once, or sets the shared controls and steps frames, which covers the path from trigger
 * to magazine. Where frames decide the outcome, shots are counted by the drop in bulletsLeft.
 */
#include <cmath>
#include <string>

#include "kit/camera/MouseLook.h"
#include "kit/player/PlayerFixture.h"

namespace testing_support {
namespace {

struct DamageCase {
  int weapon;
  float distance;  // metres from the eye to the target's face
  float expected;  // hit points the shot deals, all pellets together
};

class DamageByDistanceTest : public PlayerTest, public ::testing::WithParamInterface<DamageCase> {};

// Judges by what the target recorded, not by the weapon's own figures. For the pistol's 25 points
// the rows expect three quarters at 37.5 m (18.75), just over half at 59.9 m (12.53) and nothing
// at 61 m.
TEST_P(DamageByDistanceTest, DealsTheWeaponsDamageForTheDistance) {
  const DamageCase& shot = GetParam();
  BuildPlayer();
  DamageRecorder& target = Target(shot.distance);
  kit::WeaponBehavior& weapon = Hold(shot.weapon);
  // Spread would scatter the pellets, and the shotgun's total has to be the same on every run.
  NoSpread(weapon);

  ASSERT_TRUE(weapon.Fire());

  EXPECT_NEAR(target.Total(), shot.expected, 0.01f);
  // A shot past the range may leave no hits to loop over; the total above then decides alone.
  for (const kit::DamageInfo& hit : target.hits) {
    EXPECT_TRUE(hit.fromPlayer);
    EXPECT_FALSE(hit.isExplosion);
    EXPECT_EQ(hit.attacker.Get(), rig.player);
    EXPECT_NEAR(hit.attackerPosition.z, rig.player->transform().position().z, 1e-4f);
  }
}

// Full damage up to each weapon's fall-off start, falling linearly to its share at full
// range, nothing past the range.
INSTANTIATE_TEST_SUITE_P(WeaponsAndDistances, DamageByDistanceTest,
                         ::testing::Values(DamageCase{PlayerTest::kPistol, 5.0f, 25.0f},
                                           DamageCase{PlayerTest::kPistol, 37.5f, 18.75f},
                                           DamageCase{PlayerTest::kPistol, 59.9f, 12.53f},
                                           DamageCase{PlayerTest::kPistol, 61.0f, 0.0f},
                                           DamageCase{PlayerTest::kAk47, 10.0f, 32.0f},
                                           DamageCase{PlayerTest::kAk47, 90.0f, 24.8f},
                                           DamageCase{PlayerTest::kM4, 35.0f, 28.0f},
                                           DamageCase{PlayerTest::kSmg, 47.5f, 13.05f},
                                           DamageCase{PlayerTest::kSniper, 250.0f, 99.0f},
                                           DamageCase{PlayerTest::kShotgun, 5.0f, 112.0f},
                                           DamageCase{PlayerTest::kShotgun, 39.9f, 22.68f}));

TEST_F(PlayerTest, AutomaticFireIsLimitedByTheFireRate) {
  BuildPlayer();
  kit::WeaponBehavior& ak = Hold(kAk47);
  const int before = ak.bulletsLeft;

  // One second held at 0.1 s a shot: shots at 0, 0.1 … 0.9 s.
  controls().fireHeld = true;
  StepFrames(60);
  EXPECT_EQ(before - ak.bulletsLeft, 10);

  // At 6 frames a shot the eleventh would be due on about the next frame, so an unchanged count
  // shows that letting go stopped it.
  controls().fireHeld = false;
  StepFrames(1);
  EXPECT_EQ(before - ak.bulletsLeft, 10);
}

TEST_F(PlayerTest, SemiAutomaticFiresOncePerPressAndNoFasterThanItsRate) {
  BuildPlayer();
  kit::WeaponBehavior& pistol = Hold(kPistol);
  const int before = pistol.bulletsLeft;

  controls().fireHeld = true;
  StepFrames(60);
  EXPECT_EQ(before - pistol.bulletsLeft, 1) << "a held trigger fires once";

  controls().fireHeld = false;
  // The weapon has to see a frame with the trigger up, or the next press would count as the same
  // one still held.
  StepFrames(1);
  controls().fireHeld = true;
  StepFrames(1);
  EXPECT_EQ(before - pistol.bulletsLeft, 2);

  // A press 1/30 s after that shot is within the pistol's 0.25 s; one 0.3 s after is not.
  controls().fireHeld = false;
  StepFrames(1);
  controls().fireHeld = true;
  StepFrames(1);
  EXPECT_EQ(before - pistol.bulletsLeft, 2);
  controls().fireHeld = false;
  // Since the last shot 1 + 1 + 14 + 1 = 17 frames have passed when the trigger goes down again,
  // about 0.283 s and so beyond the 0.25 s.
  StepFrames(14);
  controls().fireHeld = true;
  StepFrames(1);
  EXPECT_EQ(before - pistol.bulletsLeft, 3);
}

TEST_F(PlayerTest, EmptyMagazineReloadsFromTheReserveAndHoldsFireMeanwhile) {
  BuildPlayer();
  kit::WeaponBehavior& m4 = Hold(kM4);
  // The reserve is smaller than a magazine, so the reload has to stop at what is there.
  m4.bulletsLeft = 0;
  m4.ammo = 20;

  controls().fireHeld = true;
  StepFrames(1);
  EXPECT_TRUE(m4.reloading);

  // Not before the reload time (2.1 s) …
  StepFrames(124);
  // 1 + 124 = 125 frames are about 2.083 s, one frame short of the 126 that make 2.1 s.
  EXPECT_TRUE(m4.reloading);
  EXPECT_EQ(m4.bulletsLeft, 0);
  // … then all 20 rounds the reserve had, and firing resumes.
  StepFrames(2);
  EXPECT_FALSE(m4.reloading);
  EXPECT_EQ(m4.ammo, 0);
  // The trigger is still held, so one round may already be gone by the frame in which the reload
  // is seen to be over.
  EXPECT_GE(m4.bulletsLeft, 19);
  EXPECT_LE(m4.bulletsLeft, 20);
}

TEST_F(PlayerTest, ReloadTakesOnlyTheMissingRoundsAndNeedsAReserve) {
  BuildPlayer();
  kit::WeaponBehavior& smg = Hold(kSmg);
  smg.bulletsLeft = 30;
  smg.ammo = 100;

  // Two seconds are enough for this reload: 35 - 30 = 5 rounds move, and the reserve drops from
  // 100 to 95.
  controls().reloadPressed = true;
  StepFrames(120);
  EXPECT_EQ(smg.bulletsLeft, 35);
  EXPECT_EQ(smg.ammo, 95);

  smg.bulletsLeft = 10;
  smg.ammo = 0;
  EXPECT_FALSE(smg.StartReload()) << "nothing in reserve";
  smg.bulletsLeft = 35;
  smg.ammo = 50;
  EXPECT_FALSE(smg.StartReload()) << "a full magazine";
  EXPECT_FALSE(smg.reloading);
}

TEST_F(PlayerTest, SpreadGrowsWhileFiringAndMovingAndSettles) {
  BuildPlayer();
  kit::WeaponBehavior& ak = Hold(kAk47);
  const float atRest = ak.CurrentSpread();
  EXPECT_FLOAT_EQ(atRest, ak.config.spread);

  controls().fireHeld = true;
  StepFrames(30);
  controls().fireHeld = false;
  const float afterBurst = ak.CurrentSpread();
  EXPECT_GT(afterBurst, atRest);
  EXPECT_LE(afterBurst, ak.config.maxSpread);

  // Two seconds without a shot bring the spread back to its resting value itself, not just near
  // it.
  StepFrames(120);
  EXPECT_FLOAT_EQ(ak.CurrentSpread(), atRest);
  // The trigger is up by now, so this growth can come from walking alone.
  controls().move = {0.0f, 1.0f};
  StepFrames(2);
  EXPECT_GT(ak.CurrentSpread(), atRest);
}

TEST_F(PlayerTest, AShotKicksTheViewUpAndStartsABurst) {
  BuildPlayer();
  kit::WeaponBehavior& sniper = Hold(kSniper);
  const float before = rig.mouseLook->recoilY;
  ASSERT_TRUE(sniper.Fire());
  EXPECT_GT(rig.mouseLook->recoilY, before);
  // No frame is stepped after Fire, so the burst must start at exactly the current time.
  EXPECT_FLOAT_EQ(sniper.shootStartTime, engine::Time::time());
}

}  // namespace
}  // namespace testing_support
