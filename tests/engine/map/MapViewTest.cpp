#include <map>
#include <string>

#include <gtest/gtest.h>

#include "engine/map/MapView.h"
#include "engine/render/MeshRenderer.h"

namespace engine {
namespace {

MapSolid Box(Vector3 position, Vector3 size, const std::string& material) {
  MapSolid solid;
  solid.position = position;
  solid.size = size;
  solid.material = material;
  return solid;
}

// Whether each of the view's meshes casts shadows, by node name.
std::map<std::string, bool> Casting(World& world, const MapData& map) {
  std::map<std::string, bool> casting;
  const World::BuildScope scope(world);
  for (MeshRenderer* renderer : BuildMapView(world, map).GetComponentsInChildren<MeshRenderer>()) {
    casting[renderer->node().name()] = renderer->castShadows;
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

}  // namespace
}  // namespace engine
