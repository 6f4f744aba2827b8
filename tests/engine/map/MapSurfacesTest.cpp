#include "support/TempFolder.h"
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/map/MapSurfaces.h"

namespace engine {
namespace {

// A 20 m floor with a 10 m wall across its middle and a crate turned on it.
MapData Yard() {
  MapData map;
  map.materials = {{.name = "concrete", .texture = TextureKind::Concrete},
                   {.name = "wood", .texture = TextureKind::Wood}};
  map.solids = {{.position = {0, -0.5f, 0}, .size = {20, 0.5f, 20}, .material = "concrete"},
                {.position = {0, 0, 0}, .size = {10, 3, 0.5f}, .material = "concrete"},
                {.position = {5, 0, 6}, .size = {1.2f, 1.2f, 1.2f}, .yaw = 30, .material = "wood"}};
  return map;
}

const MapSurfaceGroup& Group(const MapSurfaces& surfaces, const std::string& material, bool floor) {
  for (const MapSurfaceGroup& group : surfaces.groups) {
    if (group.material == material && group.floor == floor) {
      return group;
    }
  }
  ADD_FAILURE() << "no group " << material << (floor ? " floor" : "");
  static const MapSurfaceGroup kNone;
  return kNone;
}

float Brightness(Vector4 colour) {
  return (colour.x + colour.y + colour.z) / 3.0f;
}

// The floor's colour where a point lies on its top, as drawn: between the corners of the
// upward-facing triangle under it.
float FloorBrightnessAt(const Mesh& floor, float x, float z) {
  for (size_t t = 0; t + 2 < floor.indices.size(); t += 3) {
    const uint32_t ia = floor.indices[t], ib = floor.indices[t + 1], ic = floor.indices[t + 2];
    const Vector3 a = floor.positions[ia], b = floor.positions[ib], c = floor.positions[ic];
    if (glm::cross(b - a, c - a).y <= 0.0f) {
      continue;
    }
    const float area = (b.x - a.x) * (c.z - a.z) - (c.x - a.x) * (b.z - a.z);
    const float wb = ((x - a.x) * (c.z - a.z) - (c.x - a.x) * (z - a.z)) / area;
    const float wc = ((b.x - a.x) * (z - a.z) - (x - a.x) * (b.z - a.z)) / area;
    if (wb >= 0.0f && wc >= 0.0f && wb + wc <= 1.0f) {
      const Vector4 colour =
          floor.colours[ia] * (1.0f - wb - wc) + floor.colours[ib] * wb + floor.colours[ic] * wc;
      return Brightness(colour);
    }
  }
  ADD_FAILURE() << "no floor at " << x << ", " << z;
  return 0.0f;
}

TEST(MapSurfacesTest, TheFloorDarkensBesideTheWallAndIsCutWithoutGapsOrOverlaps) {
  MapData yard = Yard();
  yard.materials[0].texture = TextureKind::Plain;  // no large-scale tint, only the shade
  const MapSurfaces surfaces = BakeMapSurfaces(yard);
  const Mesh& floor = Group(surfaces, "concrete", true).mesh;

  // The floor's top, cut into pieces, covers the floor once over: nothing is missing but
  // pieces wholly under the wall or the crate, and no piece overlaps another, big ones beside
  // small ones.
  double upArea = 0.0;
  for (size_t t = 0; t + 2 < floor.indices.size(); t += 3) {
    const Vector3 a = floor.positions[floor.indices[t]], b = floor.positions[floor.indices[t + 1]],
                  c = floor.positions[floor.indices[t + 2]];
    const Vector3 normal = glm::cross(b - a, c - a);
    if (normal.y > 0.0f) {
      upArea += 0.5 * glm::length(normal);
    }
  }
  const double wallFootprint = 10.0 * 0.5, crateFootprint = 1.2 * 1.2;
  EXPECT_LE(upArea, 20.0 * 20.0 + 0.01);
  EXPECT_GE(upArea, 20.0 * 20.0 - wallFootprint - crateFootprint - 0.01);

  // Half a metre from the wall the floor is drawn darker than out in the open.
  const float open = FloorBrightnessAt(floor, -8.0f, -8.0f);
  for (const float side : {-1.0f, 1.0f}) {
    EXPECT_LT(FloorBrightnessAt(floor, 1.0f, side * 0.75f), open - 0.2f) << side;
  }
}

TEST(MapSurfacesTest, LoadsBackWhatWasSavedAndRefusesABakeOfAnotherVersionOfTheMap) {
  testing_support::TempFolder folder;
  MapData map = Yard();
  const MapSurfaces baked = BakeMapSurfaces(map);
  const auto path = folder.path() / "yard.surfaces";
  ASSERT_TRUE(SaveMapSurfaces(baked, path));

  const Result<MapSurfaces> loaded = LoadMapSurfaces(path, map);
  ASSERT_TRUE(loaded) << loaded.Error();
  ASSERT_EQ(loaded.Value().groups.size(), baked.groups.size());
  for (size_t g = 0; g < baked.groups.size(); ++g) {
    EXPECT_EQ(loaded.Value().groups[g].mesh.positions, baked.groups[g].mesh.positions);
    EXPECT_EQ(loaded.Value().groups[g].mesh.indices, baked.groups[g].mesh.indices);
  }

  // The crate moved since the bake: the view draws the plain solids instead.
  map.solids[2].position.x += 1.0f;
  LogCapture log;
  EXPECT_FALSE(LoadMapSurfaces(path, map));
  EXPECT_EQ(log.Lines().size(), 1u);
}

}  // namespace
}  // namespace engine
