#pragma once

#include <btBulletDynamicsCommon.h>

namespace engine::physics_internal {

class RayCollector;

// Casts a ray through the world's broadphase. Boxes, balls and capsules (on
// their own or in a body's compound) are met by exact closed-form tests;
// meshes go through Bullet's triangle tree. Bullet's own ray test meets convex
// shapes by an iterative cast, which is several times slower and off by
// millimetres near edges. A ray that starts inside a convex shape does not
// hit it; a mesh is hit from either side.
void CastRay(btCollisionWorld& world, const btVector3& from, const btVector3& to,
             RayCollector& collector);

// The closed-form tests, in the shape's own frame. fraction: of the way from
// `from` to `to`; normal: unit, outward. False on a miss or when `from` is inside.
bool RayBox(const btVector3& from, const btVector3& to, const btVector3& halfExtents,
            btScalar& fraction, btVector3& normal);
bool RaySphere(const btVector3& from, const btVector3& to, btScalar radius, btScalar& fraction,
               btVector3& normal);
bool RayCapsule(const btVector3& from, const btVector3& to, btScalar radius, btScalar halfHeight,
                int axis, btScalar& fraction, btVector3& normal);

}  // namespace engine::physics_internal
