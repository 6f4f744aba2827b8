/*
 * Drives a character controller through small physics scenes and checks where it ends up and which
 * contacts it reports. The fixture lays a floor and stands the player on it, and each test adds
 * its own obstacles. Walk advances one frame at a time at 60 frames a second, so distances follow
 * from speed and frame count. Move takes a displacement for one call, whereas SimpleMove takes a
 * speed.
 */
#include <cmath>
#include <memory>
#include <string>

#include "PhysicsFixture.h"
#include <gtest/gtest.h>

#include "engine/math/Rotation.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/MeshCollider.h"

namespace physics_test {
namespace {

using engine::CollisionFlags;
using engine::HasFlag;

// The default capsule (1.8 m tall, 0.4 m radius) standing on a floor at y = 0.
class CharacterControllerTest : public PhysicsTest {
 protected:
  void SetUp() override {
    Floor();
    player = &Add<engine::CharacterController>(NodeAt("Player", Vector3(0.0f, kStand, 0.0f)),
                                               [](auto&) {});
  }

  // Walks at speed (metres per second) under gravity for a number of frames.
  void Walk(Vector3 speed, int frames) {
    for (int frame = 0; frame < frames; ++frame) {
      StepFrames(1);
      player->SimpleMove(speed);
    }
  }

  Vector3 Position() const { return player->node().transform().position(); }
  // Assumes the capsule is centred on its node. The crouching test shifts center and so does not
  // use this.
  float Feet() const { return Position().y - player->height * 0.5f; }

