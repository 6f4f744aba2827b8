/*
 * Checks how the NPC registry answers nearest-target queries, hands out move orders and lets go of
 * dead NPCs. Tests place NPCs with MakeNpc, which also registers them, then ask on behalf of one
 * of them through QueryFor. An answer carries a kind and a handle to the NPC, so tests compare the
 * kind or the name of the NPC's node. Looped cases share one registry and must unregister their
 * own NPCs before the next case.
 */
#include <string>
#include <vector>

#include "NpcFixture.h"
#include <gtest/gtest.h>

namespace kit_npc_test {
namespace {

using Kind = kit::NearestTarget::Kind;

class NPCRegistryTest : public NpcTest {
 protected:
  // Leaves the player fields at their defaults; a test about the player fills them in itself. The
  // default range reaches each NPC placed in these tests, the farthest being 12 m away.
  kit::NearestTargetQuery QueryFor(const Npc& npc, float range = 30.0f) const {
    kit::NearestTargetQuery query;
    query.self = npc.node;
    query.position = npc.node->transform().position();
    query.range = range;
    query.faction = npc.behaviour->faction;
    return query;
  }
};

TEST_F(NPCRegistryTest, PicksTheNearestNpcOfAnotherSideInsideTheRange) {
  struct Case {
    int askerSide;
    const char* expected;
  };
  // Round the asker at the origin: one NPC of each side, and a friend of the asker's at 2 m.
  MakeNpc("Side 1 at 5 m", Vector3(5.0f, 0.0f, 0.0f), 1);
  MakeNpc("Side 2 at 8 m", Vector3(0.0f, 0.0f, 8.0f), 2);
  MakeNpc("Side 3 at 12 m", Vector3(-12.0f, 0.0f, 0.0f), 3);
  // Side 1 has to pass over its own NPC at 5 m and take the one at 8 m; sides 2 and 3 both take
  // the one at 5 m. With the range cut to 5, that foe is exactly on the limit for sides 2 and 3,
  // while side 1's nearest is beyond it.
  for (const Case& test :
       {Case{1, "Side 2 at 8 m"}, Case{2, "Side 1 at 5 m"}, Case{3, "Side 1 at 5 m"}}) {
    SCOPED_TRACE(test.askerSide);
    Npc asker = MakeNpc("Asker", Vector3(0.0f), test.askerSide);
    // Nearer than any foe, so a search that ignored sides would return it.
    Npc friendOfAsker = MakeNpc("Friend", Vector3(0.0f, 0.0f, -2.0f), test.askerSide);

    const kit::NearestTarget found = registry->GetNearestTarget(QueryFor(asker));
    ASSERT_EQ(found.kind, Kind::Npc);
    EXPECT_EQ(found.npc->node().name(), test.expected);
    EXPECT_NE(kit::NPCRegistry::LiveNpc(found.npc.Get())->Faction(), test.askerSide);
    // A foe at exactly the range, or beyond it, is not picked.
    EXPECT_EQ(registry->GetNearestTarget(QueryFor(asker, 5.0f)).kind, Kind::None);

    // An asker left registered at the origin would be a foe at 0 m for the next case, whose asker
    // is of another side.
    registry->Unregister(*asker.node);
    registry->Unregister(*friendOfAsker.node);
  }
}

// Both foes are 4 m away, so distance cannot decide and the order of registration does: a later
// NPC must be strictly nearer to replace the one already found.
TEST_F(NPCRegistryTest, TheEarlierOfTwoEquallyNearWins) {
  Npc asker = MakeNpc("Asker", Vector3(0.0f), 1);
  MakeNpc("First", Vector3(4.0f, 0.0f, 0.0f), 2);
  MakeNpc("Second", Vector3(-4.0f, 0.0f, 0.0f), 3);

  EXPECT_EQ(registry->GetNearestTarget(QueryFor(asker)).npc->node().name(), "First");
}

TEST_F(NPCRegistryTest, SkipsDeadAndInactiveNpcs) {
  Npc asker = MakeNpc("Asker", Vector3(0.0f), 1);
  Npc dead = MakeNpc("Dead", Vector3(2.0f, 0.0f, 0.0f), 2);
  Npc hidden = MakeNpc("Hidden", Vector3(3.0f, 0.0f, 0.0f), 2);
  MakeNpc("Alive", Vector3(9.0f, 0.0f, 0.0f), 2);
  // The two nearer foes drop out in different ways, one by its disabled behaviour, the other by
  // its inactive node. No frame passes before the query, so it has to see both states as they are
  // now.
  dead.behaviour->SetEnabled(false);
  hidden.node->SetActive(false);

  EXPECT_EQ(registry->GetNearestTarget(QueryFor(asker)).npc->node().name(), "Alive");
}

// The asker keeps the answer as its target until its next look; by then the NPC may be dead
// or gone, and the answer must say so rather than point at a freed body.
TEST_F(NPCRegistryTest, AKeptAnswerShowsWhenItsNpcHasDiedOrGone) {
  Npc asker = MakeNpc("Asker", Vector3(0.0f), 1);
  Npc foe = MakeNpc("Foe", Vector3(3.0f, 0.0f, 0.0f), 2);
  const kit::NearestTarget kept = registry->GetNearestTarget(QueryFor(asker));
  ASSERT_EQ(kept.kind, Kind::Npc);

  foe.behaviour->SetEnabled(false);  // as its death leaves it
  StepFrames(1);
  // The body is still in the world, so the handle still holds; death shows only through LiveNpc.
  ASSERT_TRUE(kept.npc);
  EXPECT_EQ(kit::NPCRegistry::LiveNpc(kept.npc.Get()), nullptr) << "the dead foe reads as alive";

  world.Destroy(*foe.node);
  StepFrames(1);
  EXPECT_FALSE(kept.npc);
}

TEST_F(NPCRegistryTest, HostileNpcTakesThePlayerOnlyWhenNearerAndNoticed) {
  struct Case {
    const char* name;
    int side;
    float playerDistance;  // metres, asker to player; the nearest foe NPC stands at 10 m
    kit::PlayerStance stance;
    bool heard;
    // Takes the player beyond the range and past a nearer foe: the last row has the player at 200
    // m and the foe at 10 m.
    bool hunter;
    Kind expected;
  };
  using kit::PlayerStance;
  const Case cases[] = {
      {"side 2, player nearer than the foe", 2, 8.0f, PlayerStance::Standing, false, false,
       Kind::Player},
      {"side 3, player nearer than the foe", 3, 8.0f, PlayerStance::Standing, false, false,
       Kind::Player},
      {"side 1 never takes the player", 1, 2.0f, PlayerStance::Standing, false, false, Kind::Npc},
      {"player farther than the foe", 2, 11.0f, PlayerStance::Standing, false, false, Kind::Npc},
      // Range 30: crouching shows at 12 m, prone at 9 m.
      {"crouching inside 40 %", 2, 9.5f, PlayerStance::Crouching, false, false, Kind::Player},
      {"prone outside 30 %", 2, 9.5f, PlayerStance::Prone, false, false, Kind::Npc},
      {"prone but heard", 2, 9.5f, PlayerStance::Prone, true, false, Kind::Player},
      {"hunter, player far off", 2, 200.0f, PlayerStance::Standing, false, true, Kind::Player},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    const float foeDistance = 10.0f;
    Npc asker = MakeNpc("Asker", Vector3(0.0f), test.side);
    // Always hostile to the asker: side 1 faces side 2, and sides 2 and 3 face side 1. Each case
    // thus has an NPC to fall back on when the player is not taken.
    Npc foe = MakeNpc("Foe", Vector3(0.0f, 0.0f, foeDistance), test.side == 1 ? 2 : 1);

    kit::NearestTargetQuery query = QueryFor(asker);
    query.playerPresent = true;
    query.playerPosition = Vector3(test.playerDistance, 0.0f, 0.0f);
    query.playerStance = test.stance;
    query.heardPlayer = test.heard;
    query.hunter = test.hunter;
    EXPECT_EQ(registry->GetNearestTarget(query).kind, test.expected);

    registry->Unregister(*asker.node);
    registry->Unregister(*foe.node);
  }
}

TEST_F(NPCRegistryTest, MoveOrdersGoToTakersAndTheFirstSpeaks) {
  // Registered first but takes no orders, so the speaking turn must pass to the first NPC that
  // accepts rather than the first one asked. The returned count likewise covers acceptances, 2 of
  // the 3.
  Npc refuses = MakeNpc("Refuses", Vector3(0.0f), 1);
  Npc first = MakeNpc("First", Vector3(1.0f, 0.0f, 0.0f), 1);
  Npc second = MakeNpc("Second", Vector3(2.0f, 0.0f, 0.0f), 1);
  first.behaviour->takesOrders = true;
  second.behaviour->takesOrders = true;

  EXPECT_EQ(registry->MoveFollowersTo(Vector3(5.0f, 0.0f, 5.0f)), 2);

  EXPECT_TRUE(refuses.behaviour->moveOrders.empty());
  EXPECT_EQ(first.behaviour->moveOrders.size(), 1u);
  EXPECT_EQ(first.behaviour->spokenLines, 1);
  EXPECT_EQ(second.behaviour->spokenLines, 0);
}

TEST_F(NPCRegistryTest, ADeadNpcLeavesTheRegistry) {
  Npc asker = MakeNpc("Asker", Vector3(0.0f), 1);
  Npc foe = MakeNpc("Foe", Vector3(3.0f, 0.0f, 0.0f), 2);
  ASSERT_TRUE(registry->IsRegistered(*foe.node));

  // Far above the default 100 hit points, so one shot kills. No frame is stepped afterwards: the
  // NPC must be unregistered by the time ApplyDamage returns.
  foe.damage->ApplyDamage(PlayerShot(1000.0f, Vector3(0.0f)));

  EXPECT_FALSE(registry->IsRegistered(*foe.node));
  EXPECT_EQ(registry->GetNearestTarget(QueryFor(asker)).kind, Kind::None);
}

}  // namespace
}  // namespace kit_npc_test
