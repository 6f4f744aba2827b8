/*
 * Checks how kit::CharacterDamage turns hits into lost hit points, death and removal of the body.
 * The tests apply hits directly with ApplyDamage and read the fields and listener records straight
 * afterwards, because damage and death take effect inside that call. Frames are stepped for what
 * takes time: animation, routines and the removal delay, at 60 frames a second. LocationDamage
 * children pass their hits and questions on to the body above them. NpcBehaviourDamageTest puts a
 * behaviour and a nav agent on the same node, so that shots from behind and the end of the NPC's
 * activity can be checked as well.
 */
#include <vector>

#include "support/WorldFixture.h"
#include <gtest/gtest.h>

#include "content/models/SoldierController.h"
#include "content/models/SoldierModel.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/nav/NavAgent.h"
#include "engine/physics/RaycastHit.h"
#include "kit/damage/LocationDamage.h"
#include "kit/npc/NPCAttack.h"
#include "kit/npc/NpcFixture.h"

namespace kit_npc_test {
namespace {

using CharacterDamageTest = NpcTest;

TEST_F(CharacterDamageTest, DiesOnceAtZeroAndTakesNoFurtherDamage) {
  Npc npc = MakeNpc("Enemy", Vector3(0.0f), 2, 100.0f);
  engine::Node& player = world.CreateNode("Player");
  std::vector<kit::DamageInfo> deaths;
  std::vector<float> survivedWith;
  // The listeners capture locals by reference, which holds because hits are applied only while
  // this test is running. Each death is stored as a copy so it can be examined after the call.
  npc.damage->onDeath.AddListener(
      [&](kit::CharacterDamage&, const kit::DamageInfo& damage) { deaths.push_back(damage); });
  npc.damage->onHit.AddListener(
      [&](const kit::DamageInfo&, float before) { survivedWith.push_back(before); });

  npc.damage->ApplyDamage(PlayerShot(60.0f, Vector3(0.0f, 0.0f, 5.0f), &player));
  EXPECT_FLOAT_EQ(npc.damage->hitPoints, 40.0f);
  EXPECT_TRUE(deaths.empty());
  // Exactly down to zero is a kill.
  npc.damage->ApplyDamage(PlayerShot(40.0f, Vector3(0.0f, 0.0f, 5.0f), &player));
  // This shot lands on a body already at zero: it must neither raise a second death nor push the
  // hit points to -40.
  npc.damage->ApplyDamage(PlayerShot(40.0f, Vector3(0.0f, 0.0f, 5.0f), &player));

  ASSERT_EQ(deaths.size(), 1u);
  EXPECT_EQ(deaths[0].attacker.Get(), &player);
  EXPECT_TRUE(deaths[0].fromPlayer);
  EXPECT_FLOAT_EQ(npc.damage->hitPoints, 0.0f);
  EXPECT_TRUE(npc.damage->IsDead());
  // Only the hit the NPC survived is reported as a hit, with the hit points before it.
  EXPECT_EQ(survivedWith, std::vector<float>{100.0f});
}

TEST_F(CharacterDamageTest, DeathIsHeardBeforeTheBodyChanges) {
  Npc npc = MakeNpc("Enemy", Vector3(0.0f));
  auto& attack = testing_support::AddAwake<kit::NPCAttack>(*npc.node);
  bool registeredWhenHeard = false;
  bool attackEnabledWhenHeard = false;
  // No layer is expected to be -1, and the two flags start false, so the checks below also fail if
  // the listener never ran.
  int layerWhenHeard = -1;
  npc.damage->onDeath.AddListener([&](kit::CharacterDamage&, const kit::DamageInfo&) {
    registeredWhenHeard = registry->IsRegistered(*npc.node);
    attackEnabledWhenHeard = attack.enabled();
    layerWhenHeard = npc.node->layer();
  });

  npc.damage->ApplyDamage(PlayerShot(500.0f, Vector3(0.0f)));

  EXPECT_TRUE(registeredWhenHeard);
  EXPECT_TRUE(attackEnabledWhenHeard);
  EXPECT_EQ(layerWhenHeard, kit::kNpcLayer);
  // Afterwards: out of the registry, silent, and shots pass through the body.
  EXPECT_FALSE(registry->IsRegistered(*npc.node));
  EXPECT_FALSE(attack.enabled());
  EXPECT_EQ(npc.node->layer(), kit::kDeadBodyLayer);
  engine::RaycastHit hit;
  // The ray runs along +Z through the spot where the body stands. No frame is stepped after the
  // death, so the layer change must already count for rays.
  EXPECT_FALSE(physics().Raycast(Vector3(0.0f, 1.0f, -5.0f), Vector3(0.0f, 0.0f, 1.0f), hit, 10.0f,
                                 kit::kPlayerBulletMask));
}

TEST_F(CharacterDamageTest, RemovesTheBodyAfterTheDelay) {
  Npc npc = MakeNpc("Enemy", Vector3(0.0f));
  npc.damage->removeDelay = 3.0f;
  // The handle turns false once the node is destroyed, which a plain pointer could not show.
  engine::Handle<engine::Node> body = npc.node;

  npc.damage->ApplyDamage(PlayerShot(500.0f, Vector3(0.0f)));
  // 179 frames are about 2.98 s, just short of the 3 s delay; two more make about 3.02 s, just
  // past it.
  StepFrames(179);
  EXPECT_TRUE(body) << "removed before its delay";
  StepFrames(2);
  EXPECT_FALSE(body);
}

TEST_F(CharacterDamageTest, SoldierFallsThenIsRemovedWhenTheDeathClipEnds) {
  engine::Node& soldier = content::BuildSoldier(world, content::TeamLook(1), nullptr);
  kit::CharacterDamage* damage = nullptr;
  {
    engine::World::BuildScope scope(world);
    damage = &soldier.AddComponent<kit::CharacterDamage>();
  }
  auto* animator = soldier.GetComponent<engine::Animator>();
  ASSERT_NE(animator, nullptr);
  engine::Handle<engine::Node> body = soldier;
  StepFrames(5);

  damage->ApplyDamage(PlayerShot(500.0f, Vector3(0.0f)));
  StepFrames(3);
  ASSERT_TRUE(body);
  // Three frames after the death the animator may still be blending, so Death counts as either the
  // current state or the one being entered.
  EXPECT_TRUE(animator->GetCurrentStateInfo().IsName("Death") ||
              animator->GetNextStateInfo().IsName("Death"));

  // Gone within the longest allowed death, and only once the clip has played through.
  for (int frame = 0; frame < 600 && body; ++frame) {
    // Read before the step, because the animator goes away with the body and can't be asked once
    // the soldier has been removed. The loop allows 600 frames, which is 10 s.
    const bool clipDone = animator->GetCurrentStateInfo().IsName("Death") &&
                          animator->GetCurrentStateInfo().normalizedTime >= 1.0f;
    StepFrames(1);
    if (!body) {
      EXPECT_TRUE(clipDone) << "removed before the death clip ended";
    }
  }
  EXPECT_FALSE(body);
}

TEST_F(CharacterDamageTest, CompanionIgnoresThePlayerButNotEnemies) {
  Npc companion = MakeNpc("Companion", Vector3(0.0f), 1);
  Npc enemy = MakeNpc("Enemy", Vector3(0.0f, 0.0f, 10.0f), 2);
  companion.damage->ignorePlayerDamage = true;

  companion.damage->ApplyDamage(PlayerShot(30.0f, Vector3(0.0f)));
  EXPECT_FLOAT_EQ(companion.damage->hitPoints, 100.0f);

  // The attacker's node is what marks this as an enemy's shot: the enemy is on side 2 and the
  // companion on side 1.
  kit::DamageInfo enemyShot;
  enemyShot.amount = 30.0f;
  enemyShot.attacker = enemy.node;
  companion.damage->ApplyDamage(enemyShot);
  EXPECT_FLOAT_EQ(companion.damage->hitPoints, 70.0f);

  // Asked beforehand, the body and each of its parts say the same.
  auto& arm =
      testing_support::AddAwake<kit::LocationDamage>(world.CreateNode("Arm", companion.node));
  // TakesDamage only asks and leaves the hit points alone, so the companion still has 70 when the
  // last shot comes.
  EXPECT_FALSE(companion.damage->TakesDamage(PlayerShot(30.0f, Vector3(0.0f))));
  EXPECT_FALSE(arm.TakesDamage(PlayerShot(30.0f, Vector3(0.0f))));
  EXPECT_TRUE(arm.TakesDamage(enemyShot));
  enemyShot.amount = 100.0f;
  companion.damage->ApplyDamage(enemyShot);
  ASSERT_TRUE(companion.damage->IsDead());
  // The same shot was accepted by the arm a moment ago. The refusal now comes from the dead body,
  // not from the shot.
  EXPECT_FALSE(arm.TakesDamage(enemyShot));
}

// Sides alone decide here: 2 against 2 leaves all 100 hit points, while 2 against 3 takes 25.
// TakesDamage has to agree with what ApplyDamage did.
TEST_F(CharacterDamageTest, NpcShotsSpareTheirOwnSide) {
  Npc shooter = MakeNpc("Shooter", Vector3(0.0f), 2);
  Npc friendOnSide = MakeNpc("Friend", Vector3(0.0f, 0.0f, 3.0f), 2);
  Npc foe = MakeNpc("Foe", Vector3(0.0f, 0.0f, 6.0f), 3);
  kit::DamageInfo shot;
  shot.amount = 25.0f;
  shot.attacker = shooter.node;

  friendOnSide.damage->ApplyDamage(shot);
  foe.damage->ApplyDamage(shot);

  EXPECT_FLOAT_EQ(friendOnSide.damage->hitPoints, 100.0f);
  EXPECT_FLOAT_EQ(foe.damage->hitPoints, 75.0f);
  EXPECT_FALSE(friendOnSide.damage->TakesDamage(shot));
  EXPECT_TRUE(foe.damage->TakesDamage(shot));
}

TEST_F(CharacterDamageTest, FullHealthIsTheHitPointsGivenBeforeEnabling) {
  engine::Node& node = world.CreateNode("Spawned");
  kit::CharacterDamage* damage = nullptr;
  {
    engine::World::BuildScope scope(world);
    damage = &node.AddComponent<kit::CharacterDamage>();
    // Switched off inside the build scope, so the 250 set below is in place when the component is
    // enabled. The maximum is taken from it there, and the later 50 point hit lowers only
    // hitPoints.
    damage->SetEnabled(false);
  }
  damage->hitPoints = 250.0f;  // as a spawner readies it
  damage->SetEnabled(true);
  damage->ApplyDamage(PlayerShot(50.0f, Vector3(0.0f)));

  EXPECT_FLOAT_EQ(damage->maximumHitPoints, 250.0f);
  EXPECT_FLOAT_EQ(damage->hitPoints, 200.0f);
}

// An NPC whose behaviour takes the kit's orders: its voice plays and its patrol runs.
class NpcBehaviourDamageTest : public NpcTest {
 protected:
  NpcBehaviourDamageTest() {
    engine::Node& node = world.CreateNode("Sentry");
    {
      engine::World::BuildScope scope(world);
      damage = &node.AddComponent<kit::CharacterDamage>();
      behaviour = &node.AddComponent<OrderedNpc>();
      agent = &node.AddComponent<engine::NavAgent>();
    }
    // The arm is made after the body's components, so its part has a CharacterDamage above it when
    // it awakes.
    engine::Node& arm = world.CreateNode("Arm", &node);
    testing_support::AddAwake<kit::LocationDamage>(arm).damageMultiplier = 0.75f;
  }

