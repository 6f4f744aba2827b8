#pragma once

#include "engine/core/Log.h"
#include "engine/core/TypeName.h"
#include "engine/core/World.h"
#include "game/state/SingletonSlots.h"

namespace game {

// Gives a component type T one instance for the whole run: found in the loaded
// scenes or created on first access, kept across scene loads, and refused to
// any second copy, which removes its own node. The instance and the quit mark
// live in the world's SingletonSlots, so every new world starts without them.
template <typename T>
class Singleton : public engine::Component {
 public:
  static T* Instance();
  static bool HasInstance() { return !IsDestroyed(); }
  static bool IsDestroyed() { return !SlotIn(engine::World::Current()).instance; }

 protected:
  // The registration step; a derived Awake calls it first, then checks
  // IsRegisteredInstance() before doing anything else.
  void Awake() override;
  void OnApplicationQuit() override;

  bool IsRegisteredInstance() const { return SlotIn(world()).instance.Get() == this; }

 private:
  static SingletonSlot& SlotIn(engine::World& world) {
    return SingletonSlots::Of(world).template For<T>();
  }
};

template <typename T>
T* Singleton<T>::Instance() {
  engine::World& world = engine::World::Current();
  SingletonSlot& slot = SlotIn(world);
  if (slot.applicationIsQuitting) {
    engine::Log::Warning(
        "{} [Tesk.Singleton] is already destroyed. Returning null. Please check HasInstance "
        "first before accessing instance in destructor.",
        engine::TypeName<T>());
    return nullptr;
  }
  if (!slot.instance) {
    slot.instance = world.FindComponent<T>();
  }
  if (!slot.instance) {
    T* created = nullptr;
    {
      engine::World::BuildScope scope(world);
      created = &world.CreateNode(engine::ShortTypeName<T>()).template AddComponent<T>();
    }
    // Registration in T's Awake fills the slot; inside a scene being built Awake waits
    // for the builder's scope, so the slot is filled here and Awake then finds itself in it.
    if (!slot.instance) {
      slot.instance = created;
    }
  }
  return static_cast<T*>(slot.instance.Get());
}

template <typename T>
void Singleton<T>::Awake() {
  SingletonSlot& slot = SlotIn(world());
  if (slot.instance && slot.instance.Get() != this) {
    world().Destroy(node());
    return;
  }
  slot.instance = this;
  world().KeepAcrossLoads(node());
}

template <typename T>
void Singleton<T>::OnApplicationQuit() {
  SingletonSlot& slot = SlotIn(world());
  slot.instance.Reset();
  slot.applicationIsQuitting = true;
  engine::Log::Info("{} [Tesk.Singleton] instance destroyed with the OnApplicationQuit event",
                    engine::TypeName<T>());
}

}  // namespace game
