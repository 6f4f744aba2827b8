/*
 * Fires at a wall of a given layer and surface and checks the impact sound and the effect node it
 * plays from. Each row of the table builds its own player and wall, holds the trigger for half a
 * second and compares the sounds recorded by the null audio backend with the number of rounds
 * spent.
 */
#include <string>

#include "support/WorldFixture.h"

#include "kit/player/PlayerFixture.h"

namespace testing_support {
namespace {

struct ImpactCase {
  const char* name;
  int weapon;
  int layer;               // of what the bullets meet
  const char* surface;     // what its collider says it is made of
  const char* heard;       // the impact sound expected, once per shot
  const char* effectNode;  // prefix of the effect node it plays from, at the hit
  const char* notHeard;
};

class ImpactSoundTest : public PlayerTest, public ::testing::WithParamInterface<ImpactCase> {};

TEST_P(ImpactSoundTest, EachShotSoundsOnceForTheSurfaceItHit) {
  const ImpactCase& impact = GetParam();
  BuildPlayer();
  kit::WeaponBehavior& weapon = Hold(impact.weapon);
  // Centred 5.5 m out and 1 m deep, so its near face is at 5 m; 8 m by 4 m leaves room for the
  // spread, which stays on in this test.
  engine::Node& wall = Box("Wall", {0.0f, 1.6f, 5.5f}, {8.0f, 4.0f, 1.0f}, impact.layer);
  testing_support::AddAwake<DamageRecorder>(wall);
  wall.GetComponent<engine::BoxCollider>()->surface = impact.surface;
  auto& audio = static_cast<engine::NullAudioBackend&>(engine::AudioBackend::Of(world));
  // Forgets what was played while the player and wall were set up and the weapon drawn.
  audio.Clear();
  const int loaded = weapon.bulletsLeft;

  // Half a second on the trigger: one shotgun blast of eight pellets, or a burst of the SMG.
  controls().fireHeld = true;
  StepFrames(30);
  const size_t shots = static_cast<size_t>(loaded - weapon.bulletsLeft);
  // Without a shot, zero sounds would match zero shots and the test would pass for nothing.
  ASSERT_GE(shots, 1u);

  // Counts per shot, not per pellet: a shotgun blast of eight pellets spends one round and may
  // sound once.
  EXPECT_EQ(audio.CountPlayed(impact.heard), shots) << impact.name;
  EXPECT_EQ(audio.CountPlayed(impact.notHeard), 0u) << impact.name;
  for (const engine::PlayedSound& sound : audio.played()) {
    if (sound.clip == impact.heard) {
      // rfind from position 0 can match only at the very start, so this is a test for the prefix.
      EXPECT_EQ(sound.sourceNode.rfind(impact.effectNode, 0), 0u) << sound.sourceNode;
    }
  }
}

// The layer wins over the surface: a body marked metal still sounds like flesh. An empty surface
// on the default layer sounds like concrete. In the other rows notHeard names the sound that a
// wrong choice between the two would give.
INSTANTIATE_TEST_SUITE_P(
    Surfaces, ImpactSoundTest,
    ::testing::Values(ImpactCase{"shotgun on a wall", PlayerTest::kShotgun, kit::kDefaultLayer, "",
                                 "impact_concrete", "Sparks", "impact_flesh"},
                      ImpactCase{"shotgun on a body", PlayerTest::kShotgun, kit::kNpcLayer, "",
                                 "impact_flesh", "Blood", "impact_concrete"},
                      ImpactCase{"smg on a wall", PlayerTest::kSmg, kit::kDefaultLayer, "",
                                 "impact_concrete", "Sparks", "impact_flesh"},
                      ImpactCase{"smg on a body", PlayerTest::kSmg, kit::kNpcLayer, "",
                                 "impact_flesh", "Blood", "impact_concrete"},
                      ImpactCase{"smg on a metal door", PlayerTest::kSmg, kit::kDefaultLayer,
                                 "metal", "impact_metal", "Sparks", "impact_concrete"},
                      ImpactCase{"smg on a crate", PlayerTest::kSmg, kit::kDefaultLayer, "wood",
                                 "impact_wood", "Splinters", "impact_concrete"},
                      ImpactCase{"smg on a body in armour", PlayerTest::kSmg, kit::kNpcLayer,
                                 "metal", "impact_flesh", "Blood", "impact_metal"},
                      ImpactCase{"smg on grass", PlayerTest::kSmg, kit::kDefaultLayer, "grass",
                                 "impact_dirt", "Dirt", "impact_concrete"},
                      ImpactCase{"smg on sand", PlayerTest::kSmg, kit::kDefaultLayer, "sand",
                                 "impact_sand", "Sand", "impact_concrete"},
                      ImpactCase{"smg on snow", PlayerTest::kSmg, kit::kDefaultLayer, "snow",
                                 "impact_snow", "Snow", "impact_concrete"}),
    [](const auto& param) {
      std::string name = param.param.name;
      // Test names can't contain spaces, so "smg on a wall" becomes "smgonawall".
      std::erase_if(name, [](char c) { return c == ' '; });
      return name;
    });

}  // namespace
}  // namespace testing_support
