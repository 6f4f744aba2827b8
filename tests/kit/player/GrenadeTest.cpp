#include "support/WorldFixture.h"

#include "kit/damage/CharacterDamage.h"
#include "kit/damage/LocationDamage.h"
#include "kit/player/PlayerFixture.h"
#include "kit/player/StoredSettings.h"
#include "kit/weapons/Grenade.h"

namespace testing_support {
namespace {

class BlastTest : public PlayerTest {
 protected:
  // Blasts and targets a metre above the floor, so no line between them grazes it.
  static constexpr float kHeight = 1.0f;

  // A target `x` metres to the side of the blast.
  DamageRecorder& Standing(float x) {
    engine::Node& node = Box("Target", {x, kHeight, 0.0f}, {0.5f, 0.5f, 0.5f}, kit::kNpcLayer);
    return testing_support::AddAwake<DamageRecorder>(node);
  }

  void Explode() {
    world.Step(kStep);  // the physics world takes the new colliders
    engine::Node& node = world.CreateNode("Grenade");
    node.transform().SetPosition({0.0f, kHeight, 0.0f});
    auto& grenade = testing_support::AddAwake<kit::Grenade>(node);
    grenade.damage = 150.0f;
    grenade.blastRadius = 6.0f;
    grenade.Explode();
  }
};

TEST_F(BlastTest, DamageFallsOffWithDistanceAndEndsAtTheRadius) {
  DamageRecorder& near = Standing(1.5f);
  DamageRecorder& far = Standing(-4.5f);
  DamageRecorder& outside = Standing(6.5f);
  Explode();

  ASSERT_EQ(near.hits.size(), 1u);
  EXPECT_NEAR(near.hits[0].amount, 112.5f, 0.01f);
  EXPECT_TRUE(near.hits[0].isExplosion);
  ASSERT_EQ(far.hits.size(), 1u);
  EXPECT_NEAR(far.hits[0].amount, 37.5f, 0.01f);
  EXPECT_TRUE(outside.hits.empty());
}

TEST_F(BlastTest, AWallBetweenBlocksIt) {
  DamageRecorder& covered = Standing(3.0f);
  DamageRecorder& open = Standing(-3.0f);
  Box("Wall", {1.5f, kHeight, 0.0f}, {0.2f, 3.0f, 3.0f});
  Explode();

  EXPECT_TRUE(covered.hits.empty());
  EXPECT_EQ(open.hits.size(), 1u);
}

TEST_F(BlastTest, ATargetWithManyCollidersIsHurtOnceByItsNearest) {
  engine::Node& body = world.CreateNode("Body");
  DamageRecorder& target = testing_support::AddAwake<DamageRecorder>(body);
  for (float x : {2.0f, 3.0f, 4.0f}) {
    engine::Node& part = Box("Part", {x, kHeight, 0.0f}, {0.3f, 0.3f, 0.3f}, kit::kNpcLayer);
    part.SetParent(&body);
  }
  Explode();

  ASSERT_EQ(target.hits.size(), 1u);
  EXPECT_NEAR(target.hits[0].amount, 100.0f, 0.01f);
}

TEST_F(BlastTest, AnNpcIsHurtOnceWhateverItsBodyPartsMultiply) {
  // Three hit zones in a row, the nearest a head that triples the player's damage, the next a
  // leg: the body takes the player's blast once, as from its nearest part, unmultiplied.
  engine::Node& soldier = world.CreateNode("Soldier");
  auto& body = testing_support::AddAwake<kit::CharacterDamage>(soldier);
  body.hitPoints = 1000.0f;
  for (auto [x, multiplier] : {std::pair{2.0f, 3.0f}, {3.0f, 0.5f}, {4.0f, 1.0f}}) {
    engine::Node& part = Box("Part", {x, kHeight, 0.0f}, {0.3f, 0.3f, 0.3f}, kit::kNpcLayer);
    part.SetParent(&soldier);
    testing_support::AddAwake<kit::LocationDamage>(part).damageMultiplier = multiplier;
  }
  Explode();

  EXPECT_NEAR(body.hitPoints, 1000.0f - 100.0f, 0.01f);
}

TEST_F(PlayerTest, AThrownGrenadeBurstsAfterItsFuseAndNotBefore) {
  store->SetInt(kit::kGrenadeCountKey, 2);
  BuildPlayer();
  DamageRecorder& target = Target(2.0f, kit::kNpcLayer);
  kit::WeaponBehavior& grenade = Hold(kGrenade);
  grenade.config.throwSpeed = 0.0f;  // dropped just in front, where it stays
  ASSERT_TRUE(grenade.Fire());

  StepFrames(179);
  EXPECT_TRUE(target.hits.empty());
  EXPECT_EQ(world.FindComponents<kit::Grenade>().size(), 1u);
  StepFrames(2);
  ASSERT_EQ(target.hits.size(), 1u);
  EXPECT_TRUE(target.hits[0].isExplosion);
  EXPECT_TRUE(target.hits[0].fromPlayer);
  EXPECT_LT(rig.fps->hitPoints, 100.0f) << "the thrower is in the blast too";
  EXPECT_TRUE(world.FindComponents<kit::Grenade>().empty());
}

}  // namespace
}  // namespace testing_support
