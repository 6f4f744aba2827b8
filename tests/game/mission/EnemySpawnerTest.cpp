/*
 * Spawns real soldiers on the test yard's mesh and checks the enemy and the patrol route that
 * InstanitateEnemy leaves in the world. SetUp loads the mesh before building the registry and the
 * spawner; a test then sets the spawner's fields and calls SpawnOne. The spawner carries state
 * from one spawn to the next: its waypoint count is 5 after the first, whatever the scene had set.
 */
#include <string>

#include "content/ContentPaths.h"
#include "content/npc/SoldierNpc.h"
#include "engine/core/Log.h"
#include "engine/math/MathUtil.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshData.h"
#include "game/mission/EnemySpawner.h"
#include "game/mission/MissionUnitFixture.h"
#include "game/npc/AI.h"
#include "kit/damage/CharacterDamage.h"
#include "kit/npc/NPCRegistry.h"
#include "kit/npc/WaypointGroup.h"

namespace mission_unit_test {
namespace {

using engine::Vector3;

// The spawner of a scene on the test yard's mesh, with the real enemy soldier as its template.
class EnemySpawnerTest : public MissionUnitTest {
 protected:
  void SetUp() override {
    MissionUnitTest::SetUp();
    auto mesh = engine::NavMeshData::Load(content::NavMeshFile("test-yard"));
    // A fatal failure here ends SetUp and keeps the test body from running, so no test goes on
    // without its mesh.
    ASSERT_TRUE(mesh.Ok()) << mesh.Error();
    engine::NavMesh::Of(world).SetData(std::move(mesh.Value()));
    testing_support::Built(world, [this] {
      world.CreateNode("NPC Manager").AddComponent<kit::NPCRegistry>();
      spawner = &world.CreateNode("EnemySpawner").AddComponent<game::EnemySpawner>();
      // The tests need no more of a waypoint than its name, parent and position, so the template
      // adds nothing to the node.
      spawner->itemPoint = engine::Prefab("WayPoint", [](engine::Node&) {});
      spawner->wayPointGroup = engine::Prefab(
          "WaypointGroup", [](engine::Node& root) { root.AddComponent<kit::WaypointGroup>(); });
      spawner->min_PointOffset = 5;
      spawner->max_PointOffset = 10;
    });
    spawnPoint = &world.CreateNode("Spawn");
    spawnPoint->transform().SetPosition({20.0f, 0.0f, 24.0f});
  }

  // Takes the last AI found as the new one, so it relies on the newest coming last. The count is
  // checked with EXPECT because ASSERT cannot be used in a function that returns a value.
  game::AI& SpawnOne() {
    const size_t before = world.FindComponents<game::AI>(true).size();
    spawner->InstanitateEnemy(soldier, *spawnPoint);
    const auto all = world.FindComponents<game::AI>(true);
    EXPECT_EQ(all.size(), before + 1);
    return *all.back();
  }

