#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "PhysicsFixture.h"
#include <gtest/gtest.h>

#include "engine/math/Rotation.h"
#include "engine/math/TriangleMesh.h"
#include "engine/physics/MeshCollider.h"

namespace physics_test {
namespace {

using engine::LayerBit;
using engine::LayerMask;
using engine::QueryTriggers;
using engine::RaycastHit;

constexpr float kTolerance = 1e-3f;  // metres

void ExpectNear(Vector3 actual, Vector3 expected) {
  EXPECT_NEAR(actual.x, expected.x, kTolerance);
  EXPECT_NEAR(actual.y, expected.y, kTolerance);
  EXPECT_NEAR(actual.z, expected.z, kTolerance);
}

// A closed unit cube of triangles centred on the origin, scaled to size.
std::shared_ptr<engine::TriangleMesh> CubeMesh(Vector3 size) {
  auto mesh = std::make_shared<engine::TriangleMesh>();
  const Vector3 half = size * 0.5f;
  for (int corner = 0; corner < 8; ++corner) {
    mesh->vertices.emplace_back((corner & 1) ? half.x : -half.x, (corner & 2) ? half.y : -half.y,
                                (corner & 4) ? half.z : -half.z);
  }
  mesh->indices = {0, 2, 1, 1, 2, 3, 4, 5, 6, 5, 7, 6, 0, 1, 4, 1, 5, 4,
                   2, 6, 3, 3, 6, 7, 0, 4, 2, 2, 4, 6, 1, 3, 5, 3, 7, 5};
  return mesh;
}

using QueryTest = PhysicsTest;

TEST_F(QueryTest, RayHitsTheNearestBoxWithItsPointNormalAndDistance) {
  Box("Far", Vector3(0.0f, 0.0f, 10.0f), Vector3(1.0f));
  engine::BoxCollider& near = Box("Near", Vector3(0.0f, 0.0f, 5.0f), Vector3(1.0f));

  RaycastHit hit;
  ASSERT_TRUE(physics().Raycast(Vector3(0.2f, 0.1f, 0.0f), Vector3(0.0f, 0.0f, 2.0f), hit, 100.0f));
  EXPECT_EQ(hit.collider.Get(), &near);
  EXPECT_EQ(hit.node.Get(), &near.node());
  ExpectNear(hit.point, Vector3(0.2f, 0.1f, 4.5f));
  ExpectNear(hit.normal, Vector3(0.0f, 0.0f, -1.0f));
  EXPECT_NEAR(hit.distance, 4.5f, kTolerance);

  // Short of the box, and with no usable direction, nothing is hit.
  EXPECT_FALSE(physics().Raycast(Vector3(0.0f), Vector3(0.0f, 0.0f, 1.0f), hit, 4.4f));
  EXPECT_FALSE(physics().Raycast(Vector3(0.0f), Vector3(0.0f), hit, 100.0f));
}

TEST_F(QueryTest, RayMeetsATurnedScaledBoxWhereItsNodeSaysItIs) {
  // A 4 x 1 x 1 m bar once scaled, turned 30 degrees about Y: not symmetric under the turn.
  engine::BoxCollider& bar = Box("Bar", Vector3(0.0f), Vector3(2.0f, 0.5f, 0.5f));
  bar.node().transform().SetRotation(engine::Euler(0.0f, 30.0f, 0.0f));
  bar.node().transform().SetLocalScale(Vector3(2.0f));
  physics().SyncTransforms();

  const Vector3 nearEnd = bar.node().transform().TransformPoint(Vector3(0.9f, 0.0f, 0.0f));
  const Vector3 mirrored(nearEnd.x, 0.0f, -nearEnd.z);
  RaycastHit hit;
  ASSERT_TRUE(physics().Raycast(nearEnd + Vector3(0.0f, 5.0f, 0.0f), -engine::kVectorUp, hit));
  ExpectNear(hit.point, Vector3(nearEnd.x, 0.5f, nearEnd.z));
  ExpectNear(hit.normal, engine::kVectorUp);
  EXPECT_FALSE(physics().Raycast(mirrored + Vector3(0.0f, 5.0f, 0.0f), -engine::kVectorUp, hit));
}

TEST_F(QueryTest, ARayPassingCloseToATurnedCrateMissesIt) {
  // This 100 m ray clears the corner of a crate 30 m out by 4.8 cm. Bullet's
  // iterative ray cast, whose tolerance grows with the ray's length and the
  // distance from the origin, reports a hit 0.8 m along it; the exact test does not.
  const Vector3 place(24.536f, 1.945f, 15.784f);
  engine::BoxCollider& crate = Box("Crate", place, Vector3(1.037f, 3.891f, 0.797f));
  crate.node().transform().SetRotation(engine::Euler(0.0f, 140.84f, 0.0f));
  physics().SyncTransforms();
  const Vector3 direction(-0.87816f, -0.12915f, -0.46061f);
  RaycastHit hit;
  EXPECT_FALSE(physics().Raycast(place + Vector3(0.36f, -0.345f, -0.423f), direction, hit, 100.0f));

  // Nudged 10 cm toward the crate, it hits a face.
  ASSERT_TRUE(physics().Raycast(place + Vector3(0.36f, -0.345f, -0.323f), direction, hit, 100.0f));
  const Vector3 local = crate.node().transform().InverseTransformPoint(hit.point);
  const Vector3 gap = glm::abs(glm::abs(local) - crate.size * 0.5f);
  EXPECT_LT(std::min({gap.x, gap.y, gap.z}), kTolerance);
}

TEST_F(QueryTest, RaycastAllListsEveryColliderOnceNearestFirstIncludingTheCastersOwn) {
  // Posts along the ray, made in a scrambled order so the world's own order is not the answer.
  for (int metres : {9, 3, 15, 12, 4, 18, 7}) {
    Box("Post" + std::to_string(metres), Vector3(0.0f, 1.6f, static_cast<float>(metres)),
        Vector3(0.2f));
  }
  // A closed mesh reports its near and far faces; only the near one counts.
  Add<engine::MeshCollider>(
      NodeAt("Wall", Vector3(0.0f, 1.6f, 10.0f)),
      [](engine::MeshCollider& wall) { wall.mesh = CubeMesh(Vector3(1.0f)); });
  engine::Node& caster = NodeAt("Npc", Vector3(0.0f));
  Box("Hand", Vector3(0.0f, 1.6f, 0.6f), Vector3(0.2f), 0, &caster);

  const std::vector<RaycastHit> hits =
      physics().RaycastAll(Vector3(0.0f, 1.6f, 0.0f), engine::kVectorForward, 16.0f);
  std::vector<std::string> names;
  for (const RaycastHit& hit : hits) {
    names.push_back(hit.node->name());
  }
  EXPECT_EQ(names, (std::vector<std::string>{"Hand", "Post3", "Post4", "Post7", "Post9", "Wall",
                                             "Post12", "Post15"}));
  ASSERT_EQ(hits.size(), 8u);
  EXPECT_NEAR(hits[0].distance, 0.5f, kTolerance);
  EXPECT_NEAR(hits[5].distance, 9.5f, kTolerance);
}

TEST_F(QueryTest, SphereCastStopsTheBallAtTheFirstFaceItMeets) {
  engine::BoxCollider& wall = Box("Wall", Vector3(0.0f, 0.0f, 5.0f), Vector3(4.0f, 4.0f, 1.0f));
  Box("Around", Vector3(0.0f), Vector3(0.5f));  // the ball starts inside this one

  RaycastHit hit;
  ASSERT_TRUE(physics().SphereCast(Vector3(0.0f), 0.5f, engine::kVectorForward, hit, 20.0f));
  EXPECT_EQ(hit.collider.Get(), &wall);
  EXPECT_NEAR(hit.distance, 4.0f, kTolerance);
  ExpectNear(hit.point, Vector3(0.0f, 0.0f, 4.5f));
  ExpectNear(hit.normal, Vector3(0.0f, 0.0f, -1.0f));
  EXPECT_FALSE(physics().SphereCast(Vector3(0.0f), 0.5f, engine::kVectorForward, hit, 3.9f));
}

TEST_F(QueryTest, SphereCastTouchesWhatARayWouldMiss) {
  engine::BoxCollider& pole = Box("Pole", Vector3(0.4f, 0.0f, 5.0f), Vector3(0.2f, 4.0f, 0.2f));
  RaycastHit hit;
  EXPECT_FALSE(physics().Raycast(Vector3(0.0f), engine::kVectorForward, hit, 20.0f));
  ASSERT_TRUE(physics().SphereCast(Vector3(0.0f), 0.5f, engine::kVectorForward, hit, 20.0f));
  EXPECT_EQ(hit.collider.Get(), &pole);
  // The ball meets the pole's edge at x = 0.3 with its centre sqrt(0.5^2 - 0.3^2) = 0.4 short
  // of the face at z = 4.9. Bullet rounds box edges by its 4 cm collision margin, so the
  // contact sits a few millimetres off the sharp edge.
  EXPECT_NEAR(hit.distance, 4.5f, 0.01f);
  EXPECT_NEAR(hit.point.x, 0.3f, 0.01f);
  EXPECT_NEAR(hit.point.z, 4.9f, 0.01f);
}

TEST_F(QueryTest, LinecastStopsAtTheSegmentsEnd) {
  Box("Wall", Vector3(0.0f, 0.0f, 5.0f), Vector3(4.0f, 4.0f, 1.0f));
  RaycastHit hit;
  EXPECT_FALSE(physics().Linecast(Vector3(0.0f), Vector3(0.0f, 0.0f, 4.4f), hit));
  ASSERT_TRUE(physics().Linecast(Vector3(0.0f), Vector3(0.0f, 0.0f, 4.6f), hit));
  EXPECT_NEAR(hit.distance, 4.5f, kTolerance);
}

struct MaskCase : NamedCase {
  LayerMask mask;
  QueryTriggers triggers;
  std::string firstHit;  // empty: nothing
};

class LayerMaskTest : public PhysicsTest, public testing::WithParamInterface<MaskCase> {};

TEST_P(LayerMaskTest, RaysReportOnlyTheLayersAsked) {
  engine::BoxCollider& sensor = Box("Sensor", Vector3(0.0f, 0.0f, 1.0f), Vector3(1.0f, 1.0f, 0.2f));
  sensor.isTrigger = true;
  Box("Ground", Vector3(0.0f, 0.0f, 3.0f), Vector3(1.0f), 0);
  Box("Npc", Vector3(0.0f, 0.0f, 6.0f), Vector3(1.0f), 13);
  Box("Glass", Vector3(0.0f, 0.0f, 9.0f), Vector3(1.0f), 31);
  physics().SyncTransforms();

  RaycastHit hit;
  const bool found = physics().Raycast(Vector3(0.0f), engine::kVectorForward, hit, 50.0f,
                                       GetParam().mask, GetParam().triggers);
  EXPECT_EQ(found ? hit.node->name() : "", GetParam().firstHit);
  const auto all = physics().RaycastAll(Vector3(0.0f), engine::kVectorForward, 50.0f,
                                        GetParam().mask, GetParam().triggers);
  EXPECT_EQ(all.empty() ? "" : all.front().node->name(), GetParam().firstHit);
}

INSTANTIATE_TEST_SUITE_P(
    Masks, LayerMaskTest,
    testing::Values(
        MaskCase{{"Everything"}, engine::kAllLayers, QueryTriggers::Ignore, "Ground"},
        MaskCase{{"TriggersWhenAsked"}, engine::kAllLayers, QueryTriggers::Collide, "Sensor"},
        MaskCase{{"SightMask"}, 1059841u, QueryTriggers::Ignore, "Ground"},
        MaskCase{{"AllButDefault"}, ~LayerBit(0), QueryTriggers::Ignore, "Npc"},
        MaskCase{{"CharactersOnly"}, LayerBit(13), QueryTriggers::Collide, "Npc"},
        MaskCase{{"HighestLayer"}, LayerBit(31), QueryTriggers::Ignore, "Glass"},
        MaskCase{{"EmptyLayer"}, LayerBit(5), QueryTriggers::Collide, ""},
        MaskCase{{"Nothing"}, engine::kNoLayers, QueryTriggers::Collide, ""}),
    CaseName<MaskCase>);

TEST_F(QueryTest, OverlapSphereGoesByShapesNotBounds) {
  engine::BoxCollider& touching = Box("Touching", Vector3(0.6f, 0.6f, 0.0f), Vector3(0.2f));
  Box("InTheCorner", Vector3(0.85f, -0.85f, 0.0f), Vector3(0.2f));  // bounds overlap, shapes do not
  Box("Elsewhere", Vector3(0.0f, 0.0f, 5.0f), Vector3(1.0f));
  Box("OtherLayer", Vector3(-0.5f, 0.0f, 0.0f), Vector3(0.2f), 13);

  const auto found = physics().OverlapSphere(Vector3(0.0f), 1.0f, ~LayerBit(13));
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0], &touching);
  EXPECT_EQ(physics().OverlapSphere(Vector3(0.0f), 1.0f).size(), 2u);
}