  // Looks the part up by its node's name and dereferences the result unchecked, so it depends on
  // the child the constructor makes.
  kit::LocationDamage& Arm() const {
    return *damage->node().FindChild("Arm")->GetComponent<kit::LocationDamage>();
  }

  kit::CharacterDamage* damage = nullptr;
  OrderedNpc* behaviour = nullptr;
  engine::NavAgent* agent = nullptr;
};

struct BehindCase {
  const char* name;
  bool fromPlayer;
  bool explosion;
  bool playerIsBehind;
  bool onTheArm;        // through the 0.75 body part
  float hitPointsLeft;  // of 100, after a 20 point hit
};

TEST_F(NpcBehaviourDamageTest, OnlyThePlayersShotsFromBehindDealDoubleDamage) {
  const BehindCase cases[] = {
      {"PlayerShotFromBehind", true, false, true, false, 60.0f},
      {"PlayerShotFromTheFront", true, false, false, false, 80.0f},
      {"PlayerShotFromBehindOnTheArm", true, false, true, true, 70.0f},
      {"PlayersGrenadeFromBehind", true, true, true, false, 80.0f},
      {"NpcShotFromBehind", false, false, true, false, 80.0f},
  };
  for (const BehindCase& test : cases) {
    SCOPED_TRACE(test.name);
    // One body takes all five hits, 130 points together, so without this reset it would die before
    // the last row.
    damage->hitPoints = 100.0f;
    behaviour->playerIsBehind = test.playerIsBehind;
    // The attacker's position is the same in every row. Whether the shot comes from behind is
    // decided by the behaviour's playerIsBehind, as the row from the front shows.
    kit::DamageInfo hit = PlayerShot(20.0f, Vector3(0.0f, 0.0f, -5.0f));
    hit.fromPlayer = test.fromPlayer;
    hit.isExplosion = test.explosion;

    if (test.onTheArm) {
      Arm().ApplyDamage(hit);
    } else {
      damage->ApplyDamage(hit);
    }
    EXPECT_FLOAT_EQ(damage->hitPoints, test.hitPointsLeft);
  }
}

// Never finishes by itself, so it can only end by being stopped. The wait in each pass hands
// control back to the world; without it the first resume would never return.
engine::Routine PatrolForever() {
  for (;;) {
    co_await engine::NextFrame{};
  }
}

TEST_F(NpcBehaviourDamageTest, DeathSilencesStopsAndEndsTheBehaviour) {
  auto& voice = testing_support::AddAwake<engine::AudioSource>(damage->node());
  voice.clip = std::make_shared<engine::AudioClip>("Taunt", std::vector<float>(44100, 0.0f), 44100);
  // The clip is one second of silence and loops, so the voice can't fall silent just by running
  // out.
  voice.loop = true;
  voice.Play();
  behaviour->vocalFx = &voice;
  behaviour->StartRoutine("Patrol", PatrolForever());
  StepFrames(2);
  bool behaviourEnabledWhenHeard = false;
  damage->onDeath.AddListener([&](kit::CharacterDamage&, const kit::DamageInfo&) {
    // Listeners must still find the behaviour enabled; it is switched off only after they have
    // been told.
    behaviourEnabledWhenHeard = behaviour->enabled();
  });

  damage->ApplyDamage(PlayerShot(500.0f, Vector3(0.0f)));

  EXPECT_TRUE(behaviourEnabledWhenHeard);
  EXPECT_FALSE(voice.isPlaying());
  EXPECT_FALSE(behaviour->IsRoutineRunning("Patrol"));
  // Disabled, so other NPCs take it for dead and drop it as their target.
  EXPECT_FALSE(behaviour->enabled());
  EXPECT_TRUE(agent->isStopped());
}

}  // namespace
}  // namespace kit_npc_test
