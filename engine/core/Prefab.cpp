/*
 * Builds a prefab's copy inside a build scope on the current world, so its components wake only
 * after the builder has set their fields.
 */
#include "engine/core/Prefab.h"

#include <cassert>

#include "engine/core/World.h"

namespace engine {

Node& Instantiate(const Prefab& prefab, Vector3 position, Quaternion rotation, Node* parent) {
  assert(!prefab.IsEmpty() && "Instantiate of an empty prefab: give it a builder");
  World& world = World::Current();
  World::BuildScope scope(world);
  Node& root = world.CreateNode(prefab.name(), parent);
  // Placed before the builder runs, so the builder can read the final position.
  root.transform().SetPositionAndRotation(position, rotation);
  prefab.build_(root);
  return root;
}

}  // namespace engine
