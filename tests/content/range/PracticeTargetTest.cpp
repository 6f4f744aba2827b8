/*
 * Damages practice targets in the built range and checks how they react over time: the return
 * after a kill, the fading flash, the throw from a blast and the halt of a rail. Damage goes
 * straight to the head's damageable or comes from a grenade set off by hand, so no shot is aimed
 * or fired. Time passes only through StepFrames, counted at 60 frames to the second.
 */
#include <memory>

#include "support/WorldFixture.h"

#include "content/range/RangeFixture.h"
#include "content/range/TargetRail.h"
#include "engine/render/MeshRenderer.h"
#include "kit/damage/DamageInfo.h"
#include "kit/weapons/Grenade.h"

namespace testing_support {
namespace {

kit::DamageInfo PlayerHit(float amount) {
  kit::DamageInfo hit;
  hit.amount = amount;
  hit.fromPlayer = true;
  return hit;
}

// Takes the red channel of the emissive colour as the strength of the flash. The renderer is
// looked up through the current body each time, because a respawn replaces the body.
float Glow(content::PracticeTarget& target) {
  auto* renderer = target.body()->node().GetComponentInChildren<engine::MeshRenderer>();
  return renderer->material->emissive.x;
}

TEST_F(RangeTest, AKilledTargetComesBackAfterItsDelayAtFullHealth) {
  content::PracticeTarget& target = NearTarget();
  // Kept only to compare addresses later; it is not dereferenced once the target has come back.
  kit::CharacterDamage* firstBody = target.body();
  kit::FindDamageable(*target.head())->ApplyDamage(PlayerHit(500.0f));
  ASSERT_TRUE(target.IsDown());
  EXPECT_EQ(score().kills, 1);

  // Still down just short of the delay.
  const int delayFrames = static_cast<int>(target.respawnDelay * 60.0f);
  // Brackets the delay by three frames on either side. A delay of 2 s, for example, is 120 frames:
  // the target is checked at 117 and, after six more, at 123.
  StepFrames(delayFrames - 3);
  EXPECT_TRUE(target.IsDown());
  EXPECT_EQ(target.bodiesBuilt(), 1);

  StepFrames(6);
  ASSERT_FALSE(target.IsDown());
  EXPECT_NE(target.body(), firstBody);
  EXPECT_EQ(target.body()->hitPoints, target.hitPoints);
  EXPECT_EQ(target.body()->maximumHitPoints, target.hitPoints);

  // The new body takes hits and dies like the first.
  StepFrames(30);
  kit::FindDamageable(*target.head())->ApplyDamage(PlayerHit(500.0f));
  EXPECT_TRUE(target.IsDown());
  EXPECT_EQ(score().kills, 2);
}

TEST_F(RangeTest, AHitFlashesOnlyTheTargetHit) {
  auto targets = Targets();
  ASSERT_GE(targets.size(), 2u);
  kit::FindDamageable(*targets[0]->head())->ApplyDamage(PlayerHit(10.0f));
  EXPECT_GT(Glow(*targets[0]), 0.0f);
  EXPECT_EQ(Glow(*targets[1]), 0.0f);

  StepFrames(30);
  EXPECT_EQ(Glow(*targets[0]), 0.0f) << "the flash fades";
}

TEST_F(RangeTest, AGrenadeKillsATargetAsOneHitAndThrowsItUp) {
  content::PracticeTarget& target = NearTarget();
  const engine::Vector3 feet = target.node().transform().position();
  engine::Node& node = world.CreateNode("Grenade");
  // One metre to the player's side of the target and 0.3 m up, about 1.04 m from its feet and so
  // well within the blast radius of 3 m.
  node.transform().SetPosition(feet + engine::Vector3(0.0f, 0.3f, -1.0f));
  auto& grenade = testing_support::AddAwake<kit::Grenade>(node);
  grenade.blastRadius = 3.0f;  // this target alone, not its neighbours 6 m away
  grenade.damage = 400.0f;
  grenade.Explode();

  EXPECT_TRUE(target.IsDown());
  EXPECT_EQ(score().hits, 1) << "every zone the blast reached is one hit";
  EXPECT_EQ(score().headHits, 0);
  EXPECT_EQ(score().kills, 1);

  StepFrames(20);
  EXPECT_GT(target.body()->node().transform().localPosition().y, 0.5f) << "in the air";
  StepFrames(120);
  EXPECT_NEAR(target.body()->node().transform().localPosition().y, 0.0f, 1e-4f) << "landed";
}

TEST_F(RangeTest, ARailTargetHaltsWhileDown) {
  auto rails = world.FindComponents<content::TargetRail>();
  ASSERT_FALSE(rails.empty());
  content::PracticeTarget& target = *rails[0]->target;
  kit::FindDamageable(*target.head())->ApplyDamage(PlayerHit(500.0f));
  // Read after the kill, so the exact comparison below allows no movement at all while the target
  // is down.
  const engine::Vector3 where = rails[0]->node().transform().position();
  StepFrames(60);
  EXPECT_EQ(rails[0]->node().transform().position(), where);

  // One second of the delay has already passed, so stepping the whole delay again leaves the rail
  // about a second to move after the respawn.
  StepFrames(static_cast<int>(target.respawnDelay * 60.0f));
  EXPECT_NE(rails[0]->node().transform().position(), where) << "moving again once back up";
}

}  // namespace
}  // namespace testing_support
