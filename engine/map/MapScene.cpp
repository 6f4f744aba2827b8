/*
 * Turns a map's colliding solids into physics nodes: BuildMapColliders places one node per solid,
 * AddCollider gives it a shape in the node's own space, and SurfaceOf finds the surface name the
 * collider carries.
 */
#include "engine/map/MapScene.h"

#include <memory>
#include <string>

#include "engine/map/MapGeometry.h"
#include "engine/math/Rotation.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"

namespace engine {
namespace {

Collider& AddCollider(Node& node, const MapSolid& solid) {
  if (solid.shape == SolidShape::Box) {
    auto& box = node.AddComponent<BoxCollider>();
    box.size = solid.size;
    box.center = {0.0f, solid.size.y / 2, 0.0f};  // the node stands on the solid's base
    return box;
  }
  // The same solid unplaced: its mesh in the node's space.
  MapSolid local = solid;
  // The node already carries the position and yaw; left in the mesh, they would apply twice.
  local.position = kVectorZero;
  local.yaw = 0.0f;
  auto& collider = node.AddComponent<MeshCollider>();
  collider.mesh = std::make_shared<const TriangleMesh>(BuildSolidMesh(local));
  return collider;
}

// The first material with the name wins; the reference returned may point into the map.
const std::string& SurfaceOf(const MapData& map, const std::string& material) {
  // Static, so that the reference returned when no name matches outlives the call.
  static const std::string kUnsaid;
  for (const MapMaterial& candidate : map.materials) {
    if (candidate.name == material) {
      return candidate.surface;
    }
  }
  return kUnsaid;
}

}  // namespace

Node& BuildMapColliders(World& world, const MapData& map) {
  // Colliders wake when the scope ends, with their shapes already filled in.
  const World::BuildScope scope(world);
  Node& root = world.CreateNode("Map");
  for (size_t index = 0; index < map.solids.size(); ++index) {
    const MapSolid& solid = map.solids[index];
    if (!solid.collides) {
      continue;
    }
    // Numbered by place in map.solids, so skipped solids leave gaps: if solid 1 does not collide,
    // "Solid 0" is followed by "Solid 2".
    Node& node = world.CreateNode("Solid " + std::to_string(index), &root);
    node.SetLayer(solid.layer);
    node.transform().SetLocalPosition(solid.position);
    node.transform().SetLocalRotation(AngleAxis(solid.yaw, kVectorUp));
    AddCollider(node, solid).surface = SurfaceOf(map, solid.material);
  }
  return root;
}

}  // namespace engine
