#pragma once

#include <btBulletDynamicsCommon.h>

#include "engine/math/Vector.h"

namespace engine::physics_internal {

// Bullet and glm share the meaning of vectors and quaternions (x, y, z, w), so
// conversion is a plain copy in either direction.

inline btVector3 ToBullet(Vector3 v) {
  return {v.x, v.y, v.z};
}

inline btQuaternion ToBullet(Quaternion q) {
  return {q.x, q.y, q.z, q.w};
}

inline btTransform ToBullet(Vector3 position, Quaternion rotation) {
  return btTransform(ToBullet(rotation), ToBullet(position));
}

inline Vector3 ToEngine(const btVector3& v) {
  return {v.x(), v.y(), v.z()};
}

inline Quaternion ToEngine(const btQuaternion& q) {
  return {q.w(), q.x(), q.y(), q.z()};
}

}  // namespace engine::physics_internal
