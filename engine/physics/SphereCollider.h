#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A ball; a non-uniform node scale uses its largest axis.
class SphereCollider : public Collider {
 public:
  float radius = 0.5f;  // metres

  ColliderShape Shape() const override {
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Sphere;
    shape.radius = radius;
    return shape;
  }
};

}  // namespace engine
