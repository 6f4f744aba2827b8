/*
 * Checks when trigger colliders report other colliders coming and going. A logging component on
 * each node of interest records its events as text, and the tests compare the whole list, so a
 * repeated, missing or misordered event fails. Overlaps that begin through movement are found
 * during a step, so StepFrames must run before an enter is expected. Disabling a collider raises
 * its exits at once.
 */
#include <string>
#include <vector>

#include "PhysicsFixture.h"
#include "support/WorldFixture.h"
#include <gtest/gtest.h>

#include "engine/physics/CharacterController.h"

namespace physics_test {
namespace {

using Events = std::vector<std::string>;

class TriggerTest : public PhysicsTest {
 protected:
  // A 2 m trigger cube at the origin that logs what it hears.
  void SetUp() override {
    // The cube reaches from -1 to 1 on each axis, and the distances in the tests below are
    // measured against that.
    trigger = &Box("Pickup", Vector3(0.0f), Vector3(2.0f));
    trigger->isTrigger = true;
    triggerLog = &testing_support::AddAwake<TriggerLog>(trigger->node());
  }

  engine::BoxCollider* trigger = nullptr;
  TriggerLog* triggerLog = nullptr;
};

TEST_F(TriggerTest, ANodeMovedThroughEntersAndExitsOnceEach) {
  engine::SphereCollider& ball = Sphere("Ball", Vector3(-3.0f, 0.0f, 0.0f), 0.25f);
  auto& ballLog = testing_support::AddAwake<TriggerLog>(ball.node());

  // 0.1 m a frame from x = -3 to x = +3; inside while |x| < 1.25.
  for (int frame = 1; frame <= 60; ++frame) {
    ball.node().transform().SetPosition(Vector3(-3.0f + 0.1f * static_cast<float>(frame), 0, 0));
    StepFrames(1);
    const float x = ball.node().transform().position().x;
    // Narrower than the true 1.25 m range by one 0.1 m frame, so an event that arrives a step
    // early or late at the edge doesn't fail the test.
    if (x > -1.15f && x < 1.15f) {
      ASSERT_EQ(triggerLog->events, Events{"enter Ball"}) << "at x = " << x;
    }
  }
  EXPECT_EQ(triggerLog->events, (Events{"enter Ball", "exit Ball"}));
  EXPECT_EQ(ballLog.events, (Events{"enter Pickup", "exit Pickup"}));
}

TEST_F(TriggerTest, OverlapIsJudgedByShapesNotBounds) {
  // Takes the fixture's cube out, leaving Zone as the only trigger near the crate.
  trigger->SetEnabled(false);
  engine::SphereCollider& zone = Sphere("Zone", Vector3(0.0f), 1.0f);
  zone.isTrigger = true;
  auto& zoneLog = testing_support::AddAwake<TriggerLog>(zone.node());

  // In the corner of the ball's bounds, 1.06 m from its centre.
  engine::BoxCollider& crate = Box("Crate", Vector3(0.85f, 0.85f, 0.0f), Vector3(0.2f));
  StepFrames(3);
  EXPECT_TRUE(zoneLog.events.empty());

  // The crate's nearest corner is now at (0.5, 0.5), 0.71 m from the centre and inside the 1 m
  // radius.
  crate.node().transform().SetPosition(Vector3(0.6f, 0.6f, 0.0f));
  StepFrames(1);
  EXPECT_EQ(zoneLog.events, Events{"enter Crate"});
}

TEST_F(TriggerTest, LeavingTheWorldWhileInsideRaisesExit) {
  engine::SphereCollider& ball = Sphere("Ball", Vector3(0.0f), 0.25f);
  auto& ballLog = testing_support::AddAwake<TriggerLog>(ball.node());
  StepFrames(1);
  ASSERT_EQ(triggerLog->events, Events{"enter Ball"});

  // The trigger switched off, then on again.
  trigger->SetEnabled(false);
  // No frame runs between disabling and this check, so both sides must hear the exit from the call
  // itself. Enabling again needs a step before the enter arrives.
  EXPECT_EQ(triggerLog->events, (Events{"enter Ball", "exit Ball"}));
  EXPECT_EQ(ballLog.events, (Events{"enter Pickup", "exit Pickup"}));
  trigger->SetEnabled(true);
  StepFrames(1);
  EXPECT_EQ(triggerLog->events, (Events{"enter Ball", "exit Ball", "enter Ball"}));

  // The other collider destroyed: the trigger hears the exit once, at the end of the frame.
  world.Destroy(ball.node());
  StepFrames(3);
  EXPECT_EQ(triggerLog->events, (Events{"enter Ball", "exit Ball", "enter Ball", "exit Ball"}));
}

TEST_F(TriggerTest, TwoTriggersHearEachOtherOnceAndSwitchedOffPairsNothing) {
  engine::SphereCollider& sensor = Sphere("Sensor", Vector3(0.5f, 0.0f, 0.0f), 0.5f);
  sensor.isTrigger = true;
  auto& sensorLog = testing_support::AddAwake<TriggerLog>(sensor.node());
  // Ghost lies inside the cube but ends at x = -0.25, short of Sensor, which starts at 0. The
  // ignored pair is thus the only one that could have logged it.
  engine::SphereCollider& ghost = Sphere("Ghost", Vector3(-0.5f, 0.0f, 0.0f), 0.25f);
  physics().IgnoreCollision(*trigger, ghost);
  StepFrames(2);
  EXPECT_EQ(triggerLog->events, Events{"enter Sensor"});
  EXPECT_EQ(sensorLog.events, Events{"enter Pickup"});
}

TEST_F(TriggerTest, ACharacterWalkingInIsNoticed) {
  Floor(-1.0f);
  auto& player = Add<engine::CharacterController>(
      NodeAt("Player", Vector3(-3.0f, -0.1f + 0.02f, 0.0f)), [](auto&) {});
  player.node().SetTag("Player");
  // At 6 m/s the player covers 0.1 m a frame, about 3 m in all, from x = -3 to the middle of the
  // cube. The move is requested anew each frame.
  for (int frame = 0; frame < 30; ++frame) {
    player.SimpleMove(Vector3(6.0f, 0.0f, 0.0f));
    StepFrames(1);
  }
  // The log uses the node's name, not its tag.
  EXPECT_EQ(triggerLog->events, Events{"enter Player"});
}

}  // namespace
}  // namespace physics_test
