#include <algorithm>
#include <memory>
#include <vector>

#include "NpcFixture.h"
#include <gtest/gtest.h>

#include "content/models/SoldierModel.h"
#include "kit/damage/HitZones.h"
#include "kit/npc/NPCAttack.h"

namespace kit_npc_test {
namespace {

// A shooter at the origin facing +Z with its muzzle at chest height, and the player 10 m ahead.
class NPCAttackTest : public NpcTest {
 protected:
  NPCAttackTest() {
    shooter = MakeNpc("Shooter", Vector3(0.0f), 2);
    engine::Node& muzzleNode = world.CreateNode("Muzzle", shooter.node);
    muzzleNode.transform().SetLocalPosition(Vector3(0.0f, 1.4f, 0.0f));
    {
      engine::World::BuildScope scope(world);
      attack = &shooter.node->AddComponent<kit::NPCAttack>();
      attack->muzzle = muzzleNode;
      attack->inaccuracy = 0.0f;
      attack->fireRate = 0.1f;
      attack->burstShots = 3;
      attack->maximumExtraShots = 0;
      attack->magazineSize = 30;
      attack->reloadTime = 2.0f;
      attack->damage = 7.0f;
    }
    player = &MakePlayer(Vector3(0.0f, 0.0f, 10.0f));
    StepFrames(1);
  }

  kit::FireOrder AtPlayer() const { return kit::FireOrder{Vector3(0.0f, 1.4f, 10.0f), {}, {}}; }

  // Steps until the burst under way has ended.
  void FinishBurst() {
    for (int frame = 0; frame < 600 && attack->isBursting(); ++frame) {
      StepFrames(1);
    }
  }

