/*
 * Climbs from the struck node through its parents and returns the first Damageable component, or
 * null if none exists.
 */
#include "kit/damage/DamageInfo.h"

namespace kit {

Damageable* FindDamageable(engine::Node& node) {
  for (engine::Node* current = &node; current != nullptr; current = current->parent()) {
    for (const auto& component : current->components()) {
      if (auto* damageable = dynamic_cast<Damageable*>(component.get())) {
        return damageable;
      }
    }
  }
  return nullptr;
}

}  // namespace kit
