#pragma once

#include <typeindex>
#include <unordered_map>

#include "engine/core/Handle.h"
#include "engine/core/World.h"

namespace game {

// What a single-instance component type has for one world: its one live instance and
// whether the application has quit.
struct SingletonSlot {
  engine::Handle<engine::Component> instance;
  bool applicationIsQuitting = false;
};

// The slots of every single-instance type, kept by the world, so that a new world starts
// with every slot empty and no quit marked.
class SingletonSlots {
 public:
  static SingletonSlots& Of(engine::World& world) {
    return world.services().FindOrProvide<SingletonSlots>();
  }

  template <typename T>
  SingletonSlot& For() {
    return slots_[std::type_index(typeid(T))];  // a node map: references stay valid
  }

 private:
  std::unordered_map<std::type_index, SingletonSlot> slots_;
};

}  // namespace game