  Npc shooter{};
  kit::NPCAttack* attack = nullptr;
  PlayerTarget* player = nullptr;
};

TEST_F(NPCAttackTest, HitOnThePlayerCarriesTheShootersPositionAndIsSignalled) {
  std::vector<kit::DamageInfo> signalled;
  attack->onPlayerHit.AddListener([&](const kit::DamageInfo& hit) { signalled.push_back(hit); });
  attack->burstShots = 1;

  ASSERT_TRUE(attack->Fire(AtPlayer()));

  ASSERT_EQ(player->hits.size(), 1u);
  const kit::DamageInfo& hit = player->hits[0];
  EXPECT_FLOAT_EQ(hit.amount, 7.0f);
  EXPECT_FLOAT_EQ(hit.attackerPosition.y, 1.4f);
  EXPECT_FLOAT_EQ(hit.attackerPosition.z, 0.0f);
  EXPECT_EQ(hit.attacker.Get(), shooter.node);
  EXPECT_FALSE(hit.fromPlayer);
  EXPECT_NEAR(hit.hitPoint.z, 9.7f, 1e-3f);
  ASSERT_EQ(signalled.size(), 1u);
  EXPECT_EQ(signalled[0].attacker.Get(), shooter.node);

  // A player that ignores the hit (invulnerable after a respawn, or dead) hears of nothing.
  player->ignoresHits = true;
  StepFrames(30);
  ASSERT_TRUE(attack->Fire(AtPlayer()));
  EXPECT_EQ(signalled.size(), 1u);
}

TEST_F(NPCAttackTest, ShotsPassTheShootersOwnBodyAndStopAtWalls) {
  // The muzzle sits inside the shooter's own box; a wall stands between a second target and it.
  attack->burstShots = 1;
  ASSERT_TRUE(attack->Fire(AtPlayer()));
  EXPECT_EQ(player->hits.size(), 1u);
  EXPECT_FLOAT_EQ(shooter.damage->hitPoints, 100.0f);

  engine::Node& wall = world.CreateNode("Wall");
  wall.transform().SetPosition(Vector3(0.0f, 1.0f, 5.0f));
  {
    engine::World::BuildScope scope(world);
    wall.AddComponent<engine::BoxCollider>().size = Vector3(4.0f, 4.0f, 0.2f);
  }
  StepFrames(30);
  ASSERT_TRUE(attack->Fire(AtPlayer()));
  EXPECT_EQ(player->hits.size(), 1u);
}

TEST_F(NPCAttackTest, BurstFiresAtTheFireRateAndThenWaits) {
  ASSERT_TRUE(attack->Fire(AtPlayer()));
  EXPECT_EQ(player->hits.size(), 1u) << "the first shot goes at once";
  EXPECT_FALSE(attack->Fire(AtPlayer())) << "no second burst while one is under way";

  StepFrames(5);  // 0.083 s: the next shot is not due yet
  EXPECT_EQ(player->hits.size(), 1u);
  StepFrames(1);  // 0.1 s
  EXPECT_EQ(player->hits.size(), 2u);
  FinishBurst();
  EXPECT_EQ(player->hits.size(), 3u);
  EXPECT_EQ(attack->ammo(), 27);

  // The next burst waits a fire-rate interval after the burst's last shot.
  EXPECT_FALSE(attack->Fire(AtPlayer()));
  StepFrames(6);
  EXPECT_TRUE(attack->Fire(AtPlayer()));
}

TEST_F(NPCAttackTest, BurstLengthIsTheBurstPlusUpToTheExtraShots) {
  attack->burstShots = 2;
  attack->maximumExtraShots = 3;
  attack->reloadTime = 0.1f;
  std::vector<size_t> lengths;
  for (int burst = 0; burst < 40; ++burst) {
    StepFrames(7);
    // A burst the magazine cuts short says nothing of burst lengths.
    const bool fullMagazine = attack->ammo() >= 5;
    const size_t before = player->hits.size();
    ASSERT_TRUE(attack->Fire(AtPlayer()));
    FinishBurst();
    if (fullMagazine) {
      lengths.push_back(player->hits.size() - before);
    }
  }
  EXPECT_GT(lengths.size(), 20u);
  for (size_t length : lengths) {
    EXPECT_GE(length, 2u);
    EXPECT_LE(length, 5u);
  }
  EXPECT_NE(std::count(lengths.begin(), lengths.end(), 2u), 0);
  EXPECT_NE(std::count(lengths.begin(), lengths.end(), 5u), 0);
}

TEST_F(NPCAttackTest, BurstStopsWhenTheTargetDies) {
  attack->burstShots = 10;
  bool targetAlive = true;
  kit::FireOrder order = AtPlayer();
  order.keepFiring = [&] { return targetAlive; };

  ASSERT_TRUE(attack->Fire(order));
  StepFrames(6);
  EXPECT_EQ(player->hits.size(), 2u);
  targetAlive = false;
  StepFrames(60);

  EXPECT_EQ(player->hits.size(), 2u);
  EXPECT_FALSE(attack->isBursting());
}

TEST_F(NPCAttackTest, LaterShotsFollowAMovingAimPoint) {
  attack->burstShots = 2;
  kit::FireOrder order = AtPlayer();
  Vector3 aim = order.aimPoint;
  order.aimPointNow = [&] { return aim; };

  ASSERT_TRUE(attack->Fire(order));
  // The player steps 3 m aside and the NPC's aim follows it.
  player->node().transform().SetPosition(Vector3(3.0f, 0.0f, 10.0f));
  aim = Vector3(3.0f, 1.4f, 10.0f);
  FinishBurst();

  ASSERT_EQ(player->hits.size(), 2u);
  EXPECT_NEAR(player->hits[1].hitPoint.x, 3.0f * (9.7f / 10.0f), 0.01f);
}

TEST_F(NPCAttackTest, EmptyMagazineEndsTheBurstAndReloads) {
  // 30 rounds: nine bursts of three leave three.
  for (int burst = 0; burst < 9; ++burst) {
    StepFrames(7);
    ASSERT_TRUE(attack->Fire(AtPlayer()));
    FinishBurst();
  }
  ASSERT_EQ(attack->ammo(), 3);
  attack->burstShots = 5;
  StepFrames(7);
  ASSERT_TRUE(attack->Fire(AtPlayer()));
  FinishBurst();
  EXPECT_EQ(attack->ammo(), 0) << "the burst stops with the magazine";
  EXPECT_EQ(player->hits.size(), 30u);
  EXPECT_TRUE(attack->isReloading());

  StepFrames(118);  // 1.97 s of the 2 s reload
  EXPECT_FALSE(attack->Fire(AtPlayer()));
  EXPECT_EQ(player->hits.size(), 30u);
  StepFrames(3);
  EXPECT_TRUE(attack->Fire(AtPlayer()));
  EXPECT_EQ(attack->ammo(), 29);
}

TEST_F(NPCAttackTest, FixedDamageReplacesTheSpawnersOnEveryEnabling) {
  attack->damageOnEnable = 6.0f;
  attack->SetEnabled(false);
  attack->damage = 5.0f;  // as a spawner readies the NPC
  attack->SetEnabled(true);
  attack->burstShots = 1;

  ASSERT_TRUE(attack->Fire(AtPlayer()));
  ASSERT_EQ(player->hits.size(), 1u);
  EXPECT_FLOAT_EQ(player->hits[0].amount, 6.0f);
}

TEST_F(NPCAttackTest, ShotsPlayTheirSoundAndFlash) {
  attack->shotSound =
      std::make_shared<engine::AudioClip>("Rifle", std::vector<float>(441, 0.0f), 44100);
  attack->burstShots = 1;
  ASSERT_TRUE(attack->Fire(AtPlayer()));
  EXPECT_EQ(audio().CountPlayed("Rifle"), 1u);
  auto* flash = shooter.node->FindChild("Muzzle/MuzzleFlash");
  ASSERT_NE(flash, nullptr);
  EXPECT_TRUE(flash->GetComponent<engine::Light>()->enabled());
  StepFrames(4);
  EXPECT_FALSE(flash->GetComponent<engine::Light>()->enabled());
}

TEST_F(NPCAttackTest, ShotsKillAnotherSidesSoldierThroughItsHitZones) {
  // A soldier of side 1 stands between the shooter and the player.
  engine::Node& soldier = content::BuildSoldier(world, content::TeamLook(0), nullptr);
  soldier.transform().SetPosition(Vector3(0.0f, 0.0f, 5.0f));
  kit::CharacterDamage* body = nullptr;
  TestNpc* side = nullptr;
  {
    engine::World::BuildScope scope(world);
    body = &soldier.AddComponent<kit::CharacterDamage>();
    side = &soldier.AddComponent<TestNpc>();
    side->faction = 1;
  }
  registry->Register(*side);
  kit::AddHitZones(soldier, kit::HumanoidHitZones(), nullptr);
  std::vector<kit::DamageInfo> deaths;
  body->onDeath.AddListener(
      [&](kit::CharacterDamage&, const kit::DamageInfo& damage) { deaths.push_back(damage); });
  attack->damage = 50.0f;
  attack->burstShots = 4;
  StepFrames(1);

  ASSERT_TRUE(attack->Fire(kit::FireOrder{Vector3(0.0f, 1.35f, 5.0f), {}, {}}));
  FinishBurst();

  // Two chest hits kill (NPC shots take no multiplier); the rest pass through the body.
  ASSERT_EQ(deaths.size(), 1u);
  EXPECT_EQ(deaths[0].attacker.Get(), shooter.node);
  EXPECT_FALSE(deaths[0].fromPlayer);
  EXPECT_EQ(player->hits.size(), 2u);
}

}  // namespace
}  // namespace kit_npc_test
