#pragma once

#include "engine/core/Handle.h"
#include "engine/core/Node.h"
#include "engine/math/Vector.h"

namespace engine {

class Collider;

// Where a query met a collider. node is the collider's own node (not that of
// the rigidbody it may belong to).
struct RaycastHit {
  Vector3 point = kVectorZero;   // world, metres
  Vector3 normal = kVectorZero;  // unit, facing the query
  float distance = 0.0f;         // metres from the origin along the direction
  Handle<Collider> collider;
  Handle<Node> node;
};

}  // namespace engine
