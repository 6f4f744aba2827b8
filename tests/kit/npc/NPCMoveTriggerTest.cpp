#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "NpcFixture.h"
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "kit/npc/NPCMoveTrigger.h"

namespace kit_npc_test {
namespace {

using Calls = std::vector<std::string>;

// A 4 m trigger cube "Doorway" at the origin that walks the guard to x = 8. The guard's own
// body stands inside the volume; the player starts well outside it.
class NPCMoveTriggerTest : public NpcTest {
 protected:
  NPCMoveTriggerTest() {
    engine::Node& guardNode = world.CreateNode("Guard");
    guardNode.transform().SetPosition(Vector3(1.0f, 0.0f, 0.0f));
    {
      engine::World::BuildScope scope(world);
      guardNode.AddComponent<engine::BoxCollider>().size = Vector3(0.5f, 1.8f, 0.5f);
      guard = &guardNode.AddComponent<OrderedNpc>();
    }

    engine::Node& doorway = world.CreateNode("Doorway");
    {
      engine::World::BuildScope scope(world);
      auto& volume = doorway.AddComponent<engine::BoxCollider>();
      volume.size = Vector3(4.0f);
      volume.isTrigger = true;
      trigger = &doorway.AddComponent<kit::NPCMoveTrigger>();
      trigger->npc = guard;
      trigger->movePosition = kGoal;
      trigger->runToGoal = false;
    }

    player = &MakePlayer(kOutside).node();
    player->SetTag("Player");
  }

  int Orders() const {
    return static_cast<int>(
        std::count_if(guard->calls.begin(), guard->calls.end(),
                      [](const std::string& call) { return call.starts_with("GoToPosition"); }));
  }

  void PlayerTo(Vector3 position, int frames = 1) {
    player->transform().SetPosition(position);
    StepFrames(frames);
  }

  static constexpr Vector3 kGoal{8.0f, 0.0f, 0.0f};
  static constexpr Vector3 kInside{0.5f, 0.0f, -1.0f};
  static constexpr Vector3 kOutside{20.0f, 0.0f, 0.0f};

  OrderedNpc* guard = nullptr;
  kit::NPCMoveTrigger* trigger = nullptr;
  engine::Node* player = nullptr;
};

TEST_F(NPCMoveTriggerTest, OrdersTheNpcOnceWhenThePlayerIsInside) {
  StepFrames(5);
  EXPECT_EQ(Orders(), 0) << "the guard's own body set the trigger off";

  PlayerTo(kInside);
  EXPECT_EQ(guard->calls.back(), "GoToPosition (8, 0, 0) walk");
  EXPECT_TRUE(trigger->usedUp());

  // Staying, leaving and coming back give no second order.
  StepFrames(30);
  PlayerTo(kOutside, 5);
  PlayerTo(kInside, 5);
  EXPECT_EQ(Orders(), 1);
}

struct BusyCase {
  const char* name;
  std::function<void(OrderedNpc&, bool busy)> set;
};

void PrintTo(const BusyCase& row, std::ostream* out) {
  *out << row.name;
}

class NPCMoveTriggerBusyTest : public NPCMoveTriggerTest,
                               public testing::WithParamInterface<BusyCase> {
 protected:
  void SetBusy(bool busy) { GetParam().set(*guard, busy); }
};

// While the player stays, the order waits for the NPC to be enabled and not followed.
TEST_P(NPCMoveTriggerBusyTest, WaitsUntilTheNpcIsFreeWhileThePlayerStays) {
  StepFrames(1);
  SetBusy(true);
  PlayerTo(kInside, 30);
  EXPECT_EQ(Orders(), 0);
  EXPECT_FALSE(trigger->usedUp());

  // Freed after the player has left: still nothing.
  PlayerTo(kOutside, 2);
  SetBusy(false);
  StepFrames(5);
  EXPECT_EQ(Orders(), 0);

  // Freed while the player stays inside: ordered on the next frame.
  SetBusy(true);
  PlayerTo(kInside, 5);
  SetBusy(false);
  StepFrames(1);
  EXPECT_EQ(Orders(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Npcs, NPCMoveTriggerBusyTest,
    testing::Values(BusyCase{"Disabled", [](OrderedNpc& npc, bool busy) { npc.SetEnabled(!busy); }},
                    BusyCase{"OnAnInactiveNode",
                             [](OrderedNpc& npc, bool busy) { npc.node().SetActive(!busy); }},
                    BusyCase{"Followed", [](OrderedNpc& npc, bool busy) { npc.followed = busy; }}),
    [](const testing::TestParamInfo<BusyCase>& row) { return std::string(row.param.name); });

TEST_F(NPCMoveTriggerTest, OnArrivalTurnsTheNpcToThePlayerAndDeactivates) {
  PlayerTo(kInside);
  ASSERT_EQ(Orders(), 1);
  guard->calls.clear();

  // The arrival distance is the NPC's own: 2.5 m.
  guard->node().transform().SetPosition(kGoal - Vector3(2.6f, 0.0f, 0.0f));
  StepFrames(5);
  EXPECT_TRUE(guard->calls.empty());
  EXPECT_TRUE(trigger->node().activeSelf());

  guard->node().transform().SetPosition(kGoal - Vector3(2.4f, 0.0f, 0.0f));
  StepFrames(1);
  EXPECT_EQ(guard->calls,
            (Calls{"SetCancelRotate false", "StartRotateTowards (0.5, 0, -1) 10 2 not attacking",
                   "SetFollowed false"}));
  EXPECT_FALSE(trigger->node().activeSelf());

  StepFrames(10);
  EXPECT_EQ(guard->calls.size(), 3u);
}

}  // namespace
}  // namespace kit_npc_test
