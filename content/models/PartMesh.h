#pragma once

#include "engine/math/Vector.h"
#include "engine/render/Mesh.h"

namespace content {

// A rigid model part put together from coloured primitives in the part's own space; one mesh
// per part, drawn with one white material so vertex colours carry the look.
class PartMesh {
 public:
  // Adds shape (from engine/render's MeshBuilder, centred on its origin) scaled, then turned,
  // then moved to position (metres), painted colour (sRGB [0, 1]).
  void Add(const engine::Mesh& shape, engine::Vector3 position, engine::Vector3 colour,
           engine::Quaternion rotation = engine::kQuaternionIdentity,
           engine::Vector3 scale = engine::kVectorOne);
  // A capsule of the given radius whose ends' centres lie at from and to (metres).
  void AddLimb(engine::Vector3 from, engine::Vector3 to, float radius, engine::Vector3 colour);

  bool Empty() const { return mesh_.positions.empty(); }
  const engine::Mesh& mesh() const { return mesh_; }

 private:
  engine::Mesh mesh_;
};

// The half of a mesh at and above y = 0: a dome from a sphere, a cap from a cylinder.
engine::Mesh UpperHalf(const engine::Mesh& mesh);

}  // namespace content
