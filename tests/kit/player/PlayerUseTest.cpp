/*
 * Checks what a press of the use button does to the NPC or the level the player looks at. A
 * companion in reach is commanded, while a press that meets the level sends the registered
 * followers to the point hit. Each test places NPCs along +Z, registers them, steps frames so that
 * PlayerUse can look ahead, and then reads the calls and orders the test NPCs recorded. The
 * registry has to exist before NPCs are added.
 */
#include <algorithm>
#include <vector>

#include "support/WorldFixture.h"

#include "kit/npc/NpcFixture.h"
#include "kit/player/FPSWalker.h"
#include "kit/player/PlayerFixture.h"
#include "kit/player/PlayerUse.h"

namespace testing_support {
namespace {

using kit_npc_test::OrderedNpc;

// The player at the origin looking along +Z, an NPC registry, and NPCs to point the use ray at.
class PlayerUseTest : public PlayerTest {
 protected:
  // The registry is made before BuildPlayer, which steps 60 frames, so it is there from the
  // player's first frame.
  void SetUp() override {
    PlayerTest::SetUp();
    registry = &testing_support::AddAwake<kit::NPCRegistry>(world.CreateNode("NPC Manager"));
    BuildPlayer();
  }

  // An NPC `distance` metres ahead: a companion who answers the use button unless changed.
  OrderedNpc& Npc(float distance) {
    // The box is 0.5 m deep, so its centre lies 0.25 m further on: for a distance of 2 the centre
    // is at 2.25 and the near face at 2.0.
    engine::Node& node =
        Box("Npc", {0.0f, 1.0f, distance + 0.25f}, {0.5f, 2.0f, 0.5f}, kit::kNpcLayer);
    auto& npc = testing_support::AddAwake<OrderedNpc>(node);
    npc.faction = 1;
    npc.followOnUse = true;
    registry->Register(npc);
    return npc;
  }

  void PressUse() {
    controls().usePressed = true;
    StepFrames(1);
  }

  // The NPC records its calls by name and in order, so repeated commands show up as repeated
  // entries.
  static int Commands(const OrderedNpc& npc) {
    return static_cast<int>(std::count(npc.calls.begin(), npc.calls.end(), "CommandNPC"));
  }

  kit::NPCRegistry* registry = nullptr;
};

TEST_F(PlayerUseTest, APressOnAnAnsweringCompanionCommandsItOnceAndEndsTheSprint) {
  OrderedNpc& npc = Npc(2.0f);
  auto& walker = *rig.player->GetComponent<kit::FPSWalker>();
  controls().sprintHeld = true;
  controls().move = {0.0f, 1.0f};
  StepFrames(2);
  ASSERT_TRUE(walker.sprintActive);
  EXPECT_EQ(rig.use->companionInSight(), &npc);

  PressUse();
  StepFrames(10);  // the press is one press, however long the frames after it
  EXPECT_EQ(Commands(npc), 1);
  EXPECT_FALSE(walker.sprintActive) << "the sprint button is still held";

  // Letting go of sprint and pressing it again sprints again.
  controls().sprintHeld = false;
  // A frame has to pass with the button up, or the release would go unseen and the sprint would
  // stay ended.
  StepFrames(1);
  controls().sprintHeld = true;
  StepFrames(1);
  EXPECT_TRUE(walker.sprintActive);
}

TEST_F(PlayerUseTest, NpcsThatDoNotAnswerAreLeftAlone) {
  // Each row differs from an answering companion in a single respect, so a failure points at one
  // rule.
  const struct {
    const char* name;
    int faction;
    bool followOnUse;
    bool enabled;
    float distance;
  } cases[] = {{"an enemy", 2, true, true, 2.0f},
               {"one who does not follow on use", 1, false, true, 2.0f},
               {"one whose behaviour is off", 1, true, false, 2.0f},
               {"one out of reach", 1, true, true, 5.0f}};
  for (const auto& npcCase : cases) {
    SCOPED_TRACE(npcCase.name);
    OrderedNpc& npc = Npc(npcCase.distance);
    npc.faction = npcCase.faction;
    npc.followOnUse = npcCase.followOnUse;
    npc.SetEnabled(npcCase.enabled);
    // The NPC was changed after it was registered, so a frame passes for the look ahead to see it
    // as it is now.
    StepFrames(1);
    EXPECT_EQ(rig.use->companionInSight(), nullptr);
    PressUse();
    EXPECT_EQ(Commands(npc), 0);
    // Removed before the next row, whose NPC stands in the same line of sight.
    world.Destroy(npc.node());
    StepFrames(1);
  }
}

TEST_F(PlayerUseTest, APressOnTheLevelSendsTheFollowersToThePointItMeets) {
  // The wall is 1 m thick and centred at 12.5, so the ray meets its near face at z = 12, the point
  // the orders must carry.
  Box("Wall", {0.0f, 1.5f, 12.5f}, {6.0f, 3.0f, 1.0f});
  std::vector<kit_npc_test::TestNpc*> npcs;
  for (bool follows : {true, false, true}) {
    engine::Node& node = world.CreateNode("Follower");
    auto& npc = testing_support::AddAwake<kit_npc_test::TestNpc>(node);
    npc.faction = 1;
    npc.takesOrders = follows;
    registry->Register(npc);
    npcs.push_back(&npc);
  }
  // -1 means the event was never raised, which a count of 0 could not tell apart from an event
  // that sent nobody.
  int sentCount = -1;
  rig.use->onFollowersSent.AddListener([&](engine::Vector3, int sent) { sentCount = sent; });

  PressUse();
  EXPECT_EQ(sentCount, 2);
  ASSERT_EQ(npcs[0]->moveOrders.size(), 1u);
  EXPECT_NEAR(npcs[0]->moveOrders[0].z, 12.0f, 1e-3f);
  EXPECT_EQ(npcs[0]->spokenLines, 1) << "the first to go says its line";
  EXPECT_EQ(npcs[2]->moveOrders.size(), 1u);
  EXPECT_EQ(npcs[2]->spokenLines, 0);
  EXPECT_TRUE(npcs[1]->moveOrders.empty());

  // Past the move-order range the press sends nobody.
  rig.use->moveOrderRange = 10.0f;
  sentCount = -1;
  PressUse();
  EXPECT_EQ(sentCount, -1);
}

}  // namespace
}  // namespace testing_support