  // Half of the 1.8 m height plus the skin: the player starts at 0.92, already resting on the
  // floor.
  static constexpr float kStand = 0.9f + 0.02f;  // centre height with the skin gap
  engine::CharacterController* player = nullptr;
};

TEST_F(CharacterControllerTest, StandsGroundedOnTheFloor) {
  Walk(Vector3(0.0f), 30);
  EXPECT_TRUE(player->isGrounded());
  EXPECT_TRUE(HasFlag(player->collisionFlags(), CollisionFlags::Below));
  // The skin gap holds the feet about 0.02 m up, so they may be slightly above the floor but, by
  // the next check, never in it.
  EXPECT_NEAR(Feet(), 0.0f, 0.03f);
  EXPECT_GE(Feet(), 0.0f);
}

TEST_F(CharacterControllerTest, FallsWhenThereIsNoGroundAndLands) {
  player->node().transform().SetPosition(Vector3(0.0f, 3.0f, 0.0f));
  // Six frames are a tenth of a second, too short to fall the 2.1 m from the feet to the floor.
  Walk(Vector3(0.0f), 6);
  EXPECT_FALSE(player->isGrounded());
  EXPECT_LT(player->velocity().y, -0.5f);
  Walk(Vector3(0.0f), 60);
  EXPECT_TRUE(player->isGrounded());
  EXPECT_NEAR(Feet(), 0.0f, 0.03f);
}

TEST_F(CharacterControllerTest, WalkingIntoAWallSlidesAlongIt) {
  Box("Wall", Vector3(0.0f, 1.5f, 2.0f), Vector3(20.0f, 3.0f, 1.0f));  // face at z = 1.5
  bool touchedSides = false;
  for (int frame = 0; frame < 60; ++frame) {
    StepFrames(1);
    // Over 60 frames this asks for 3 m along the wall and 6 m toward it. The wall stops z at 1.5 -
    // 0.4 - 0.02 = 1.08, while x should still reach about 3. The small downward part keeps the
    // player pressed to the floor.
    touchedSides |= HasFlag(player->Move(Vector3(0.05f, -0.01f, 0.1f)), CollisionFlags::Sides);
  }
  EXPECT_TRUE(touchedSides);
  EXPECT_NEAR(Position().z, 1.5f - player->radius - player->skinWidth, 0.01f);
  EXPECT_GT(Position().x, 2.9f);  // kept all of the motion along the wall
  // Velocity reflects the motion achieved, not the one asked for: 0.05 m a frame is 3 m/s along
  // the wall, and nothing is left toward it.
  EXPECT_NEAR(player->velocity().x, 0.05f * 60.0f, 0.1f);
  EXPECT_NEAR(player->velocity().z, 0.0f, 0.1f);
}

struct LedgeCase : NamedCase {
  float height;  // metres
  bool climbs;
};

class LedgeTest : public CharacterControllerTest, public testing::WithParamInterface<LedgeCase> {};

TEST_P(LedgeTest, StepsUpLedgesNoTallerThanStepOffset) {
  const float height = GetParam().height;
  // Centred at half its height so that it stands on the floor. It spans z = 2 to 4, and 60 frames
  // at 3 m/s end near z = 3, still on top.
  Box("Ledge", Vector3(0.0f, height * 0.5f, 3.0f), Vector3(4.0f, height, 2.0f));  // from z = 2
  Walk(Vector3(0.0f, 0.0f, 3.0f), 60);
  EXPECT_TRUE(player->isGrounded());
  if (GetParam().climbs) {
    EXPECT_GT(Position().z, 2.5f);
    EXPECT_NEAR(Feet(), height, 0.03f);
  } else {
    // A blocked player stops with its skin at the face: 2 - 0.4 - 0.02 = 1.58.
    EXPECT_NEAR(Position().z, 2.0f - player->radius - player->skinWidth, 0.02f);
    EXPECT_NEAR(Feet(), 0.0f, 0.03f);
    EXPECT_TRUE(HasFlag(player->collisionFlags(), CollisionFlags::Sides));
  }
}

INSTANTIATE_TEST_SUITE_P(Heights, LedgeTest,
                         testing::Values(LedgeCase{{"Kerb"}, 0.3f, true},
                                         LedgeCase{{"Crate"}, 0.6f, false}),
                         CaseName<LedgeCase>);

// A closed wedge rising along +z from z = start, 4 m wide: how maps make ramps.
std::shared_ptr<engine::TriangleMesh> Wedge(float degrees, float start, float length) {
  // The length is measured along the ground, not up the slope: 8 m at 25 degrees rises about 3.7
  // m.
  const float rise = length * std::tan(degrees * engine::kDeg2Rad);
  const float end = start + length;
  auto mesh = std::make_shared<engine::TriangleMesh>();
  mesh->vertices = {{-2.0f, 0.0f, start}, {2.0f, 0.0f, start}, {2.0f, 0.0f, end},
                    {-2.0f, 0.0f, end},   {-2.0f, rise, end},  {2.0f, rise, end}};
  // Each triangle is wound clockwise seen from outside, so its normal points out of the wedge.
  // Changing the vertex order above would turn faces inward.
  mesh->indices = {0, 4, 5, 0, 5, 1,   // slope
                   3, 2, 5, 3, 5, 4,   // back
                   0, 1, 2, 0, 2, 3,   // bottom
                   0, 3, 4, 1, 5, 2};  // sides
  return mesh;
}

struct SlopeCase : NamedCase {
  float degrees;
  bool mesh;  // a wedge of triangles rather than a tilted box
  bool climbs;
};

class SlopeTest : public CharacterControllerTest, public testing::WithParamInterface<SlopeCase> {};

TEST_P(SlopeTest, WalksUpSlopesNoSteeperThanTheLimit) {
  const float degrees = GetParam().degrees;
  const float rad = degrees * engine::kDeg2Rad;
  if (GetParam().mesh) {
    Add<engine::MeshCollider>(NodeAt("Ramp", Vector3(0.0f)), [&](engine::MeshCollider& ramp) {
      // Wedge wants the ground length, so the cosine gives a slope 12 m long, the same as the
      // board's.
      ramp.mesh = Wedge(degrees, 1.0f, 12.0f * std::cos(rad));
    });
  } else {
    // A long board tilted up toward +z, the lower edge of its top at z = 1 on the floor.
    engine::BoxCollider& ramp = Box("Ramp", Vector3(0.0f), Vector3(4.0f, 0.2f, 12.0f));
    ramp.node().transform().SetRotation(engine::Euler(-degrees, 0.0f, 0.0f));
    // The half length of 6 and half thickness of 0.1 are turned by the angle and cancelled out,
    // which brings the lower edge of the top to y = 0 with no lip to step over.
    ramp.node().transform().SetPosition(
        Vector3(0.0f, 6.0f * std::sin(rad) - 0.1f * std::cos(rad), 1.0f + 6.0f * std::cos(rad)));
    // The ramp was moved after its collider was made, so the new pose is passed to physics before
    // the walk begins.
    physics().SyncTransforms();
  }

  Walk(Vector3(0.0f, 0.0f, 3.0f), 90);
  if (GetParam().climbs) {
    // 90 frames at 3 m/s cover 4.5 m, of which 3.5 m lie past the foot. At 25 degrees that is a
    // climb of about 1.6 m, well over this bound.
    EXPECT_GT(Feet(), 1.0f);
    EXPECT_TRUE(player->isGrounded());
  } else {
    // Compared with stepOffset rather than zero, since the player may still step a little way up
    // the foot of the slope.
    EXPECT_LT(Feet(), player->stepOffset);
    EXPECT_LT(Position().z, 1.5f);
  }
}

INSTANTIATE_TEST_SUITE_P(Angles, SlopeTest,
                         testing::Values(SlopeCase{{"GentleBoard"}, 25.0f, false, true},
                                         SlopeCase{{"SteepBoard"}, 60.0f, false, false},
                                         SlopeCase{{"GentleWedge"}, 25.0f, true, true},
                                         SlopeCase{{"SteepWedge"}, 60.0f, true, false}),
                         CaseName<SlopeCase>);

TEST_F(CharacterControllerTest, StaysGroundedWalkingDownAGentleRamp) {
  Add<engine::MeshCollider>(NodeAt("Ramp", Vector3(0.0f)), [](engine::MeshCollider& ramp) {
    ramp.mesh = Wedge(25.0f, -8.0f, 8.0f);  // down from 3.7 m at z = 0 to the floor at z = -8
  });
  player->node().transform().SetPosition(Vector3(0.0f, 3.7f + kStand, -0.5f));
  // The ramp is about 3.5 m high at z = -0.5, so the player starts slightly above it and needs
  // time to settle.
  Walk(Vector3(0.0f), 30);
  ASSERT_TRUE(player->isGrounded());
  for (int frame = 0; frame < 60; ++frame) {
    Walk(Vector3(0.0f, 0.0f, -4.0f), 1);
    // Checked after each frame, because hopping down the ramp would lose contact only briefly and
    // could go unnoticed at the end.
    ASSERT_TRUE(player->isGrounded()) << "left the ramp at z = " << Position().z;
  }
  EXPECT_LT(Position().z, -4.0f);
}

TEST_F(CharacterControllerTest, ACeilingStopsAJump) {
  Box("Ceiling", Vector3(0.0f, 2.5f, 0.0f), Vector3(4.0f, 0.2f, 4.0f));  // underside at 2.4
  Walk(Vector3(0.0f), 2);
  // The head starts at 1.82, so a full metre would take it to 2.82. It must stop one skin below
  // the ceiling, at 2.38.
  const CollisionFlags flags = player->Move(Vector3(0.0f, 1.0f, 0.0f));
  EXPECT_TRUE(HasFlag(flags, CollisionFlags::Above));
  EXPECT_NEAR(Position().y + player->height * 0.5f, 2.4f - player->skinWidth, 0.01f);
}

TEST_F(CharacterControllerTest, CrouchingLowersTheTopAndRaysSeeTheCapsule) {
  engine::RaycastHit hit;
  ASSERT_TRUE(physics().Raycast(Vector3(0.0f, 1.7f, -5.0f), engine::kVectorForward, hit));
  EXPECT_EQ(hit.collider.Get(), player);

  player->SetHeight(1.0f);
  // The height drops by 0.8, so the centre goes down by half of that and the feet stay put. The
  // top is now near 1.02, under the ray at 1.7 and above the one at 0.5.
  player->center = Vector3(0.0f, -0.4f, 0.0f);
  Walk(Vector3(0.0f), 2);
  EXPECT_FALSE(physics().Raycast(Vector3(0.0f, 1.7f, -5.0f), engine::kVectorForward, hit));
  EXPECT_TRUE(physics().Raycast(Vector3(0.0f, 0.5f, -5.0f), engine::kVectorForward, hit));
}

TEST_F(CharacterControllerTest, IgnoredCollidersDoNotBlockIt) {
  engine::BoxCollider& npc = Box("Npc", Vector3(0.0f, 1.0f, 2.0f), Vector3(1.0f, 2.0f, 1.0f));
  physics().IgnoreCollision(npc, *player);
  Walk(Vector3(0.0f, 0.0f, 3.0f), 60);
  // The box's near face is at z = 1.5 and would hold the player at 1.08. Getting past 2.5 means it
  // walked straight through.
  EXPECT_GT(Position().z, 2.5f);
}

}  // namespace
}  // namespace physics_test
