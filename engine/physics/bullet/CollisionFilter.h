#pragma once

#include <array>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include <btBulletDynamicsCommon.h>

#include "engine/physics/LayerMask.h"

namespace engine {
class Collider;
}

namespace engine::physics_internal {

// Decides which pairs of objects Bullet may bring together: the layer matrix
// (each object's group is its layer's bit and its mask the layers that layer
// collides with, tested both ways as Bullet's own filter does) and the pairs
// of colliders game code switched off.
class CollisionFilter : public btOverlapFilterCallback {
 public:
  CollisionFilter();

  bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override;

  void SetLayerCollision(int layerA, int layerB, bool collide);
  bool LayersCollide(int layerA, int layerB) const;
  LayerMask CollidesWith(int layer) const { return rows_[layer]; }

  void Ignore(const Collider& a, const Collider& b, bool ignore);
  bool IsIgnored(const Collider& a, const Collider& b) const;
  // True when every collider pair between the two objects is switched off.
  bool IsIgnored(const btCollisionObject& a, const btCollisionObject& b) const;
  bool HasIgnores(const Collider& collider) const { return ignoreCounts_.contains(&collider); }
  void Forget(const Collider& collider);

 private:
  using Pair = std::pair<const Collider*, const Collider*>;
  struct PairHash {
    size_t operator()(const Pair& pair) const;
  };
  static Pair Key(const Collider& a, const Collider& b);

  std::array<LayerMask, 32> rows_;
  std::unordered_set<Pair, PairHash> ignored_;
  std::unordered_map<const Collider*, int> ignoreCounts_;
};

}  // namespace engine::physics_internal
