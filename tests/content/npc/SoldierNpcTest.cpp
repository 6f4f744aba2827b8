/*
 * Builds one soldier and checks the collision layers of its hit zones, first through the layer
 * table and then with a real ray.
 */
#include "support/WorldFixture.h"
#include <gtest/gtest.h>

#include "content/npc/SoldierNpc.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/npc/AI.h"
#include "kit/Layers.h"

namespace {

using SoldierNpcTest = testing_support::WorldTest;

// Hit zones meet rays and grenades only; a squad's bones never make pairs with one another,
// the fallen or the ground.
TEST_F(SoldierNpcTest, HitZonesAreForRaysAndGrenades) {
  testing_support::Built(world, [&] {
    content::BuildSoldierNpc(world.CreateNode("Soldier NPC"), {.activeOnStart = false});
  });
  engine::PhysicsWorld& physics = engine::PhysicsWorld::Of(world);
  // The list includes the NPC and dead body layers themselves, so pairs within a layer are covered
  // as well as pairs across layers.
  for (int layer : {kit::kDefaultLayer, kit::kPlayerLayer, kit::kNpcLayer, kit::kDeadBodyLayer,
                    kit::kPickupLayer}) {
    EXPECT_FALSE(physics.LayersCollide(kit::kNpcLayer, layer)) << layer;
    EXPECT_FALSE(physics.LayersCollide(kit::kDeadBodyLayer, layer)) << layer;
  }
  EXPECT_TRUE(physics.LayersCollide(kit::kNpcLayer, kit::kIgnoreRaycastLayer)) << "grenades";

  StepFrames(2);
  engine::RaycastHit hit;
  // The ray starts 5 units in front of the origin and runs 10 units back through it, at 1.3 above
  // the ground. The mask admits the NPC layer alone, so nothing else can answer.
  ASSERT_TRUE(physics.Raycast({0.0f, 1.3f, 5.0f}, {0.0f, 0.0f, -1.0f}, hit, 10.0f,
                              engine::LayerBit(kit::kNpcLayer)));
  EXPECT_TRUE(hit.node->IsChildOf(*world.FindNode("Soldier NPC")));
}

}  // namespace
