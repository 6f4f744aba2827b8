#pragma once

#include "engine/math/Vector.h"

namespace engine {

// An axis-aligned box (metres). A default box is empty: it holds no point until one is added.
struct Bounds {
  Vector3 min{1e30f};
  Vector3 max{-1e30f};

  bool Empty() const { return min.x > max.x || min.y > max.y || min.z > max.z; }
  Vector3 Centre() const { return (min + max) * 0.5f; }
  Vector3 Size() const { return Empty() ? Vector3(0.0f) : max - min; }
  void Encapsulate(Vector3 point) {
    min = glm::min(min, point);
    max = glm::max(max, point);
  }
  void Encapsulate(const Bounds& other) {
    if (!other.Empty()) {
      Encapsulate(other.min);
      Encapsulate(other.max);
    }
  }
  bool Contains(Vector3 point) const {
    return glm::all(glm::greaterThanEqual(point, min)) && glm::all(glm::lessThanEqual(point, max));
  }
  // The box around this one after `matrix` moves it (may be looser than the moved shape).
  Bounds Transformed(const Matrix4& matrix) const;
};

}  // namespace engine
