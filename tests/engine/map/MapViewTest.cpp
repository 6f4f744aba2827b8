#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "support/PictureRenderer.h"
#include "support/WorldFixture.h"
#include <gtest/gtest.h>

#include "engine/map/MapView.h"
#include "engine/math/Rotation.h"
#include "engine/render/Camera.h"
#include "engine/render/FramePlan.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"

namespace engine {
namespace {

MapSolid Box(Vector3 position, Vector3 size, const std::string& material) {
  MapSolid solid;
  solid.position = position;
  solid.size = size;
  solid.material = material;
  return solid;
}

// Whether each of the view's parts casts shadows, by part name; every chunk of a part agrees.
std::map<std::string, bool> Casting(World& world, const MapData& map) {
  std::map<std::string, bool> casting;
  const World::BuildScope scope(world);
  for (MeshRenderer* renderer : BuildMapView(world, map).GetComponentsInChildren<MeshRenderer>()) {
    const std::string part = renderer->node().parent()->name();
    EXPECT_TRUE(!casting.contains(part) || casting[part] == renderer->castShadows) << part;
    casting[part] = renderer->castShadows;
  }
  return casting;
}

TEST(MapViewTest, TheFloorCastsNoShadowUnlessSomethingLiesBelowIt) {
  World world;
  MapData map;
  map.materials = {{.name = "concrete"}, {.name = "brick"}};
  map.solids = {Box({0, -0.5f, 0}, {60, 0.5f, 60}, "concrete"),
                Box({10, -0.5f, 10}, {10, 0.5f, 10}, "brick"),  // a floor tile of another kind
                Box({0, 0, 29.5f}, {60, 4, 1}, "concrete"), Box({5, 0, 5}, {1, 1, 1}, "brick")};
  const std::map<std::string, bool> expected = {
      {"concrete", true}, {"concrete floor", false}, {"brick", true}, {"brick floor", false}};
  EXPECT_EQ(Casting(world, map), expected);

  // A pit below the floor: the floor's shadow can fall into it.
  map.solids.push_back(Box({-10, -3, -10}, {2, 2.6f, 2}, "brick"));
  const std::map<std::string, bool> pit = {{"concrete", true}, {"brick", true}};
  EXPECT_EQ(Casting(world, map), pit);
}

// Generated textures take long to make: a level loaded headless never makes them, one loaded
// for a renderer that draws makes them while it loads, not on its first frame.
TEST(MapViewTest, TexturesAreMadeWhileLoadingOnlyForARendererThatDraws) {
  for (const bool drawing : {false, true}) {
    World world;
    if (drawing) {
      world.services().Provide<Renderer>(std::make_unique<testing_support::PictureRenderer>(world));
    }
    MapData map;
    map.materials = {{.name = "concrete", .texture = TextureKind::Concrete}};
    map.water = {{.position = {0, -2, 0}, .size = {4, 1, 4}}};
    map.solids = {Box({0, -0.5f, 0}, {20, 0.5f, 20}, "concrete")};
    const World::BuildScope scope(world);
    const auto renderers = BuildMapView(world, map).GetComponentsInChildren<MeshRenderer>();
    ASSERT_GE(renderers.size(), 2u);
    for (const MeshRenderer* renderer : renderers) {
      const Material& material = *renderer->material;
      EXPECT_EQ(material.textureOnFirstDraw.Pending(), !drawing) << renderer->node().name();
      EXPECT_NE(material.DrawnTexture(), nullptr) << "drawn at last";
      EXPECT_FALSE(material.textureOnFirstDraw.Pending());
    }
  }
}

// A 120 m field seen from its middle looking north (+Z), lit from the west at 45 degrees, with
// crates and a tower spread over it, drawn with and without its baked surfaces.
class MapViewCullingTest : public testing_support::WorldTest,
                           public testing::WithParamInterface<bool> {
 protected:
  void SetUp() override {
    map_.materials = {{.name = "ground"}, {.name = "brick"}};
    map_.solids = {Box({0, -0.5f, 0}, {120, 0.5f, 120}, "ground"), Box(kInView, {1, 1, 1}, "brick"),
                   Box(kBehind, {1, 1, 1}, "brick"), Box(kFarOff, {1, 1, 1}, "brick"),
                   // Out of view to the west; its 30 m shadow falls into the view.
                   Box(kTower, {1, 30, 1}, "brick")};
    if (GetParam()) {
      surfaces_ = BakeMapSurfaces(map_, {.maxCell = 8.0f, .nearCell = 8.0f, .rays = 4});
    }
    testing_support::Built(world, [&] {
      view_ = &BuildMapView(world, map_, GetParam() ? &surfaces_ : nullptr);
      Node& sun = world.CreateNode("Sun");
      sun.transform().SetRotation(Euler(45, 90, 0));
      sun.AddComponent<Light>().shadows = ShadowQuality::Low;
      Node& eye = world.CreateNode("Camera");
      eye.SetTag("MainCamera");
      eye.transform().SetPositionAndRotation({0, 2, 0}, Euler(10, 0, 0));
      eye.AddComponent<Camera>().farClip = 100.0f;
    });
    settings_.shadowDistance = 40.0f;
    PlanFrame(world, settings_, 1280, 720, plan_);
  }

  // The brick renderer whose bounds hold the point: drawn, or drawn into the shadow map only.
  const MeshRenderer* BrickAt(Vector3 point, bool shadowsOnly) const {
    const MeshRenderer* found = nullptr;
    for (MeshRenderer* renderer : view_->GetComponentsInChildren<MeshRenderer>()) {
      if (renderer->node().parent()->name() == "brick" && renderer->shadowsOnly == shadowsOnly &&
          renderer->WorldBounds().Contains(point)) {
        EXPECT_EQ(found, nullptr) << "two chunks hold one crate";
        found = renderer;
      }
    }
    EXPECT_NE(found, nullptr);
    return found;
  }
  // The renderer of the crate at `point` that casts its shadow (the plain solids when baked).
  const MeshRenderer* CasterAt(Vector3 point) const { return BrickAt(point, GetParam()); }

  static bool Holds(const std::vector<FramePlan::Batch>& batches, const MeshRenderer* renderer) {
    for (const FramePlan::Batch& batch : batches) {
      if (renderer != nullptr && batch.mesh == renderer->mesh) {
        return true;
      }
    }
    return false;
  }

  // Off the round numbers where chunks meet, so that each crate lies in one.
  static constexpr Vector3 kInView{3, 0, 19};
  static constexpr Vector3 kBehind{3, 0, -37};
  static constexpr Vector3 kFarOff{51, 0, -51};
  static constexpr Vector3 kTower{-37, 0, 15};
  MapData map_;
  MapSurfaces surfaces_;
  Node* view_ = nullptr;
  RenderSettings settings_;
  FramePlan plan_;
};

TEST_P(MapViewCullingTest, DrawsTheChunksInViewAndCastsFromThoseInTheSunsReachOfIt) {
  const Vector3 lift(0, 0.5f, 0);  // inside each crate, above the floor
  // The crates lie in chunks of their own, not in one mesh over the map.
  std::set<const Mesh*> meshes;
  for (const Vector3 crate : {kInView, kBehind, kFarOff, kTower}) {
    meshes.insert(BrickAt(crate + lift, false)->mesh.get());
  }
  EXPECT_EQ(meshes.size(), 4u);

  EXPECT_TRUE(Holds(plan_.opaque, BrickAt(kInView + lift, false)));
  for (const Vector3 unseen : {kBehind, kFarOff, kTower}) {
    EXPECT_FALSE(Holds(plan_.opaque, BrickAt(unseen + lift, false)))
        << unseen.x << ", " << unseen.z;
  }
  ASSERT_TRUE(plan_.shadow.enabled);
  EXPECT_TRUE(Holds(plan_.shadow.casters, CasterAt(kInView + lift)));
  EXPECT_TRUE(Holds(plan_.shadow.casters, CasterAt(kTower + lift))) << "its shadow is in view";
  EXPECT_FALSE(Holds(plan_.shadow.casters, CasterAt(kBehind + lift)));
  EXPECT_FALSE(Holds(plan_.shadow.casters, CasterAt(kFarOff + lift)));
  // The baked floor (cut into small faces; the plain one is one box) is cut into chunks too,
  // and of those the ones behind the eye are left out.
  size_t floorChunks = 0, floorDrawn = 0;
  for (MeshRenderer* renderer : view_->GetComponentsInChildren<MeshRenderer>()) {
    if (renderer->node().parent()->name() == "ground floor") {
      ++floorChunks;
      floorDrawn += Holds(plan_.opaque, renderer) ? 1 : 0;
    }
  }
  EXPECT_GT(floorDrawn, 0u);
  if (GetParam()) {
    EXPECT_LT(floorDrawn, floorChunks);
  }
  // Each renderer is drawn where it is meant to be: a stand-in that casts for a baked surface
  // never in view, and a baked surface never into the shadow map.
  for (MeshRenderer* renderer : view_->GetComponentsInChildren<MeshRenderer>()) {
    if (Holds(plan_.opaque, renderer)) {
      EXPECT_FALSE(renderer->shadowsOnly);
    }
    if (Holds(plan_.shadow.casters, renderer)) {
      EXPECT_TRUE(renderer->castShadows);
    }
    if (renderer->node().parent()->name() == "brick") {
      EXPECT_EQ(renderer->castShadows, !GetParam() || renderer->shadowsOnly);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(PlainAndBaked, MapViewCullingTest, testing::Bool(),
                         [](const auto& param) { return param.param ? "Baked" : "Plain"; });

}  // namespace
}  // namespace engine
