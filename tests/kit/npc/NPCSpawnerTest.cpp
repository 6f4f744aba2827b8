#include <string>
#include <vector>

#include "NpcFixture.h"
#include "support/WorldFixture.h"
#include <gtest/gtest.h>

#include "engine/core/Prefab.h"
#include "engine/math/Rotation.h"
#include "kit/npc/NPCSpawner.h"
#include "kit/npc/WaypointGroup.h"

namespace kit_npc_test {
namespace {

using Calls = std::vector<std::string>;

// A spawner "Gate" whose template is a stand-in NPC with a damage component, beside a route of
// three waypoints at x = 10, 20 and 30.
class NPCSpawnerTest : public NpcTest {
 protected:
  NPCSpawnerTest() {
    engine::Node& gate = world.CreateNode("Gate");
    gate.transform().SetPositionAndRotation(kGatePosition, kGateRotation);
    spawner = &testing_support::AddAwake<kit::NPCSpawner>(gate);
    spawner->npcPrefab = engine::Prefab("Raider", [this](engine::Node& root) {
      auto& damage = testing_support::AddAwake<kit::CharacterDamage>(root);
      damage.removeDelay = 30.0f;  // bodies lie long after their place is freed
      npcs.push_back(Spawned{&root, &testing_support::AddAwake<OrderedNpc>(root), &damage});
    });
    spawner->npcsPerWave = 3;
    spawner->spawnDelay = 1.0f;
    spawner->maxAlive = 2;
    spawner->waveCount = 1;
    spawner->waveDelay = 2.0f;

    engine::Node& route = world.CreateNode("Route");
    auto& group = testing_support::AddAwake<kit::WaypointGroup>(route);
    for (float x : {10.0f, 20.0f, 30.0f}) {
      group.wayPoints.emplace_back(world.CreateNode("Waypoint", &route));
      group.wayPoints.back()->transform().SetPosition(Vector3(x, 0.0f, 0.0f));
    }
    spawner->waypointGroup = &group;
    spawner->firstWaypoint = 2;
    spawner->onSpent.AddListener([this](kit::NPCSpawner&) { ++spentSignals; });
  }

  void Kill(size_t index) { npcs.at(index).damage->ApplyDamage(PlayerShot(500.0f, Vector3(0.0f))); }

  static constexpr Vector3 kGatePosition{4.0f, 0.0f, -6.0f};
  const engine::Quaternion kGateRotation = engine::Euler(0.0f, 90.0f, 0.0f);

