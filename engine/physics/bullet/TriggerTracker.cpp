/*
 * Works out which colliders are inside each trigger and appends enter and exit events to the
 * caller's list. Update compares the contacts Bullet found in its last step with each trigger's
 * inside list, so it belongs after the step. Untrack and ColliderLeft emit the exits when a
 * trigger or another collider goes away between updates. An event's last flag is false when the
 * other collider is itself a tracked trigger.
 */
#include "engine/physics/bullet/TriggerTracker.h"

#include <algorithm>

#include <BulletCollision/CollisionDispatch/btGhostObject.h>

#include "engine/physics/Collider.h"
#include "engine/physics/bullet/PhysicsEntries.h"

namespace engine::physics_internal {
namespace {

bool IsTriggerEntry(const Collider& collider, const std::vector<ColliderEntry*>& triggers) {
  return std::any_of(triggers.begin(), triggers.end(), [&collider](const ColliderEntry* entry) {
    return entry->collider == &collider;
  });
}

// A handle whose collider is gone yields null and so never matches.
auto FindHeld(std::vector<Handle<Collider>>& inside, const Collider& collider) {
  return std::find_if(inside.begin(), inside.end(), [&collider](const Handle<Collider>& held) {
    return held.Get() == &collider;
  });
}

}  // namespace

// Only the address is kept, so the entry must stay in place until Untrack.
void TriggerTracker::Track(ColliderEntry& trigger) {
  triggers_.push_back(&trigger);
}

// Reports an exit for each collider still alive inside. Clearing the list lets the trigger start
// empty if it is tracked again.
void TriggerTracker::Untrack(ColliderEntry& trigger, std::vector<TriggerEvent>& events) {
  std::erase(triggers_, &trigger);
  for (const Handle<Collider>& other : trigger.inside) {
    if (Collider* held = other.Get()) {
      events.push_back({trigger.collider, held, false, !IsTriggerEntry(*held, triggers_)});
    }
  }
  trigger.inside.clear();
}

// If the leaving collider is a trigger, call this before untracking it, or the events would flag
// it as an ordinary collider.
void TriggerTracker::ColliderLeft(const Collider& collider, std::vector<TriggerEvent>& events) {
  const bool leavingIsTrigger = IsTriggerEntry(collider, triggers_);
  for (ColliderEntry* trigger : triggers_) {
    auto held = FindHeld(trigger->inside, collider);
    if (held == trigger->inside.end()) {
      continue;
    }
    events.push_back(
        {trigger->collider, const_cast<Collider*>(&collider), false, !leavingIsTrigger});
    trigger->inside.erase(held);
  }
}

bool TriggerTracker::Holds(const ColliderEntry& trigger, const Collider& other) {
  return std::any_of(trigger.inside.begin(), trigger.inside.end(),
                     [&other](const Handle<Collider>& held) { return held.Get() == &other; });
}

void TriggerTracker::Update(btCollisionWorld& world, std::vector<TriggerEvent>& events) {
  for (ColliderEntry* trigger : triggers_) {
    Overlapping(world, *trigger, found_);

    // Exits first, so that a collider that left one trigger for another
    // hears the exit before the enter.
    auto& inside = trigger->inside;
    // Walking backwards keeps erase from shifting entries not yet visited: removing index 1 of
    // three moves only the last one, already checked.
    for (size_t i = inside.size(); i-- > 0;) {
      Collider* held = inside[i].Get();
      if (held != nullptr && std::find(found_.begin(), found_.end(), held) != found_.end()) {
        continue;
      }
      // A destroyed collider is dropped without an event, as there is nothing left to point to.
      if (held != nullptr) {
        events.push_back({trigger->collider, held, false, !IsTriggerEntry(*held, triggers_)});
      }
      inside.erase(inside.begin() + static_cast<std::ptrdiff_t>(i));
    }
    for (Collider* overlapping : found_) {
      // Colliders already held stay silent, so an enter is sent once per stay.
      if (!Holds(*trigger, *overlapping)) {
        inside.emplace_back(overlapping);
        events.push_back(
            {trigger->collider, overlapping, true, !IsTriggerEntry(*overlapping, triggers_)});
      }
    }
  }
}

void TriggerTracker::Overlapping(btCollisionWorld& world, const ColliderEntry& trigger,
                                 std::vector<Collider*>& found) {
  found.clear();
  auto* ghost = btGhostObject::upcast(trigger.object.get());
  // A trigger without a broadphase handle is not in the world; it finds nothing, and Update then
  // reports exits for what it held.
  if (ghost == nullptr || ghost->getBroadphaseHandle() == nullptr) {
    return;
  }
  btOverlappingPairCache* pairs = world.getPairCache();
  for (int i = 0; i < ghost->getNumOverlappingObjects(); ++i) {
    btCollisionObject* other = ghost->getOverlappingObject(i);
    if (other->getBroadphaseHandle() == nullptr) {
      continue;
    }
    // The world's narrow phase already ran on this pair during the step.
    btBroadphasePair* pair =
        pairs->findPair(ghost->getBroadphaseHandle(), other->getBroadphaseHandle());
    // Overlapping bounds alone do not give a pair an algorithm; without one there are no contacts
    // to read.
    if (pair == nullptr || pair->m_algorithm == nullptr) {
      continue;
    }
    // getAllContactManifolds appends, so the previous pair's manifolds must be removed first.
    manifolds_.resize(0);
    pair->m_algorithm->getAllContactManifolds(manifolds_);
    for (int m = 0; m < manifolds_.size(); ++m) {
      const btPersistentManifold* manifold = manifolds_[m];
      // Either object may be the manifold's first body, which decides whose part index to read.
      const bool otherFirst = manifold->getBody0() == other;
      for (int p = 0; p < manifold->getNumContacts(); ++p) {
        const btManifoldPoint& point = manifold->getContactPoint(p);
        // Bullet also keeps points that are slightly apart. A distance of -0.01 counts as inside;
        // 0 and 0.01 do not.
        if (point.getDistance() >= 0.0f) {
          continue;
        }
        Collider* collider = ColliderOf(other, otherFirst ? point.m_index0 : point.m_index1);
        // Several contacts can name the same collider, yet Update needs it once.
        if (collider != nullptr && std::find(found.begin(), found.end(), collider) == found.end()) {
          found.push_back(collider);
        }
      }
    }
  }
}

}  // namespace engine::physics_internal
