/*
 * Rebuilds a mesh's derived data, bounds and smooth normals, from its vertices and indices,
 * discarding earlier values.
 */
#include "engine/render/Mesh.h"

namespace engine {

void Mesh::RecalculateBounds() {
  bounds = Bounds();
  for (const Vector3& position : positions) {
    bounds.Encapsulate(position);
  }
  boneBounds.clear();
  for (size_t i = 0; i < bones.size() && i < positions.size(); ++i) {
    // Grows to the highest bone named: bones {0, 3} give four entries, 1 and 2 staying empty.
    if (bones[i] >= boneBounds.size()) {
      boneBounds.resize(bones[i] + 1u);
    }
    boneBounds[bones[i]].Encapsulate(positions[i]);
  }
}

void Mesh::RecalculateNormals() {
  normals.assign(positions.size(), Vector3(0.0f));
  for (size_t i = 0; i + 2 < indices.size(); i += 3) {
    const Vector3& a = positions[indices[i]];
    const Vector3& b = positions[indices[i + 1]];
    const Vector3& c = positions[indices[i + 2]];
    // Unnormalised, the cross product weighs each face by its area.
    const Vector3 face = glm::cross(b - a, c - a);
    for (size_t corner = 0; corner < 3; ++corner) {
      // Sums by index, so vertices duplicated at one position stay unsmoothed across their seam.
      normals[indices[i + corner]] += face;
    }
  }
  for (Vector3& normal : normals) {
    const float length = glm::length(normal);
    // A vertex in no triangle, or whose faces cancel out, has zero length; up avoids dividing by
    // it.
    normal = length > 0.0f ? normal / length : kVectorUp;
  }
}

}  // namespace engine
