#include <cmath>
#include <functional>
#include <string>

#include "support/WorldFixture.h"

#include "kit/player/PlayerFixture.h"
#include "kit/player/StoredSettings.h"

namespace testing_support {
namespace {

class MeleeTest : public PlayerTest {
 public:
  // For the cases' set-up functions.
  using PlayerTest::controls;
  using PlayerTest::Hold;
  using PlayerTest::store;
  using PlayerTest::weapons;
  using WorldTest::StepFrames;

 protected:
  engine::NullAudioBackend& audio() {
    return static_cast<engine::NullAudioBackend&>(engine::AudioBackend::Of(world));
  }

  // Presses melee for one frame, then lets `seconds` pass.
  void Swing(float seconds) {
    controls().meleePressed = true;
    StepFrames(1 + static_cast<int>(seconds * 60.0f));
  }

  // A 1 m cube with its face toward the player `distance` metres out and its centre `side`
  // metres to the right of the aim.
  DamageRecorder& Cube(float distance, float side) {
    return testing_support::AddAwake<DamageRecorder>(
        Box("Cube", {side, 1.6f, distance + 0.5f}, {1.0f, 1.0f, 1.0f}));
  }
};

struct ReachCase {
  float distance;  // metres from the eye to the target's face
  float side;      // metres the target's centre is off the aim
  bool struck;
};

class MeleeReachTest : public MeleeTest, public ::testing::WithParamInterface<ReachCase> {};

TEST_P(MeleeReachTest, StrikesOnceWithTheWeaponsDamageWithinReachOnly) {
  const ReachCase& reach = GetParam();
  BuildPlayer();
  kit::WeaponBehavior& rifle = Hold(kAk47);
  DamageRecorder& target = Cube(reach.distance, reach.side);
  audio().Clear();

  Swing(rifle.config.meleeSwingTime + 0.2f);

  ASSERT_EQ(target.hits.size(), reach.struck ? 1u : 0u);
  EXPECT_EQ(audio().CountPlayed("melee_swing"), 1u);
  EXPECT_EQ(audio().CountPlayed("melee_hit"), reach.struck ? 1u : 0u);
  if (reach.struck) {
    const kit::DamageInfo& hit = target.hits.front();
    EXPECT_FLOAT_EQ(hit.amount, rifle.config.meleeDamage);
    EXPECT_TRUE(hit.fromPlayer);
    EXPECT_EQ(hit.attacker.Get(), rig.player);
  }
}

// Pressed against the player (the sweep would start inside it), at the edge of the 2 m reach
// and past it, and a hand's breadth off the crosshair, where only the sweep finds it.
INSTANTIATE_TEST_SUITE_P(Distances, MeleeReachTest,
                         ::testing::Values(ReachCase{0.2f, 0.0f, true}, ReachCase{1.9f, 0.0f, true},
                                           ReachCase{2.1f, 0.0f, false},
                                           ReachCase{1.0f, 0.65f, true},
                                           ReachCase{1.0f, 0.9f, false}));

TEST_F(MeleeTest, TwoTargetsInReachTakeOneHitBetweenThem) {
  BuildPlayer();
  Hold(kM4);
  DamageRecorder& left = Cube(1.0f, -0.6f);
  DamageRecorder& right = Cube(1.0f, 0.6f);
  Swing(1.0f);
  EXPECT_EQ(left.hits.size() + right.hits.size(), 1u);
}

TEST_F(MeleeTest, TheSwingBlocksFiringReloadingAndAimingOnlyWhileItLasts) {
  BuildPlayer();
  kit::WeaponBehavior& rifle = Hold(kAk47);
  ASSERT_TRUE(rifle.Fire());
  const int loaded = rifle.bulletsLeft;
  const float swingTime = rifle.config.meleeSwingTime;
  ASSERT_EQ(rifle.meleeSwingDelay, 0.0f);

  controls().meleePressed = true;
  StepFrames(1);
  EXPECT_NEAR(rifle.meleeSwingDelay, swingTime, 1e-4f);
  EXPECT_FALSE(rifle.Fire());
  EXPECT_FALSE(rifle.StartReload());
  controls().fireHeld = true;
  controls().aimHeld = true;
  controls().reloadPressed = true;
  StepFrames(static_cast<int>(std::lround(swingTime * 60.0f)) - 2);
  EXPECT_GT(rifle.meleeSwingDelay, 0.0f);
  EXPECT_LT(rifle.meleeSwingDelay, 0.05f) << "counts down";
  EXPECT_EQ(rifle.bulletsLeft, loaded);
  EXPECT_FALSE(rifle.reloading);
  EXPECT_FALSE(rig.fps->zoomed);

  // Once it is over, the held trigger fires again.
  StepFrames(3);
  EXPECT_EQ(rifle.meleeSwingDelay, 0.0f);
  EXPECT_LT(rifle.bulletsLeft, loaded);
}

struct BusyCase {
  const char* name;
  std::function<void(MeleeTest&)> busy;  // puts the weapon set in the state under test
};

class MeleeRefusedTest : public MeleeTest, public ::testing::WithParamInterface<BusyCase> {};

TEST_P(MeleeRefusedTest, NoSwingWhileTheHandsAreBusy) {
  BuildPlayer();
  Hold(kAk47);
  GetParam().busy(*this);
  DamageRecorder& target = Cube(1.0f, 0.0f);
  audio().Clear();

  controls().meleePressed = true;
  StepFrames(1);
  const kit::WeaponBehavior* out = weapons().CurrentWeapon();
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(out->meleeSwingDelay, 0.0f) << GetParam().name;
  StepFrames(60);
  EXPECT_TRUE(target.hits.empty()) << GetParam().name;
  EXPECT_EQ(audio().CountPlayed("melee_swing"), 0u) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(
    States, MeleeRefusedTest,
    ::testing::Values(
        BusyCase{"switching",
                 [](MeleeTest& test) { test.weapons().RequestSwitch(PlayerTest::kM4 + 1); }},
        BusyCase{"reloading",
                 [](MeleeTest& test) {
                   kit::WeaponBehavior& rifle = *test.weapons().CurrentWeapon();
                   ASSERT_TRUE(rifle.Fire());
                   ASSERT_TRUE(rifle.StartReload());
                 }},
        BusyCase{"throwing off-hand",
                 [](MeleeTest& test) {
                   test.store->SetInt(kit::kGrenadeCountKey, 3);
                   test.controls().grenadeHeld = true;
                   test.StepFrames(2);
                   ASSERT_TRUE(test.weapons().offhandThrowActive);
                 }},
        BusyCase{"grenade in hand", [](MeleeTest& test) { test.Hold(PlayerTest::kGrenade); }}),
    [](const auto& param) {
      std::string name = param.param.name;
      std::erase_if(name, [](char c) { return c == ' ' || c == '-'; });
      return name;
    });

}  // namespace
}  // namespace testing_support
