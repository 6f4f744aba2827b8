/*
 * Feeds small shapes of known size to the model builder and checks the meshes that come out: how
 * parts merge by finish, keep their colours and bones, are mirrored and are shaded, and how
 * finished models are cached. The tests add parts, build, then pick a mesh out of the model by its
 * finish. Because the shapes' volumes are known, one signed volume shows both that the sizes are
 * right and that the faces point outwards.
 */
#include <gtest/gtest.h>

#include "content/models/ModelBuilder.h"
#include "engine/render/MeshBuilder.h"

namespace {

using content::Finish;
using content::ModelBuilder;
using engine::Vector3;

// Enclosed volume: positive only when every face winds clockwise seen from outside.
float SignedVolume(const engine::Mesh& mesh) {
  // Adds up the signed tetrahedra between the origin and each triangle. For a closed mesh the
  // space outside cancels, so its position does not matter: a unit box centred at x = 2 gets 2.5/3
  // from its far x face, -1.5/3 from the near one and 1/3 from each of the other two pairs, which
  // makes 1.
  float volume = 0.0f;
  for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
    volume +=
        glm::dot(mesh.positions[mesh.indices[i]], glm::cross(mesh.positions[mesh.indices[i + 1]],
                                                             mesh.positions[mesh.indices[i + 2]])) /
        6.0f;
  }
  return volume;
}

// The finish's enum value is the index, and a finish no part uses has a null entry. The reference
// points into the model, so the model must outlive it; do not pass a temporary.
const engine::SharedMesh& MeshOf(const content::Model& model, Finish finish) {
  return model.meshes[static_cast<size_t>(finish)];
}

TEST(ModelBuilder, PartsOfOneFinishMergeIntoOneMeshInTheirColours) {
  const engine::Mesh box = engine::MakeBox({1, 1, 1});
  ModelBuilder builder;
  builder.Add(box, {.finish = Finish::Metal, .colour = {1, 0, 0}, .position = {2, 0, 0}});
  builder.Add(box, {.finish = Finish::Metal, .colour = {0, 1, 0}, .scale = {2, 2, 2}});
  builder.Add(box, {.finish = Finish::Wood, .colour = {0, 0, 1}, .bone = 3});
  const content::Model model = builder.Build();

  ASSERT_NE(MeshOf(model, Finish::Metal), nullptr);
  ASSERT_NE(MeshOf(model, Finish::Wood), nullptr);
  EXPECT_EQ(MeshOf(model, Finish::Matte), nullptr);
  EXPECT_EQ(MeshOf(model, Finish::Polymer), nullptr);
  const engine::Mesh& metal = *MeshOf(model, Finish::Metal);
  EXPECT_EQ(metal.TriangleCount(), 2 * box.TriangleCount());
  // Parts keep the order they were added in, so the first vertex is the red box's and the last the
  // green one's. The colours were given without alpha, which comes out as 1.
  EXPECT_EQ(metal.colours.front(), engine::Vector4(1, 0, 0, 1));
  EXPECT_EQ(metal.colours.back(), engine::Vector4(0, 1, 0, 1));
  // The unit box has volume 1, and the one scaled by 2 on each axis has 2 * 2 * 2 = 8.
  EXPECT_NEAR(SignedVolume(metal), 1.0f + 8.0f, 1e-4f);
  // The box moved to x = 2 ends half a unit further, at 2.5, while the scaled one only reaches 1.
  EXPECT_NEAR(metal.bounds.max.x, 2.5f, 1e-5f);
  // Every part has uvs for its finish's grain, and a bone when it rides one.
  EXPECT_EQ(metal.uvs.size(), metal.positions.size());
  EXPECT_FALSE(metal.Skinned());
  const engine::Mesh& wood = *MeshOf(model, Finish::Wood);
  ASSERT_TRUE(wood.Skinned());
  EXPECT_EQ(wood.bones.front(), 3);
  EXPECT_EQ(model.TriangleCount(), 3 * box.TriangleCount());
}

TEST(ModelBuilder, AMirroredPartIsItsLeftAndRightFacingOut) {
  ModelBuilder builder;
  builder.AddMirrored(engine::MakeWedge({1, 1, 2}), {.position = {3, 0, 0}});
  const content::Model model = builder.Build();
  const engine::Mesh& pair = *MeshOf(model, Finish::Matte);
  // The wedge is 1 wide about x = 3, so it ends at 3.5 and its twin at -3.5.
  EXPECT_NEAR(pair.bounds.min.x, -3.5f, 1e-5f);
  EXPECT_NEAR(pair.bounds.max.x, 3.5f, 1e-5f);
  // Each wedge is half of a 1x1x2 box, volume 1. Mirroring turns the winding round, so without
  // reversing the twin's triangles it would count as -1 and the sum would be 0.
  EXPECT_NEAR(SignedVolume(pair), 2.0f * 1.0f, 1e-4f);
}

TEST(ModelBuilder, FlatAndSmoothShadingSetTheNormalsPerPart) {
  const engine::Mesh sphere = engine::MakeSphere(1.0f, 8, 12);
  ModelBuilder flat, smooth;
  flat.Add(sphere, {.shading = content::Shading::Flat});
  smooth.Add(sphere, {.shading = content::Shading::Smooth});
  const content::Model flatModel = flat.Build(), smoothModel = smooth.Build();
  const engine::Mesh& faceted = *MeshOf(flatModel, Finish::Matte);
  const engine::Mesh& round = *MeshOf(smoothModel, Finish::Matte);
  // Faceted, each corner takes its face's normal; round, a vertex's normal points out from
  // the centre.
  for (size_t i = 0; i + 2 < faceted.indices.size(); i += 3) {
    const Vector3 a = faceted.positions[faceted.indices[i]];
    // The corners are taken in index order, so the normal must agree with the winding as well as
    // the plane. A triangle without area would give NaN here and fail.
    const Vector3 face = glm::normalize(glm::cross(faceted.positions[faceted.indices[i + 1]] - a,
                                                   faceted.positions[faceted.indices[i + 2]] - a));
    EXPECT_NEAR(glm::dot(faceted.normals[faceted.indices[i]], face), 1.0f, 1e-4f);
  }
  for (size_t i = 0; i < round.positions.size(); ++i) {
    // The sphere is centred on the origin, so a vertex's direction is its ideal normal; 0.99
    // allows about 8 degrees.
    EXPECT_GT(glm::dot(round.normals[i], glm::normalize(round.positions[i])), 0.99f);
  }
}

TEST(ModelBuilder, ACachedModelIsBuiltOnceAndShared) {
  int builds = 0;
  const auto build = [&builds] {
    ++builds;
    ModelBuilder builder;
    builder.Add(engine::MakeBox({1, 1, 1}), {});
    return builder.Build();
  };
  const auto first = content::CachedModel("test: cached box", build);
  const auto second = content::CachedModel("test: cached box", build);
  EXPECT_EQ(builds, 1);
  EXPECT_EQ(first, second);
  // The name alone selects the entry: the same build function under another name runs again.
  EXPECT_NE(content::CachedModel("test: another box", build), first);
  EXPECT_EQ(builds, 2);
}

}  // namespace