  // Made inactive, so an enemy found enabled has been readied by the spawner.
  engine::Prefab soldier = content::SoldierNpcPrefab("Enemy", {.activeOnStart = false});
  game::EnemySpawner* spawner = nullptr;
  engine::Node* spawnPoint = nullptr;
};

TEST_F(EnemySpawnerTest, WithoutAPatrolTheEnemyIsReadiedWithNoRoute) {
  spawner->standWatch = true;
  spawner->waypointsCount = 3;
  game::AI& enemy = SpawnOne();
  EXPECT_TRUE(enemy.enabled()) << "readied";
  EXPECT_FALSE(enemy.waypointGroup);
  EXPECT_TRUE(enemy.standWatch);
  EXPECT_EQ(world.FindComponents<kit::WaypointGroup>().size(), 0u);
  // The count moves from 3 to 5 even though this enemy got no route.
  EXPECT_EQ(spawner->waypointsCount, 5);
  EXPECT_LT(engine::Distance(enemy.node().transform().position(), {20.0f, 0.0f, 24.0f}), 0.5f);
}

// The first patrolling enemy gets the scene's count of waypoints, every later one five, each
// point on the mesh and searched round the one before.
TEST_F(EnemySpawnerTest, APatrolRouteHasTheScenesCountFirstAndFiveAfter) {
  spawner->walkOnPatrol = true;
  spawner->waypointsCount = 3;
  spawner->hitPoints = 80.0f;
  game::AI& first = SpawnOne();
  ASSERT_TRUE(first.waypointGroup);
  const auto& route = first.waypointGroup->wayPoints;
  ASSERT_EQ(route.size(), 3u);
  // The first waypoint is measured from the spawn point, and each later one from the waypoint
  // before it.
  Vector3 previous = spawnPoint->transform().position();
  for (size_t k = 0; k < route.size(); ++k) {
    EXPECT_EQ(route[k]->name(), "WayPoint" + std::to_string(k));
    EXPECT_EQ(route[k]->parent(), &first.waypointGroup->node());
    const Vector3 point = route[k]->transform().position();
    EXPECT_TRUE(engine::NavMesh::Of(world).SamplePosition(point, 0.1f, engine::kAllAreas));
    // With offsets of 5 and 10 the largest radius is taken as 9, which makes the bound 18.
    EXPECT_LE(engine::Distance(point, previous), 2.0f * 9.0f) << "within two step radii";
    previous = point;
  }
  EXPECT_EQ(first.node().GetComponent<kit::CharacterDamage>()->hitPoints, 80.0f);
  // The working list and the group handle must be cleared, so that the next enemy does not inherit
  // this route.
  EXPECT_TRUE(spawner->randomPoints.empty());
  EXPECT_FALSE(spawner->newWaypoints);

  // Nothing is set again in between, so the five waypoints come from the spawner's own change of
  // the count.
  game::AI& second = SpawnOne();
  ASSERT_TRUE(second.waypointGroup);
  EXPECT_EQ(second.waypointGroup->wayPoints.size(), 5u);
}

// Where the mesh has no point near a candidate, the route waits at the point before it rather
// than leading off to the map's origin.
TEST_F(EnemySpawnerTest, ARoutePointWithNoMeshNearStaysPutInsteadOfGoingToTheOrigin) {
  // Replaces the yard with empty mesh data, so no candidate finds a point. The first waypoint then
  // stays at the spawn point and the others stay with it, which puts the four in one place.
  engine::NavMesh::Of(world).SetData(engine::NavMeshData());
  spawner->walkOnPatrol = true;
  spawner->waypointsCount = 4;
  game::AI& enemy = SpawnOne();
  ASSERT_TRUE(enemy.waypointGroup);
  for (const engine::Handle<engine::Node>& point : enemy.waypointGroup->wayPoints) {
    EXPECT_LT(engine::Distance(point->transform().position(), spawnPoint->transform().position()),
              1e-4f);
  }
}

TEST_F(EnemySpawnerTest, APatrollingSpawnerWithoutAGroupTemplateRemovesItselfAndMakesNobody) {
  // Here patrolOnce is set and walkOnPatrol is not, so this flag alone must also call for a group
  // template.
  spawner->patrolOnce = true;
  spawner->wayPointGroup = engine::Prefab();
  // Has to exist before the spawn, or the message would go by uncounted.
  engine::LogCapture log;
  spawner->InstanitateEnemy(soldier, *spawnPoint);
  EXPECT_EQ(log.Count("Enemy Type is patrolling so you should assign Waypoints group."), 1u);
  // No frame is stepped after the call, so the spawner can still be asked whether its node is on
  // its way out.
  EXPECT_TRUE(spawner->node().IsBeingDestroyed());
  EXPECT_TRUE(world.FindComponents<game::AI>(true).empty());
}

}  // namespace
}  // namespace mission_unit_test