TEST_F(QueryTest, QueriesFollowNodesMovedByGameCodeAfterTheNextStep) {
  engine::BoxCollider& door = Box("Door", Vector3(0.0f, 0.0f, 5.0f), Vector3(2.0f, 2.0f, 0.2f));
  RaycastHit hit;
  ASSERT_TRUE(physics().Raycast(Vector3(0.0f), engine::kVectorForward, hit));

  door.node().transform().SetPosition(Vector3(10.0f, 0.0f, 5.0f));
  StepFrames(1);
  EXPECT_FALSE(physics().Raycast(Vector3(0.0f), engine::kVectorForward, hit));

  // Disabling takes it out of the world at once.
  door.node().transform().SetPosition(Vector3(0.0f, 0.0f, 5.0f));
  physics().SyncTransforms();
  ASSERT_TRUE(physics().Raycast(Vector3(0.0f), engine::kVectorForward, hit));
  door.SetEnabled(false);
  EXPECT_FALSE(physics().Raycast(Vector3(0.0f), engine::kVectorForward, hit));
}

// A collider on a bone deep in a rig: game code moves the rig's root and turns a joint above
// the bone, never the bone's own node, and the next step puts the collider where the rig says.
TEST_F(QueryTest, RaysFindAColliderWhereItsMovedAncestorsPutIt) {
  engine::Node& rig = NodeAt("Rig", Vector3(0.0f, 0.0f, 5.0f));
  engine::Node& joint = NodeAt("Joint", Vector3(0.0f, 1.0f, 5.0f), 0, &rig);
  engine::BoxCollider& bone =
      Box("Bone", Vector3(0.0f, 1.0f, 5.5f), Vector3(0.2f, 0.2f, 0.2f), 0, &joint);
  StepFrames(1);
  RaycastHit hit;
  ASSERT_TRUE(physics().Raycast(Vector3(0.0f, 1.0f, 0.0f), engine::kVectorForward, hit, 20.0f));
  EXPECT_EQ(hit.collider.Get(), &bone);

  // The bone sits 0.5 m in front of the joint; a quarter turn of the joint swings it to the
  // joint's right, and the rig steps 3 m to the left.
  rig.transform().SetPosition(Vector3(-3.0f, 0.0f, 5.0f));
  joint.transform().SetLocalRotation(engine::Euler(0.0f, 90.0f, 0.0f));
  StepFrames(1);
  EXPECT_FALSE(physics().Raycast(Vector3(0.0f, 1.0f, 0.0f), engine::kVectorForward, hit, 20.0f));
  ASSERT_TRUE(physics().Raycast(Vector3(-2.5f, 1.0f, 0.0f), engine::kVectorForward, hit, 20.0f));
  EXPECT_EQ(hit.collider.Get(), &bone);
  ExpectNear(hit.point, Vector3(-2.5f, 1.0f, 4.9f));
}

// A node grown a little each frame, by less than a shape is rebuilt for, still ends up with
// its collider at its full size.
TEST_F(QueryTest, AColliderGrownInTinyStepsTakesItsFullSize) {
  engine::BoxCollider& box = Box("Box", Vector3(0.0f, 0.0f, 5.0f), Vector3(1.0f));
  StepFrames(1);
  for (int frame = 0; frame < 400; ++frame) {
    box.node().transform().SetLocalScale(box.node().transform().localScale() * 1.00005f);
    StepFrames(1);
  }
  const float half = 0.5f * box.node().transform().localScale().x;
  ASSERT_GT(half, 0.51f);
  RaycastHit hit;
  ASSERT_TRUE(physics().Raycast(Vector3(0.505f, 0.0f, 0.0f), engine::kVectorForward, hit, 20.0f));
  EXPECT_NEAR(hit.point.z, 5.0f - half, 1e-3f);
}

}  // namespace
}  // namespace physics_test
