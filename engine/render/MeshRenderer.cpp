/*
 * Chooses which mesh a renderer shows at a given distance and works out its world bounds. An
 * unskinned mesh is placed by the node, while a skinned one goes through a list of bone matrices
 * that runs parallel to its boneBounds.
 */
#include "engine/render/MeshRenderer.h"

#include <glm/geometric.hpp>

#include "engine/core/Node.h"

namespace engine {

const std::shared_ptr<const Mesh>& MeshRenderer::MeshSeenFrom(Vector3 eye) const {
  // Most renderers have no far mesh: they pay nothing for the distance.
  if (farDistance <= 0.0f) {
    return mesh;
  }
  return glm::distance(node().transform().position(), eye) > farDistance ? farMesh : mesh;
}

void MeshRenderer::AppendBoneMatrices(const Mesh& shape, std::vector<Matrix4>& into) const {
  for (size_t i = 0; i < shape.boneBounds.size(); ++i) {
    // A bone list shorter than boneBounds still yields one matrix per entry, so indices stay
    // aligned for SkinnedBounds.
    const Node* bone = i < bones.size() ? bones[i].Get() : nullptr;
    // A zero matrix folds the part into a point, which draws no pixel.
    into.push_back(bone != nullptr && bone->activeInHierarchy()
                       ? bone->transform().LocalToWorldMatrix()
                       : Matrix4(0.0f));
  }
}

Bounds MeshRenderer::WorldBounds() const {
  if (mesh == nullptr) {
    return Bounds();
  }
  if (!mesh->Skinned()) {
    return mesh->bounds.Transformed(node().transform().LocalToWorldMatrix());
  }
  std::vector<Matrix4> boneMatrices;
  AppendBoneMatrices(*mesh, boneMatrices);
  return SkinnedBounds(*mesh, boneMatrices.data());
}

Bounds MeshRenderer::SkinnedBounds(const Mesh& shape, const Matrix4* boneMatrices) const {
  Bounds bounds;
  for (size_t i = 0; i < shape.boneBounds.size(); ++i) {
    // Hidden parts draw nothing, so they must not widen the box; with all hidden it stays empty.
    if (!shape.boneBounds[i].Empty() && boneMatrices[i] != Matrix4(0.0f)) {
      bounds.Encapsulate(shape.boneBounds[i].Transformed(boneMatrices[i]));
    }
  }
  return bounds;
}

}  // namespace engine
