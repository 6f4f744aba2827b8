/*
 * Checks that a node's world matrix stays right when the node or one above it is moved, turned,
 * scaled or given a new parent. The expected matrix is built afresh from local values up the chain
 * of parents, so it does not depend on any world matrix the engine keeps. Each parameterised case
 * sets up the same small tree, reads the leaf's matrix, makes one named change and compares again.
 * A separate test covers reparenting that keeps the world placement.
 */
#include <functional>
#include <ostream>
#include <string>

#include "support/WorldFixture.h"
#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include "engine/math/Rotation.h"

namespace {

using engine::Matrix4;
using engine::Node;
using engine::Vector3;

// The matrix of one node's local values, composed by hand: translate, turn, scale.
Matrix4 Local(const Node& node) {
  const engine::Transform& transform = node.transform();
  // Each factor is multiplied on the right, so a point is scaled first, then turned, then moved.
  Matrix4 matrix = glm::translate(Matrix4(1.0f), transform.localPosition());
  matrix *= glm::mat4_cast(transform.localRotation());
  return glm::scale(matrix, transform.localScale());
}

// Recurses up to the root, so the leaf gives Local(grandparent) * Local(parent) * Local(leaf). A
// node without a parent is its own local matrix.
Matrix4 ByHand(const Node& node) {
  return node.parent() == nullptr ? Local(node) : ByHand(*node.parent()) * Local(node);
}

// GLM indexes by column first, and a failure prints column and row in that order. The tolerance
// allows for rounding, since both sides multiply floats in their own way.
void ExpectSameMatrix(const Matrix4& actual, const Matrix4& expected) {
  for (int column = 0; column < 4; ++column) {
    for (int row = 0; row < 4; ++row) {
      EXPECT_NEAR(actual[column][row], expected[column][row], 1e-5f) << column << "," << row;
    }
  }
}

// grandparent > parent > leaf, and a stranger elsewhere; each change is made after the leaf's
// world matrix was read once, so a kept matrix that missed the change shows.
struct Chain {
  Node& grandparent;
  Node& parent;
  Node& leaf;
  Node& stranger;
};

// One row of the parameterised test. The name becomes part of the test's name, so it must be
// unique and hold only letters, digits and underscores.
struct Change {
  std::string name;
  std::function<void(Chain&)> make;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Change. It makes failures show the name instead of raw bytes.
void PrintTo(const Change& change, std::ostream* out) {
  *out << change.name;
}

class TransformChangeTest : public testing_support::WorldTest,
                            public testing::WithParamInterface<Change> {};

TEST_P(TransformChangeTest, TheWorldMatrixFollowsEveryChangeAboveAndAtTheNode) {
  Node& grandparent = world.CreateNode("Grandparent");
  Node& parent = world.CreateNode("Parent", &grandparent);
  Node& leaf = world.CreateNode("Leaf", &parent);
  Node& stranger = world.CreateNode("Stranger");
  // The placements are uneven so that each change in the list really alters the leaf's matrix.
  // Turning the parent, for example, swings the leaf because the leaf stands 1 unit out along Z.
  grandparent.transform().SetLocalPosition({1.0f, 2.0f, 3.0f});
  parent.transform().SetLocalRotation(engine::Euler(0.0f, 30.0f, 0.0f));
  leaf.transform().SetLocalPosition({0.0f, 0.5f, 1.0f});
  stranger.transform().SetLocalPosition({-4.0f, 0.0f, 7.0f});
  stranger.transform().SetLocalRotation(engine::Euler(10.0f, 0.0f, 0.0f));
  Chain chain{grandparent, parent, leaf, stranger};
  // Held by value, so it still has the old matrix after the change.
  const Matrix4 before = leaf.transform().LocalToWorldMatrix();
  ExpectSameMatrix(before, ByHand(leaf));

  GetParam().make(chain);
  const Matrix4 after = leaf.transform().LocalToWorldMatrix();
  ExpectSameMatrix(after, ByHand(leaf));
  // Without this, a change that did nothing would pass the comparison above.
  EXPECT_NE(after, before) << "the change moves the leaf";
  // Points and positions come from the same matrix.
  const Vector3 expected(ByHand(leaf) * engine::Vector4(0.0f, 0.0f, 0.0f, 1.0f));
  EXPECT_NEAR(glm::distance(leaf.transform().position(), expected), 0.0f, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, TransformChangeTest,
    testing::Values(Change{"GrandparentMoved",
                           [](Chain& c) {
                             c.grandparent.transform().SetPosition({5.0f, 0.0f, 0.0f});
                           }},
                    Change{"GrandparentTurned",
                           [](Chain& c) {
                             c.grandparent.transform().Rotate({0.0f, 90.0f, 0.0f});
                           }},
                    Change{"ParentScaled",
                           [](Chain& c) { c.parent.transform().SetLocalScale(Vector3(2.0f)); }},
                    Change{"ParentTurnedByEulerAngles",
                           [](Chain& c) {
                             c.parent.transform().SetLocalEulerAngles({0.0f, 0.0f, 45.0f});
                           }},
                    Change{"LeafPlacedInWorldSpace",
                           [](Chain& c) {
                             // The target is given in world space, so the leaf's local values must
                             // be worked out through its parents. ByHand then rebuilds the matrix
                             // from those values.
                             c.leaf.transform().SetPositionAndRotation(
                                 {0.0f, 0.0f, -2.0f}, engine::Euler(0.0f, 60.0f, 0.0f));
                           }},
                    Change{"LeafMovedToAStrangerKeepingItsLocalPlacement",
                           [](Chain& c) { c.leaf.SetParent(&c.stranger, false); }},
                    Change{"ParentMovedToTheTopKeepingItsLocalPlacement",
                           [](Chain& c) { c.parent.SetParent(nullptr, false); }},
                    Change{"ParentMovedUnderAStrangerThatThenMoves",
                           [](Chain& c) {
                             // With false the local values stay as they are, so the world
                             // placement jumps to follow the new parent.
                             c.parent.SetParent(&c.stranger, false);
                             // Reads the matrix again after the reparenting, so that the
                             // stranger's move below has to reach a leaf whose matrix is already
                             // up to date, through the new chain.
                             c.leaf.transform().LocalToWorldMatrix();
                             c.stranger.transform().SetLocalPosition({0.0f, 9.0f, 0.0f});
                           }}),
    [](const testing::TestParamInfo<Change>& row) { return row.param.name; });

TEST(TransformTest, AReparentedNodeKeepsItsWorldPlacementByDefault) {
  engine::World world;
  Node& from = world.CreateNode("From");
  Node& to = world.CreateNode("To");
  from.transform().SetLocalPosition({3.0f, 0.0f, 0.0f});
  to.transform().SetLocalPosition({0.0f, 0.0f, 4.0f});
  to.transform().SetLocalRotation(engine::Euler(0.0f, 90.0f, 0.0f));
  Node& child = world.CreateNode("Child", &from);
  child.transform().SetLocalPosition({0.0f, 1.0f, 0.0f});
  // From at x 3 and a local offset of 1 on Y put the child at (3, 1, 0) in the world.
  const Matrix4 placed = child.transform().LocalToWorldMatrix();

  child.SetParent(&to);
  ExpectSameMatrix(child.transform().LocalToWorldMatrix(), placed);
  // The new parent moving carries it along.
  to.transform().SetLocalPosition({0.0f, 0.0f, 10.0f});
  ExpectSameMatrix(child.transform().LocalToWorldMatrix(), ByHand(child));
  // The child stood at world z 0 while To stood at z 4. Moving To by 6 to z 10 takes the child to
  // z 6.
  EXPECT_NEAR(child.transform().position().z, 6.0f, 1e-5f);
}

}  // namespace
