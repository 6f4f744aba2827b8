/*
 * Decides whether two broadphase proxies may pair, by layer bits first and then by ignored
 * collider pairs. The layer test reads the group and mask held on the proxies, not rows_, so a
 * matrix change counts only once those are rebuilt. ignored_ and ignoreCounts_ change together: a
 * collider has a count exactly while some pair names it. Pairs hold raw addresses, so a collider
 * must be forgotten before its address is reused.
 */
#include "engine/physics/bullet/CollisionFilter.h"

#include <functional>

#include "engine/physics/bullet/PhysicsEntries.h"

namespace engine::physics_internal {

CollisionFilter::CollisionFilter() {
  rows_.fill(kAllLayers);
}

bool CollisionFilter::needBroadphaseCollision(btBroadphaseProxy* proxy0,
                                              btBroadphaseProxy* proxy1) const {
  const bool layersMeet = (proxy0->m_collisionFilterGroup & proxy1->m_collisionFilterMask) != 0 &&
                          (proxy1->m_collisionFilterGroup & proxy0->m_collisionFilterMask) != 0;
  if (!layersMeet) {
    return false;
  }
  if (ignored_.empty()) {
    return true;
  }
  const auto* object0 = static_cast<const btCollisionObject*>(proxy0->m_clientObject);
  const auto* object1 = static_cast<const btCollisionObject*>(proxy1->m_clientObject);
  return object0 == nullptr || object1 == nullptr || !IsIgnored(*object0, *object1);
}

// Both rows are written to keep the matrix symmetric; layers index rows_ unchecked, so they must
// be 0 to 31.
void CollisionFilter::SetLayerCollision(int layerA, int layerB, bool collide) {
  if (collide) {
    rows_[layerA] |= LayerBit(layerB);
    rows_[layerB] |= LayerBit(layerA);
  } else {
    rows_[layerA] &= ~LayerBit(layerB);
    rows_[layerB] &= ~LayerBit(layerA);
  }
}

bool CollisionFilter::LayersCollide(int layerA, int layerB) const {
  return MaskContains(rows_[layerA], layerB);
}

// Ordering by address gives (a, b) and (b, a) one key.
CollisionFilter::Pair CollisionFilter::Key(const Collider& a, const Collider& b) {
  return std::less<const Collider*>()(&a, &b) ? Pair{&a, &b} : Pair{&b, &a};
}

size_t CollisionFilter::PairHash::operator()(const Pair& pair) const {
  const size_t first = std::hash<const Collider*>()(pair.first);
  return first ^ (std::hash<const Collider*>()(pair.second) + 0x9e3779b97f4a7c15ull + (first << 6) +
                  (first >> 2));
}

void CollisionFilter::Ignore(const Collider& a, const Collider& b, bool ignore) {
  const Pair key = Key(a, b);
  if (ignore) {
    // Only a new pair raises the counts, so ignoring twice is undone by one call.
    if (ignored_.insert(key).second) {
      ++ignoreCounts_[key.first];
      ++ignoreCounts_[key.second];
    }
    return;
  }
  if (ignored_.erase(key) == 0) {
    return;
  }
  for (const Collider* side : {key.first, key.second}) {
    if (--ignoreCounts_[side] == 0) {
      ignoreCounts_.erase(side);
    }
  }
}

bool CollisionFilter::IsIgnored(const Collider& a, const Collider& b) const {
  return HasIgnores(a) && HasIgnores(b) && ignored_.contains(Key(a, b));
}

// A two-part body with one part ignored against a wall still pairs with it, since the other part
// may touch.
bool CollisionFilter::IsIgnored(const btCollisionObject& a, const btCollisionObject& b) const {
  bool anyPair = false;
  bool allIgnored = true;
  ForEachCollider(&a, [&](const Collider& colliderA) {
    ForEachCollider(&b, [&](const Collider& colliderB) {
      anyPair = true;
      allIgnored = allIgnored && IsIgnored(colliderA, colliderB);
    });
  });
  // Without anyPair, an object with no colliders would count as ignored.
  return anyPair && allIgnored;
}

void CollisionFilter::Forget(const Collider& collider) {
  if (!HasIgnores(collider)) {
    return;
  }
  std::erase_if(ignored_, [this, &collider](const Pair& pair) {
    if (pair.first != &collider && pair.second != &collider) {
      return false;
    }
    const Collider* other = pair.first == &collider ? pair.second : pair.first;
    // Only the other side is counted down here; the collider's own count goes whole afterwards.
    if (--ignoreCounts_[other] == 0) {
      ignoreCounts_.erase(other);
    }
    return true;
  });
  ignoreCounts_.erase(&collider);
}

}  // namespace engine::physics_internal
