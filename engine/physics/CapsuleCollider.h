#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A cylinder with round ends along one of the node's axes. A height below
// twice the radius gives a sphere.
class CapsuleCollider : public Collider {
 public:
  float radius = 0.5f;  // metres
  float height = 2.0f;  // metres, end to end
  int direction = 1;    // axis: 0 = X, 1 = Y, 2 = Z

  ColliderShape Shape() const override {
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Capsule;
    shape.radius = radius;
    shape.height = height;
    shape.axis = direction;
    return shape;
  }
};

}  // namespace engine
