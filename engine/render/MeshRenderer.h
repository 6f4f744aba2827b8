#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {

class Node;

// Draws a mesh at its node's placement with one material. No mesh or no material draws nothing.
//
// A skinned mesh (one with bones) is drawn part by part at the placements of `bones`, by the
// mesh's bone indices, rather than at the renderer's node: a jointed model of rigid parts is
// one draw however its bones move. A bone that is missing, destroyed or inactive hides its part.
class MeshRenderer : public Component {
 public:
  MeshRenderer() = default;
  MeshRenderer(std::shared_ptr<const Mesh> shape, std::shared_ptr<Material> look)
      : mesh(std::move(shape)), material(std::move(look)) {}

  std::shared_ptr<const Mesh> mesh;
  std::shared_ptr<Material> material;
  bool castShadows = true;
  bool receiveShadows = true;
  // Drawn only into the sun's shadow map, never seen: the stand-in that casts for a detailed
  // shape drawn by another renderer with castShadows off (a baked map surface's plain solids,
  // the same shape in far fewer triangles, as the depth pass needs no vertex colours).
  bool shadowsOnly = false;
  std::vector<Handle<Node>> bones;  // for a skinned mesh
  // Beyond farDistance metres from the eye (0: never), farMesh is drawn in mesh's place, or
  // nothing when it has none: the same shape in fewer triangles, or a detail too small to see
  // there. A skinned far mesh rides the same bones.
  std::shared_ptr<const Mesh> farMesh;
  float farDistance = 0.0f;

  // The mesh drawn as seen from `eye` (world space): mesh, or farMesh (maybe null) when the
  // node is farther than farDistance.
  const std::shared_ptr<const Mesh>& MeshSeenFrom(Vector3 eye) const;

  // Appends the bone placements (local-to-world) of `shape`, mesh or farMesh, one per entry
  // of its boneBounds; a hidden part's is all zeros.
  void AppendBoneMatrices(const Mesh& shape, std::vector<Matrix4>& into) const;
  // The mesh's bounds in world space at the node's (or the bones') current placement; empty
  // without a mesh.
  Bounds WorldBounds() const;
  // The bounds in world space of skinned `shape` with its bones at these placements, as
  // AppendBoneMatrices gives them.
  Bounds SkinnedBounds(const Mesh& shape, const Matrix4* boneMatrices) const;
};

}  // namespace engine
