/*
 * Checks how kit::LocationDamage scales a hit for the body part it struck, passes it to the NPC's
 * CharacterDamage and decides whether the result was a head shot. The fixture hangs head, chest
 * and arm parts under one NPC, and most tests hit those parts directly. The last two tests use the
 * soldier rig instead: AddHitZones puts parts on its bones, and rays on the player's bullet mask
 * must find them there. From the struck node, FindDamageable leads to the part, and the part leads
 * to the body.
 */
#include <memory>
#include <string>
#include <vector>

#include "support/WorldFixture.h"
#include <gtest/gtest.h>

#include "content/models/SoldierModel.h"
#include "engine/audio/AudioClip.h"
#include "engine/math/Rotation.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/RaycastHit.h"
#include "kit/damage/HitZones.h"
#include "kit/damage/LocationDamage.h"
#include "kit/npc/NpcFixture.h"

namespace kit_npc_test {
namespace {

// Makes 0.1 s of silence, 4410 samples at 44100 Hz. The name matters more than the sound, since
// CountPlayed finds played clips by it.
engine::AudioClipRef Clip(const std::string& name) {
  return std::make_shared<engine::AudioClip>(name, std::vector<float>(4410, 0.0f), 44100);
}

// An NPC with a head part (double damage, head-shot sound) and a body part (plain damage).
class LocationDamageTest : public NpcTest {
 protected:
  // Members are initialised before this body runs, so headShotClip is ready here although it is
  // declared further down.
  LocationDamageTest() {
    npc = MakeNpc("Enemy", Vector3(0.0f), 2, 100.0f);
    head = &Part("Head", 1.7f, 2.0f, headShotClip);
    chest = &Part("Chest", 1.3f, 1.0f, nullptr);
    arm = &Part("Arm", 1.2f, 0.75f, nullptr);
  }

  // Adds a part as a child of the NPC's node, at the given height above it. A null sound makes a
  // part that can't score head shots.
  kit::LocationDamage& Part(const std::string& name, float height, float multiplier,
                            engine::AudioClipRef sound) {
    engine::Node& part = world.CreateNode(name, npc.node);
    part.transform().SetLocalPosition(Vector3(0.0f, height, 0.0f));
    auto& location = testing_support::AddAwake<kit::LocationDamage>(part);
    location.damageMultiplier = multiplier;
    location.headShotSound = std::move(sound);
    return location;
  }

