/*
 * Puts the player in pools of water and checks when it swims, floats, dives, leaps, climbs out and
 * falls. Pools stand on the fixture's floor, whose top is at y = 0, so a pool's depth is also the
 * height of its surface. Tests place the body by its feet, let frames run, and read the walker's
 * state and position. Anything that moves the body by hand has to go through PlaceFeet, which also
 * clears its vertical speed and updates the physics world.
 */
#include <algorithm>

#include "support/WorldFixture.h"

#include "engine/physics/PhysicsWorld.h"
#include "kit/camera/MouseLook.h"
#include "kit/player/FPSWalker.h"
#include "kit/player/PlayerFixture.h"
#include "kit/player/UnderwaterView.h"
#include "kit/player/WaterZone.h"

namespace testing_support {
namespace {

// The player on the fixture's floor with water standing on that floor around it.
class SwimTest : public PlayerTest {
 protected:
  void SetUp() override {
    PlayerTest::SetUp();
    BuildPlayer();
    walker = rig.player->GetComponent<kit::FPSWalker>();
  }

  // Water 20 m square round the origin, its surface `depth` above the floor.
  kit::WaterZone& Pool(float depth) {
    // The node stays at the origin and the zone rises from its node, so the surface is at y =
    // depth. The pool reaches 10 m each way along x and z.
    auto& zone = testing_support::AddAwake<kit::WaterZone>(world.CreateNode("Pool"));
    zone.size = {20.0f, depth, 20.0f};
    return zone;
  }

  void PlaceFeet(engine::Vector3 feet) {
    rig.player->transform().SetPosition(feet);
    // Without this a body placed in mid-fall would carry its old speed into the new spot. The sync
    // then lets the physics world see the move before the next step.
    walker->verticalSpeed = 0.0f;
    engine::PhysicsWorld::Of(world).SyncTransforms();
  }

  // Deep water with the body floating still at its surface.
  kit::WaterZone& FloatInDeepWater() {
    kit::WaterZone& zone = Pool(kDeep);
    // Starts at the resting depth, so the frames that follow only have to let it settle.
    PlaceFeet({0.0f, kDeep - walker->floatDepth, 0.0f});
    StepFrames(120);
    return zone;
  }

  engine::Vector3 Feet() const { return rig.player->transform().position(); }