  struct Spawned {
    engine::Handle<engine::Node> body;
    OrderedNpc* behaviour;
    kit::CharacterDamage* damage;
  };
  std::vector<Spawned> npcs;
  kit::NPCSpawner* spawner = nullptr;
  int spentSignals = 0;
};

struct ReadyCase {
  const char* name;
  bool hunts;
  bool playerPresent;
  int firstWaypoint;
  const char* goTo;  // the last call, or none
};

void PrintTo(const ReadyCase& row, std::ostream* out) {
  *out << row.name;
}

class NPCSpawnerReadyTest : public NPCSpawnerTest, public testing::WithParamInterface<ReadyCase> {};

// Everything is set before the NPC wakes, so its enable set-up already sees it as spawned; its
// spawn routine can only start once it is awake; then it is sent off.
TEST_P(NPCSpawnerReadyTest, ReadiesEachNpcBeforeItWakesThenSendsItOff) {
  const ReadyCase& test = GetParam();
  if (test.playerPresent) {
    MakePlayer(Vector3(-3.0f, 0.0f, 7.0f)).node().SetTag("Player");
  }
  spawner->huntPlayer = test.hunts;
  spawner->firstWaypoint = test.firstWaypoint;

  StepFrames(1);

  ASSERT_EQ(npcs.size(), 1u);
  Calls expected = {std::string("Ready spawner Gate, hunt ") + (test.hunts ? "true" : "false") +
                        ", route Route from " + std::to_string(test.firstWaypoint) +
                        ", walk on patrol false, stand watch false",
                    "OnEnable", "StartSpawnNPC"};
  if (test.goTo != nullptr) {
    expected.emplace_back(test.goTo);
  }
  EXPECT_EQ(npcs[0].behaviour->calls, expected);
  EXPECT_EQ(npcs[0].behaviour->Spawner(), spawner);
  const engine::Transform& placed = npcs[0].behaviour->node().transform();
  EXPECT_EQ(placed.position(), kGatePosition);
  EXPECT_NEAR(engine::Angle(placed.rotation(), kGateRotation), 0.0f, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(
    Spawners, NPCSpawnerReadyTest,
    testing::Values(
        ReadyCase{"HunterRunsAtThePlayer", true, true, 2, "GoToPosition (-3, 0, 7) run"},
        ReadyCase{"HunterWithNoPlayerIsNotSent", true, false, 2, nullptr},
        ReadyCase{"PatrollerRunsToItsFirstWaypoint", false, true, 2, "GoToPosition (20, 0, 0) run"},
        ReadyCase{"PatrollerWithAMissingWaypointStays", false, true, 4, nullptr}),
    [](const testing::TestParamInfo<ReadyCase>& row) { return std::string(row.param.name); });

TEST_F(NPCSpawnerTest, SpawnsOneEverySpawnDelayAndNeverMoreThanMaxAlive) {
  StepFrames(1);
  EXPECT_EQ(npcs.size(), 1u);
  StepFrames(56);
  EXPECT_EQ(npcs.size(), 1u) << "the second came before the spawn delay";
  StepFrames(5);
  EXPECT_EQ(npcs.size(), 2u);

  // The third waits for a free place, however long.
  StepFrames(300);
  EXPECT_EQ(npcs.size(), 2u);
  EXPECT_EQ(spawner->AliveCount(), 2);

  // A death frees the place at once, although the body still lies there.
  Kill(0);
  EXPECT_EQ(spawner->AliveCount(), 1);
  StepFrames(1);
  EXPECT_EQ(npcs.size(), 3u);
  EXPECT_TRUE(npcs[0].body);

  // The wave is complete: free places stay free.
  Kill(1);
  StepFrames(300);
  EXPECT_EQ(npcs.size(), 3u);
  EXPECT_EQ(spentSignals, 0) << "spent while an NPC of its last wave lives";
}

TEST_F(NPCSpawnerTest, NextWaveBeginsAfterTheLastDeathAndTheLastWaveSignalsSpent) {
  spawner->npcsPerWave = 1;
  spawner->waveCount = 2;
  StepFrames(120);
  ASSERT_EQ(npcs.size(), 1u);

  Kill(0);
  StepFrames(110);
  EXPECT_EQ(npcs.size(), 1u) << "the next wave came before the wave delay";
  StepFrames(15);
  ASSERT_EQ(npcs.size(), 2u);
  EXPECT_EQ(spawner->wavesDone(), 1);
  EXPECT_EQ(spentSignals, 0);

  Kill(1);
  StepFrames(2);
  EXPECT_EQ(spentSignals, 1);
  EXPECT_TRUE(spawner->spent());
  StepFrames(300);
  EXPECT_EQ(npcs.size(), 2u);
  EXPECT_EQ(spentSignals, 1);
}

TEST_F(NPCSpawnerTest, EndlessWavesAreNeverSpent) {
  spawner->npcsPerWave = 1;
  spawner->waveCount = 0;
  spawner->waveDelay = 0.5f;
  for (size_t wave = 0; wave < 4; ++wave) {
    StepFrames(40);
    ASSERT_EQ(npcs.size(), wave + 1);
    Kill(wave);
  }
  StepFrames(1);
  EXPECT_EQ(spawner->wavesDone(), 4);
  EXPECT_FALSE(spawner->spent());
  EXPECT_EQ(spentSignals, 0);
}

// The NPC keeps its orders for life; a spawner removed before the NPC dies is simply not told.
TEST_F(NPCSpawnerTest, AnNpcThatOutlivesItsSpawnerStillDies) {
  StepFrames(1);
  ASSERT_EQ(npcs.size(), 1u);
  world.Destroy(spawner->node());
  StepFrames(1);
  EXPECT_FALSE(npcs[0].behaviour->Spawner());

  Kill(0);
  EXPECT_TRUE(npcs[0].damage->IsDead());
  EXPECT_FALSE(npcs[0].behaviour->enabled());
}

// An NPC taken out by its spawn chance, or with its scene, never reports a death.
TEST_F(NPCSpawnerTest, AnNpcRemovedWithoutDyingFreesItsPlace) {
  spawner->maxAlive = 1;
  StepFrames(120);
  ASSERT_EQ(npcs.size(), 1u);

  world.Destroy(*npcs[0].body);
  StepFrames(2);
  EXPECT_EQ(npcs.size(), 2u);
}

}  // namespace
}  // namespace kit_npc_test
