#include "engine/render/Bounds.h"

namespace engine {

Bounds Bounds::Transformed(const Matrix4& matrix) const {
  if (Empty()) {
    return *this;
  }
  // Arvo's method: the moved box's extent along each world axis is the sum of the absolute
  // matrix entries times the half sizes, which is exact for the box's eight corners.
  const Vector3 centre = Vector3(matrix * Vector4(Centre(), 1.0f));
  const Vector3 half = (max - min) * 0.5f;
  Vector3 extent(0.0f);
  for (int column = 0; column < 3; ++column) {
    extent += glm::abs(Vector3(matrix[column])) * half[column];
  }
  Bounds moved;
  moved.min = centre - extent;
  moved.max = centre + extent;
  return moved;
}

}  // namespace engine