  static constexpr float kDeep = 4.0f;  // metres
  kit::FPSWalker* walker = nullptr;
};

TEST_F(SwimTest, SwimsFromChestDeepWaterAndStopsOnlyWhenItIsClearlyShallower) {
  // Starting and stopping have separate thresholds. At 1.2 m the body wades, at 1.35 it starts to
  // swim and at 1.1 it goes on swimming; at 0.9 it stops, and a return to 1.2 does not start it
  // again. A single threshold could not give both the 1.1 and the 1.2 result.
  kit::WaterZone& zone = Pool(1.2f);
  StepFrames(5);
  EXPECT_FALSE(walker->swimming);
  EXPECT_NEAR(walker->waterDepth, 1.2f, 0.05f);

  // Steps of the water level, and whether the body swims after each.
  const struct {
    float depth;
    bool swims;
  } levels[] = {{1.35f, true}, {1.1f, true}, {0.9f, false}, {1.2f, false}};
  for (const auto& level : levels) {
    zone.size.y = level.depth;
    StepFrames(5);
    EXPECT_EQ(walker->swimming, level.swims) << "water " << level.depth << " m deep";
  }
}

TEST_F(SwimTest, WadingSlowsTheWalk) {
  controls().move = {0.0f, 1.0f};
  StepFrames(60);
  const float dry = Feet().z;

  // The water appears round a body that is already walking, with the stick still pushed. Both
  // stretches last 60 frames, so their ratio is the ratio of the speeds.
  Pool(0.8f);
  StepFrames(60);
  const float wading = Feet().z - dry;

  EXPECT_FALSE(walker->swimming);
  EXPECT_NEAR(wading / dry, walker->wadeSpeedFactor, 0.05f);
}

TEST_F(SwimTest, AStillSwimmerSettlesAtTheSurfaceWithItsHeadOut) {
  Pool(kDeep);
  // Let go deep down, and dropped in from above: both end up floating at the same depth.
  for (const float startFeet : {0.5f, kDeep + 0.5f}) {
    PlaceFeet({0.0f, startFeet, 0.0f});
    // Six seconds, long enough for either start to rise or sink to the resting depth and stop
    // bobbing.
    StepFrames(360);
    EXPECT_TRUE(walker->swimming) << "from " << startFeet;
    EXPECT_NEAR(walker->waterDepth, walker->floatDepth, 0.1f) << "from " << startFeet;
    EXPECT_NEAR(walker->verticalSpeed, 0.0f, 0.05f) << "from " << startFeet;
    EXPECT_GT(Feet().y + walker->midPos, kDeep) << "the eyes stay above the surface";
  }
}

TEST_F(SwimTest, LookingDownWhileSwimmingForwardDivesAndTakesTheViewUnder) {
  auto& view = testing_support::AddAwake<kit::UnderwaterView>(*rig.camera);
  FloatInDeepWater();
  EXPECT_FALSE(view.underwater());

  // Level: forward along the surface.
  const engine::Vector3 start = Feet();
  controls().move = {0.0f, 1.0f};
  StepFrames(60);
  EXPECT_NEAR(Feet().y, start.y, 0.15f);
  // The 0.8 leaves room for getting up to speed within the second.
  EXPECT_GT(Feet().z, start.z + 0.8f * walker->swimSpeed);

  // Looking 45 degrees down: down as fast as forward, the buoyancy holding back a little.
  rig.mouseLook->rotationY = -45.0f;
  const engine::Vector3 diving = Feet();
  StepFrames(60);
  const float down = diving.y - Feet().y;
  EXPECT_GT(down, 1.0f);
  EXPECT_LT(down, Feet().z - diving.z);
  EXPECT_TRUE(walker->swimming);
  EXPECT_TRUE(view.underwater());
}

TEST_F(SwimTest, AJumpStrokesUpUnderWaterAndLeapsOutAtTheSurface) {
  Pool(kDeep);
  const float deep = 0.5f;
  PlaceFeet({0.0f, deep, 0.0f});
  StepFrames(30);
  // The rise from buoyancy alone over 30 frames. The body is then put back at the same depth, so
  // what the next 30 frames add comes from the stroke.
  const float drifted = Feet().y - deep;
  PlaceFeet({0.0f, deep, 0.0f});
  controls().jumpPressed = true;
  StepFrames(30);
  EXPECT_GT(Feet().y - deep, drifted + 0.3f) << "a stroke rises faster than buoyancy alone";

  StepFrames(300);
  // The leap needs a body floating at the surface, so the test ends here if it has not come up.
  ASSERT_NEAR(walker->waterDepth, walker->floatDepth, 0.1f);
  const float floating = Feet().y;
  controls().jumpPressed = true;
  StepFrames(20);
  EXPECT_FALSE(walker->swimming);
  EXPECT_GT(Feet().y, floating + 0.5f);

  // Back in, the drop does not count as a fall.
  StepFrames(120);
  EXPECT_TRUE(walker->swimming);
  EXPECT_FLOAT_EQ(walker->fallingDistance, 0.0f);
}

TEST_F(SwimTest, ClimbsOutOverALowEdgeAndWalksOnButNotOverAHighWall) {
  // One edge is meant to lie below climbOutHeight and one above it. What to expect is worked out
  // from the walker's own value, so changing that can change which edges count as climbable.
  for (const float edgeAboveSurface : {0.25f, 1.0f}) {
    SCOPED_TRACE(edgeAboveSurface);
    kit::WaterZone& zone = FloatInDeepWater();
    const float edgeTop = kDeep + edgeAboveSurface;
    // Spans z from 1.5 to 21.5 and so covers the far part of the pool. On the low bank the feet
    // are at 4.25, above the surface at 4, which is why the water depth there is 0. It is added
    // only after the body has settled.
    engine::Node& bank = Box("Bank", {0.0f, edgeTop / 2.0f, 11.5f}, {20.0f, edgeTop, 20.0f});
    engine::PhysicsWorld::Of(world).SyncTransforms();

    controls().move = {0.0f, 1.0f};
    StepFrames(120);
    const bool climbed = edgeAboveSurface < walker->climbOutHeight;
    EXPECT_EQ(walker->swimming, !climbed);
    if (climbed) {
      EXPECT_TRUE(walker->grounded);
      EXPECT_NEAR(Feet().y, edgeTop, 0.05f);
      // On land again: the full walking speed, no water about the feet.
      const float onBank = Feet().z;
      StepFrames(30);
      EXPECT_NEAR(Feet().z - onBank, walker->walkSpeed * 0.5f, 0.1f);
      EXPECT_FLOAT_EQ(walker->waterDepth, 0.0f);
    }
    // The stick, the bank and the pool would otherwise carry over into the next pass.
    controls().move = {};
    world.Destroy(bank);
    world.Destroy(zone.node());
    StepFrames(1);
  }
}

TEST_F(SwimTest, GravityTakesOverWhenTheWaterIsGone) {
  kit::WaterZone& zone = FloatInDeepWater();
  const float floating = Feet().y;
  zone.SetEnabled(false);
  StepFrames(60);
  EXPECT_FALSE(walker->swimming);
  EXPECT_TRUE(walker->grounded);
  EXPECT_NEAR(Feet().y, 0.0f, 0.05f);
  // Shows that the body really started well above the floor it has come down to.
  EXPECT_GT(floating, 2.0f);
}

TEST_F(SwimTest, FallingIntoWaterIsNoFall) {
  Pool(kDeep);
  PlaceFeet({0.0f, kDeep + 8.0f, 0.0f});
  float fallWhenEntering = 0.0f;
  float fallAfterEntering = 0.0f;
  for (int frame = 0; frame < 240; ++frame) {
    if (!walker->swimming) {
      // Sampled before each step, so it ends up holding the fall of the last frame before swimming
      // began. The feet start 8 m above the surface and must sink further before the body swims,
      // hence more than 8.
      fallWhenEntering = walker->fallingDistance;
    }
    StepFrames(1);
    if (walker->swimming) {
      fallAfterEntering = std::max(fallAfterEntering, walker->fallingDistance);
    }
  }
  EXPECT_GT(fallWhenEntering, 8.0f);
  EXPECT_TRUE(walker->swimming);
  EXPECT_FLOAT_EQ(fallAfterEntering, 0.0f);
}

TEST_F(SwimTest, NoSprintCrouchOrProneWhileSwimming) {
  controls().crouchPressed = true;
  StepFrames(2);
  ASSERT_TRUE(walker->crouched);
  FloatInDeepWater();
  EXPECT_FALSE(walker->crouched) << "the water stands a crouching body up";

  controls().sprintHeld = true;
  controls().move = {0.0f, 1.0f};
  controls().crouchPressed = true;
  StepFrames(2);
  // Pressed in a frame of its own, after the crouch press has been dealt with, so each is refused
  // separately.
  controls().pronePressed = true;
  StepFrames(2);
  EXPECT_FALSE(walker->sprintActive);
  EXPECT_FALSE(walker->crouched);
  EXPECT_FALSE(walker->prone);
  EXPECT_FLOAT_EQ(walker->CapsuleHeight(), walker->standingHeight);
}

}  // namespace
}  // namespace testing_support
