/*
 * Checks which weapon is out, how switching is timed and how grenades are counted against the
 * key-value store. Values the player should start with go into the store before BuildPlayer.
 * Weapon gives access to a weapon without taking it in hand, while Hold takes it out first.
 * Indices count from 0, but the numbers given to weaponNumber, RequestSwitch and SelectWeapon
 * count from 1, hence the + 1 on the index constants.
 */
#include "support/WorldFixture.h"

#include "kit/player/PlayerFixture.h"
#include "kit/player/StoredSettings.h"
#include "kit/weapons/Grenade.h"

namespace testing_support {
namespace {

TEST_F(PlayerTest, StartsWithTheStoredSelectedWeaponAndCarriesIt) {
  store->SetInt(kit::kSelectedWeaponKey, kSmg);
  BuildPlayer();
  // Taking the SMG away first shows that starting with it also hands it to the player.
  Weapon(kSmg).haveWeapon = false;
  weapons().Reinitialize();
  EXPECT_EQ(weapons().currentWeapon, kSmg);
  EXPECT_EQ(weapons().firstWeapon, kSmg);
  EXPECT_TRUE(Weapon(kSmg).haveWeapon);
  EXPECT_TRUE(Weapon(kSmg).viewModel->activeSelf());
  EXPECT_FALSE(Weapon(kPistol).viewModel->activeSelf());
}

TEST_F(PlayerTest, AStoredIndexThatIsNoWeaponStartsWithThePistol) {
  store->SetInt(kit::kSelectedWeaponKey, 42);
  BuildPlayer();
  EXPECT_EQ(weapons().currentWeapon, kPistol);
}

TEST_F(PlayerTest, SwitchesByNumberAfterHolsterAndDrawTime) {
  BuildPlayer();
  ASSERT_EQ(weapons().currentWeapon, kPistol);
  kit::WeaponBehavior& m4 = Weapon(kM4);

  // Number 3 is the M4 (index 2). The pistol stays out while it is put away (0.35 s).
  controls().weaponNumber = 3;
  // 0.35 s are 21 frames, so the switch is still running after these and over one frame later.
  StepFrames(21);
  EXPECT_TRUE(weapons().switching);
  EXPECT_EQ(weapons().currentWeapon, kPistol);
  StepFrames(1);
  EXPECT_FALSE(weapons().switching);
  EXPECT_EQ(weapons().currentWeapon, kM4);

  // Then the M4 needs its draw time (0.4 s) before it fires.
  controls().fireHeld = true;
  // 0.4 s are 24 frames: after 23 the held trigger must have done nothing, and after 25 it has
  // fired.
  StepFrames(23);
  EXPECT_EQ(m4.bulletsLeft, m4.config.magazine);
  EXPECT_FALSE(m4.IsReady());
  StepFrames(2);
  EXPECT_LT(m4.bulletsLeft, m4.config.magazine);
  EXPECT_NEAR(weapons().switchTime + m4.readyTime, engine::Time::time(), 2.0f / 60.0f);
}

TEST_F(PlayerTest, IgnoresNumbersOfWeaponsNotCarriedOrNotThere) {
  BuildPlayer();
  Weapon(kSniper).haveWeapon = false;
  EXPECT_FALSE(weapons().RequestSwitch(kSniper + 1));
  EXPECT_FALSE(weapons().RequestSwitch(9));
  EXPECT_FALSE(weapons().RequestSwitch(0));
  EXPECT_FALSE(weapons().RequestSwitch(kPistol + 1)) << "already out";
  // Half a second outlasts the 0.35 s holster time, so a switch wrongly begun would show by now.
  StepFrames(30);
  EXPECT_EQ(weapons().currentWeapon, kPistol);
}

TEST_F(PlayerTest, SelectWeaponRoutineEndsWhenTheNewWeaponIsOut) {
  BuildPlayer();
  auto& caller = testing_support::AddAwake<DamageRecorder>(world.CreateNode("Controller"));
  // The recorder is here only as a component that can run a routine.
  engine::RoutineHandle routine = caller.StartRoutine("Switch", weapons().SelectWeapon(kM4 + 1));
  // 10 frames fall inside the holster time of 21, and 30 in all lie beyond it.
  StepFrames(10);
  EXPECT_TRUE(routine.IsRunning());
  StepFrames(20);
  EXPECT_FALSE(routine.IsRunning());
  EXPECT_EQ(weapons().currentWeapon, kM4);
}

TEST_F(PlayerTest, GrenadeCountComesFromTheStoreAndIsWrittenBackAfterEachThrow) {
  store->SetInt(kit::kGrenadeCountKey, 3);
  BuildPlayer();
  kit::WeaponBehavior& grenade = Hold(kGrenade);
  EXPECT_EQ(grenade.bulletsLeft, 3);

  ASSERT_TRUE(grenade.Fire());
  EXPECT_EQ(store->GetInt(kit::kGrenadeCountKey), 2);
  EXPECT_EQ(grenade.bulletsLeft, 2);

  // A pickup adds to the store between throws; the next throw counts from there.
  store->SetInt(kit::kGrenadeCountKey, 5);
  // A second's pause lets the hand get ready for another throw.
  StepFrames(60);
  ASSERT_TRUE(grenade.Fire());
  EXPECT_EQ(store->GetInt(kit::kGrenadeCountKey), 4);
}

TEST_F(PlayerTest, NoGrenadeIsThrownWhenNoneIsLeft) {
  store->SetInt(kit::kGrenadeCountKey, 1);
  BuildPlayer();
  controls().grenadeHeld = true;  // the off-hand throw
  StepFrames(60);
  EXPECT_EQ(store->GetInt(kit::kGrenadeCountKey), 0);
  EXPECT_EQ(world.FindComponents<kit::Grenade>().size(), 1u);

  controls().grenadeHeld = false;
  // Letting go for a frame makes the next hold a new press, so it is the empty count that refuses
  // the throw.
  StepFrames(1);
  controls().grenadeHeld = true;
  StepFrames(60);
  EXPECT_EQ(store->GetInt(kit::kGrenadeCountKey), 0);
  EXPECT_EQ(weapons().currentWeapon, kPistol) << "the gun stayed out";
}

}  // namespace
}  // namespace testing_support
