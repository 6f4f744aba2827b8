/*
 * Drives simulated bodies through a real physics world and compares where they end up with figures
 * worked out by hand. The tests build nodes, advance the world with StepFrames, then read heights,
 * velocities, step counts or trigger logs. The expected numbers treat a default frame as 1/60 s
 * with one physics step, so 30 frames make half a second. Setup that changes which pairs collide
 * comes before the first step, so no contact exists yet when it takes effect.
 */
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "PhysicsFixture.h"
#include "support/WorldFixture.h"
#include <gtest/gtest.h>

#include "engine/physics/Rigidbody.h"

namespace physics_test {
namespace {

class DynamicsTest : public PhysicsTest {
 protected:
  // A ball that simulates, its fields set before it wakes.
  engine::Rigidbody& Ball(const std::string& name, Vector3 position, float radius,
                          float bounciness = 0.0f, int layer = 0) {
    // The build scope stays open until the return, so the radius and bounciness are already in
    // place when the components wake.
    engine::Node& node = NodeAt(name, position, layer);
    engine::World::BuildScope scope(world);
    auto& ball = node.AddComponent<engine::SphereCollider>();
    ball.radius = radius;
    ball.bounciness = bounciness;
    return node.AddComponent<engine::Rigidbody>();
  }

  float Height(const engine::Rigidbody& body) const { return body.node().transform().position().y; }
};

TEST_F(DynamicsTest, ABodyFallsRestsOnTheFloorAndMovesItsNode) {
  Floor();
  engine::Node& crate = NodeAt("Crate", Vector3(0.0f, 3.0f, 0.0f));
  Add<engine::BoxCollider>(crate, [](auto&) {});
  auto& body = testing_support::AddAwake<engine::Rigidbody>(crate);

  // Half a second of free fall: 0.5 g t^2 = 1.23 m.
  StepFrames(30);
  EXPECT_NEAR(Height(body), 3.0f - 0.5f * 9.81f * 0.25f, 0.05f);
  EXPECT_NEAR(body.velocity().y, -9.81f * 0.5f, 0.1f);

  // Three seconds have now passed, while the 2.5 m drop takes only about 0.71 s, which leaves time
  // to settle. The centre rests at 0.5 because the default box is 1 m tall and the floor's top is
  // at y = 0.
  StepFrames(150);
  EXPECT_NEAR(Height(body), 0.5f, 0.02f);
  EXPECT_NEAR(glm::length(body.velocity()), 0.0f, 0.05f);
  EXPECT_NEAR(crate.transform().position().x, 0.0f, 1e-3f);
}

TEST_F(DynamicsTest, NoStepWhileTimeStandsStill) {
  engine::Rigidbody& body = Ball("Ball", Vector3(0.0f, 10.0f, 0.0f), 0.5f);
  world.clock().SetTimeScale(0.0);
  StepFrames(30);
  EXPECT_EQ(physics().stepCount(), 0u);
  // Exact equality is fair here: with no step taken, nothing may have written to the position.
  EXPECT_EQ(Height(body), 10.0f);

  world.clock().SetTimeScale(0.5);
  StepFrames(60);  // half a second of game time
  EXPECT_EQ(physics().stepCount(), 30u);
  EXPECT_LT(Height(body), 10.0f);
}

TEST_F(DynamicsTest, ALongFrameTakesCappedSteps) {
  Ball("Ball", Vector3(0.0f, 10.0f, 0.0f), 0.5f);
  StepFrames(1, 1.0);
  // One frame of a full second would need about 60 steps, so the cap decides the count. The next
  // ordinary frame adds exactly one step, which shows that the time beyond the cap is dropped and
  // not caught up later.
  EXPECT_EQ(physics().stepCount(), static_cast<uint64_t>(engine::PhysicsWorld::kMaxSubsteps));
  StepFrames(1);
  EXPECT_EQ(physics().stepCount(), engine::PhysicsWorld::kMaxSubsteps + 1u);
}

struct SwitchOff : NamedCase {
  // Switches off contact between the ball and the upper box. It gets the world and both colliders,
  // and a case that works by layer ignores the colliders.
  std::function<void(engine::PhysicsWorld&, engine::Collider& ball, engine::Collider& upper)> apply;
};

class SwitchedOffTest : public DynamicsTest, public testing::WithParamInterface<SwitchOff> {};

TEST_P(SwitchedOffTest, ABallFallsThroughTheSwitchedOffBoxOntoTheNext) {
  // The ball is on layer 8, the upper box on 9 and the lower one on the default 0. Separating 8
  // from 9 therefore leaves the lower box solid for the ball, and a shared layer would let it fall
  // through both.
  engine::BoxCollider& upper = Floor(0.0f, "Upper", 9);
  Floor(-3.0f, "Lower");
  engine::Rigidbody& ball = Ball("Ball", Vector3(0.0f, 2.0f, 0.0f), 0.25f, 0.0f, 8);
  GetParam().apply(physics(), *ball.GetComponent<engine::SphereCollider>(), upper);

  // Falling 4.75 m, from 2 to -2.75, takes about a second, so three seconds let the ball come to
  // rest on the lower box.
  StepFrames(180);
  EXPECT_NEAR(Height(ball), -3.0f + 0.25f, 0.02f);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, SwitchedOffTest,
    testing::Values(SwitchOff{{"IgnoredPair"},
                              [](engine::PhysicsWorld& physics, engine::Collider& ball,
                                 engine::Collider& upper) {
                                physics.IgnoreCollision(ball, upper);
                              }},
                    SwitchOff{{"LayersApart"},
                              [](engine::PhysicsWorld& physics, engine::Collider&,
                                 engine::Collider&) { physics.SetLayerCollision(8, 9, false); }}),
    CaseName<SwitchOff>);

TEST_F(DynamicsTest, AnIgnoredPairCollidesAgainOnceRestored) {
  engine::BoxCollider& floor = Floor();
  engine::Rigidbody& ball = Ball("Ball", Vector3(0.0f, 1.0f, 0.0f), 0.25f);
  auto& collider = *ball.GetComponent<engine::SphereCollider>();
  physics().IgnoreCollision(collider, floor);
  // Passing false undoes the call above. Both happen before any step, so the ball must land as if
  // the pair had never been ignored.
  physics().IgnoreCollision(collider, floor, false);
  StepFrames(120);
  EXPECT_NEAR(Height(ball), 0.25f, 0.02f);
  EXPECT_FALSE(physics().IsCollisionIgnored(collider, floor));
}

TEST_F(DynamicsTest, ABouncyBallBouncesOffADeadFloor) {
  Floor();
  engine::Rigidbody& ball = Ball("Grenade", Vector3(0.0f, 2.0f, 0.0f), 0.05f, 0.6f);
  // Starts above the 2 m drop height, so the first frame's height replaces it.
  float lowest = 10.0f;
  float highestAfterImpact = 0.0f;
  for (int frame = 0; frame < 90; ++frame) {
    StepFrames(1);
    lowest = std::min(lowest, Height(ball));
    // Stays true once the ball has come near the floor, since lowest never rises again. The
    // heights of the first fall are thus left out and the rebound is what gets measured.
    if (lowest < 0.1f) {
      highestAfterImpact = std::max(highestAfterImpact, Height(ball));
    }
  }
  // Kept speed 0.6 gives back 0.36 of the drop height.
  EXPECT_GT(highestAfterImpact, 0.5f);
  // The centre drops 1.95 m to its contact height of 0.05, so the rebound peaks near 0.36 * 1.95 +
  // 0.05 = 0.75 m, inside both bounds. That peak comes about 1 s in, well within the 90 frames.
  EXPECT_LT(highestAfterImpact, 1.0f);
}

TEST_F(DynamicsTest, GameCodeCanPlaceAndLaunchADynamicBody) {
  Floor();
  engine::Rigidbody& ball = Ball("Ball", Vector3(0.0f, 0.25f, 0.0f), 0.25f);
  StepFrames(10);
  ball.node().transform().SetPosition(Vector3(5.0f, 4.0f, 0.0f));
  // Clears any speed left from resting on the floor. A single step from rest then falls only about
  // 3 mm, so the height stays above 3.9.
  ball.SetVelocity(Vector3(0.0f));
  StepFrames(1);
  EXPECT_NEAR(ball.node().transform().position().x, 5.0f, 1e-3f);
  EXPECT_GT(Height(ball), 3.9f);

  // A change of 2 m/s carries the ball 1 m in half a second, from x = 5 to 6. It starts near 4 m
  // and falls about 1.2 m meanwhile, so the floor can't slow it.
  ball.AddForce(Vector3(2.0f, 0.0f, 0.0f), engine::ForceMode::VelocityChange);
  StepFrames(30);
  EXPECT_NEAR(ball.node().transform().position().x, 6.0f, 0.05f);
}

TEST_F(DynamicsTest, AKinematicBodyFollowsItsNodeAndEveryQueryNamesThePartItMet) {
  // An NPC: a kinematic root carrying a head and a chest on child nodes.
  engine::Node& root = NodeAt("Npc", Vector3(0.0f));
  engine::Node& head = NodeAt("Head", Vector3(0.0f, 1.7f, 0.0f), 13, &root);
  engine::Node& chest = NodeAt("Chest", Vector3(0.0f, 1.2f, 0.0f), 13, &root);
  {
    // One scope covers all three nodes, so the child colliders and the root's body are complete
    // before any of them wakes, and isKinematic is set by then.
    engine::World::BuildScope scope(world);
    head.AddComponent<engine::SphereCollider>().radius = 0.15f;
    chest.AddComponent<engine::BoxCollider>().size = Vector3(0.5f, 0.6f, 0.3f);
    root.AddComponent<engine::Rigidbody>().isKinematic = true;
  }
  auto& headCollider = *head.GetComponent<engine::SphereCollider>();
  auto& chestCollider = *chest.GetComponent<engine::BoxCollider>();
  EXPECT_EQ(headCollider.attachedRigidbody(), root.GetComponent<engine::Rigidbody>());

  // The door's sensor spans z = 0.9 to 1.1 and y = 1.1 to 1.3. That is below the head's lowest
  // point at 1.55, so only the chest can touch it.
  engine::BoxCollider& door = Box("Door", Vector3(3.0f, 1.2f, 1.0f), Vector3(1.0f, 0.2f, 0.2f));
  door.isTrigger = true;
  auto& doorLog = testing_support::AddAwake<TriggerLog>(door.node());

  root.transform().SetPosition(Vector3(3.0f, 0.0f, 0.0f));
  StepFrames(5);
  EXPECT_EQ(root.transform().position(), Vector3(3.0f, 0.0f, 0.0f));  // not simulated
  EXPECT_TRUE(doorLog.events.empty());

  engine::RaycastHit hit;
  ASSERT_TRUE(physics().Raycast(Vector3(3.0f, 1.7f, -5.0f), engine::kVectorForward, hit));
  EXPECT_EQ(hit.collider.Get(), &headCollider);
  EXPECT_NEAR(hit.distance, 5.0f - 0.15f, 1e-3f);
  // The chest spans y = 0.9 to 1.5, so a ball of radius 0.1 at 1.1 meets it and passes under the
  // head. The overlap below starts at y = 1.8 and reaches only the head, whose top is at 1.85.
  ASSERT_TRUE(physics().SphereCast(Vector3(3.0f, 1.1f, -5.0f), 0.1f, engine::kVectorForward, hit));
  EXPECT_EQ(hit.collider.Get(), &chestCollider);
  EXPECT_EQ(physics().OverlapSphere(Vector3(3.0f, 1.9f, 0.0f), 0.1f),
            std::vector<engine::Collider*>{&headCollider});

  // Walking the chest into the door's sensor.
  root.transform().SetPosition(Vector3(3.0f, 0.0f, 0.8f));
  // The chest's front face is now at z = 0.8 + 0.15 = 0.95, past the sensor's near face at 0.9.
  // Two frames must still log a single enter.
  StepFrames(2);
  EXPECT_EQ(doorLog.events, std::vector<std::string>{"enter Chest"});
}

}  // namespace
}  // namespace physics_test