  engine::AudioClipRef headShotClip = Clip("HeadShot");
  Npc npc{};
  kit::LocationDamage* head = nullptr;
  kit::LocationDamage* chest = nullptr;
  kit::LocationDamage* arm = nullptr;
};

// With the part's multiplier of 2, the player's 60 becomes 120 and kills a victim of 100, while 20
// becomes 40 and doesn't. The distance limit is exclusive: 14.9 m counts and 15 m does not.
struct HeadShotCase {
  const char* name;
  bool onHead;
  float amount;    // hit points before the part's multiplier
  float distance;  // metres from the part to the attacker
  bool explosion;
  bool fromPlayer;
  bool counts;
};

TEST_F(LocationDamageTest, CountsAHeadShotOnlyWhenEveryConditionHolds) {
  const HeadShotCase cases[] = {
      {"kill on the head from 10 m", true, 60.0f, 10.0f, false, true, true},
      {"kill from just inside 15 m", true, 60.0f, 14.9f, false, true, true},
      {"kill from exactly 15 m", true, 60.0f, 15.0f, false, true, false},
      {"kill from 40 m", true, 60.0f, 40.0f, false, true, false},
      {"blast on the head", true, 60.0f, 2.0f, true, true, false},
      {"head hit that does not kill", true, 20.0f, 5.0f, false, true, false},
      {"kill on the chest", false, 200.0f, 5.0f, false, true, false},
      {"NPC's shot on the head", true, 200.0f, 5.0f, false, false, false},
  };
  for (const HeadShotCase& test : cases) {
    SCOPED_TRACE(test.name);
    // Each row gets its own victim, because a death and a counted head shot both stay with the
    // body and part they happened to.
    Npc victim = MakeNpc(std::string("Victim ") + test.name, Vector3(0.0f), 2, 100.0f);
    engine::Node& part = world.CreateNode("Head", victim.node);
    part.transform().SetLocalPosition(Vector3(0.0f, 1.7f, 0.0f));
    auto& location = testing_support::AddAwake<kit::LocationDamage>(part);
    location.damageMultiplier = 2.0f;
    // The sound is what makes a part a head. The chest row keeps the multiplier of 2 and kills
    // with 400 points, yet must not count.
    location.headShotSound = test.onHead ? headShotClip : nullptr;
    int headShots = 0;
    location.onHeadShot.AddListener(
        [&](kit::LocationDamage&, const kit::DamageInfo&) { ++headShots; });

    // The attacker is put at the part's own height of 1.7 m, so the distance between them is
    // exactly test.distance.
    kit::DamageInfo hit = PlayerShot(test.amount, Vector3(0.0f, 1.7f, -test.distance));
    hit.isExplosion = test.explosion;
    hit.fromPlayer = test.fromPlayer;
    location.ApplyDamage(hit);

    EXPECT_EQ(headShots, test.counts ? 1 : 0);
    EXPECT_EQ(location.headShotCounted(), test.counts);
  }
}

TEST_F(LocationDamageTest, DeathIsRaisedBeforeTheHeadShotAndTheSoundPlaysAtTheHead) {
  std::vector<std::string> events;
  npc.damage->onDeath.AddListener(
      [&](kit::CharacterDamage&, const kit::DamageInfo&) { events.push_back("death"); });
  head->onHeadShot.AddListener([&](kit::LocationDamage& part, const kit::DamageInfo& damage) {
    events.push_back("head shot");
    EXPECT_EQ(&part, head);
    // Listeners get the amount after the multiplier: 60 * 2 = 120.
    EXPECT_FLOAT_EQ(damage.amount, 120.0f);
  });

  head->ApplyDamage(PlayerShot(60.0f, Vector3(0.0f, 1.7f, -5.0f)));

  // The order matters to listeners: whoever hears of the head shot can rely on the death having
  // been announced.
  EXPECT_EQ(events, (std::vector<std::string>{"death", "head shot"}));
  ASSERT_EQ(audio().CountPlayed("HeadShot"), 1u);
  EXPECT_EQ(audio().played().back().sourceNode, "Head");
}

TEST_F(LocationDamageTest, CountsOncePerPartAndNeverOnACorpse) {
  int headShots = 0;
  head->onHeadShot.AddListener([&](kit::LocationDamage&, const kit::DamageInfo&) { ++headShots; });

  // Killed by a body shot, then shot in the head: no head shot.
  chest->ApplyDamage(PlayerShot(150.0f, Vector3(0.0f, 1.7f, -5.0f)));
  // From 5 m with 120 points this would count on a living NPC; the earlier death is the only
  // condition that fails.
  head->ApplyDamage(PlayerShot(60.0f, Vector3(0.0f, 1.7f, -5.0f)));
  head->ApplyDamage(PlayerShot(60.0f, Vector3(0.0f, 1.7f, -5.0f)));

  EXPECT_EQ(headShots, 0);
  EXPECT_EQ(audio().CountPlayed("HeadShot"), 0u);
}

TEST_F(LocationDamageTest, MultipliesOnlyThePlayersHits) {
  // 40 * 0.75 = 30, which leaves 70.
  arm->ApplyDamage(PlayerShot(40.0f, Vector3(0.0f)));
  EXPECT_FLOAT_EQ(npc.damage->hitPoints, 70.0f);

  // The second NPC is on side 3, so its shot isn't spared as friendly fire. On the head it still
  // takes a plain 10 and leaves 60; doubled it would leave 50.
  Npc other = MakeNpc("Other side", Vector3(0.0f, 0.0f, 20.0f), 3);
  kit::DamageInfo npcShot;
  npcShot.amount = 10.0f;
  npcShot.attacker = other.node;
  head->ApplyDamage(npcShot);
  EXPECT_FLOAT_EQ(npc.damage->hitPoints, 60.0f);
}

// The soldier rig, with its zones: rays find the right part, and the parts find the body.
TEST_F(NpcTest, HitZonesCoverTheSoldierAndSkipItsOwnCapsule) {
  engine::Node& soldier = content::BuildSoldier(world, content::TeamLook(0), nullptr);
  soldier.transform().SetPosition(Vector3(0.0f, 0.0f, 5.0f));
  engine::CapsuleCollider* capsule = nullptr;
  kit::CharacterDamage* body = nullptr;
  {
    engine::World::BuildScope scope(world);
    body = &soldier.AddComponent<kit::CharacterDamage>();
    capsule = &soldier.AddComponent<engine::CapsuleCollider>();
    capsule->isTrigger = true;
  }
  const auto parts = kit::AddHitZones(soldier, kit::HumanoidHitZones(), Clip("HeadShot"));
  ASSERT_EQ(parts.size(), kit::HumanoidHitZones().size());
  StepFrames(1);

  struct Aim {
    float height;  // metres
    const char* bone;
    float multiplier;
  };
  for (const Aim& aim :
       {Aim{1.68f, "Head", 2.0f}, Aim{1.35f, "Chest", 1.0f}, Aim{0.65f, "LeftUpperLeg", 0.75f}}) {
    SCOPED_TRACE(aim.bone);
    // The thigh lies to one side of the body's middle, so its ray is shifted by 0.1 m. The bone is
    // compared as a std::string because comparing two char pointers would compare addresses.
    const float x = aim.bone == std::string("LeftUpperLeg") ? -0.1f : 0.0f;
    engine::RaycastHit hit;
    ASSERT_TRUE(physics().Raycast(Vector3(x, aim.height, 0.0f), Vector3(0.0f, 0.0f, 1.0f), hit,
                                  20.0f, kit::kPlayerBulletMask));
    EXPECT_EQ(hit.node->name(), aim.bone);
    EXPECT_EQ(hit.node->layer(), kit::kNpcLayer);
    // The cast makes sure the struck node leads to the part. Reaching the body's CharacterDamage
    // directly would lose the multiplier.
    auto* part = dynamic_cast<kit::LocationDamage*>(kit::FindDamageable(*hit.node));
    ASSERT_NE(part, nullptr);
    EXPECT_FLOAT_EQ(part->damageMultiplier, aim.multiplier);
    EXPECT_EQ(part->headShotSound != nullptr, aim.bone == std::string("Head"));
  }
  for (kit::LocationDamage* part : parts) {
    // The zones sit inside the soldier's own capsule, so each one must be set to ignore it.
    EXPECT_TRUE(physics().IsCollisionIgnored(*part->GetComponent<engine::Collider>(), *capsule));
  }

  // The first zone doubles the player's 10 points to 20, which takes the body from 100 to 80.
  parts.front()->ApplyDamage(PlayerShot(10.0f, Vector3(0.0f)));
  EXPECT_FLOAT_EQ(body->hitPoints, 80.0f);
}

// A soldier that walks off and turns round keeps its zones on its bones: the head is still
// where a head shot lands, and nothing is left where it stood.
TEST_F(NpcTest, HitZonesGoWhereTheSoldierGoes) {
  engine::Node& soldier = content::BuildSoldier(world, content::TeamLook(0), nullptr);
  soldier.transform().SetPosition(Vector3(0.0f, 0.0f, 5.0f));
  kit::AddHitZones(soldier, kit::HumanoidHitZones(), Clip("HeadShot"));
  StepFrames(1);
  engine::RaycastHit hit;
  // Shows that this aim hits before the move, so that the miss along the same line afterwards
  // means the zones have left.
  ASSERT_TRUE(physics().Raycast(Vector3(0.0f, 1.68f, 0.0f), Vector3(0.0f, 0.0f, 1.0f), hit, 20.0f,
                                kit::kPlayerBulletMask));

  soldier.transform().SetPositionAndRotation(Vector3(4.0f, 0.0f, 8.0f),
                                             engine::Euler(0.0f, 180.0f, 0.0f));
  StepFrames(1);
  EXPECT_FALSE(physics().Raycast(Vector3(0.0f, 1.68f, 0.0f), Vector3(0.0f, 0.0f, 1.0f), hit, 20.0f,
                                 kit::kPlayerBulletMask));
  // Same height, but at the new x of 4. The head is on the body's upright axis, so the half turn
  // doesn't move it off this line.
  ASSERT_TRUE(physics().Raycast(Vector3(4.0f, 1.68f, 0.0f), Vector3(0.0f, 0.0f, 1.0f), hit, 20.0f,
                                kit::kPlayerBulletMask));
  EXPECT_EQ(hit.node->name(), "Head");
  EXPECT_NE(dynamic_cast<kit::LocationDamage*>(kit::FindDamageable(*hit.node))->headShotSound,
            nullptr);
}

}  // namespace
}  // namespace kit_npc_test
