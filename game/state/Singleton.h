#pragma once

#include "engine/core/Log.h"
#include "engine/core/TypeName.h"
#include "engine/core/World.h"

namespace game {

// Gives a component type T one instance for the whole run: found in the loaded
// scenes or created on first access, kept across scene loads, and refused to
// any second copy, which removes its own node.
template <typename T>
class Singleton : public engine::Component {
 public:
  static inline engine::Handle<T> instance;
  static inline bool applicationIsQuitting = false;

  static T* Instance();
  static bool HasInstance() { return !IsDestroyed(); }
  static bool IsDestroyed() { return !instance; }

 protected:
  // The registration step; a derived Awake calls it first, then checks
  // IsRegisteredInstance() before doing anything else.
  void Awake() override;
  void OnApplicationQuit() override;

  bool IsRegisteredInstance() const { return instance.Get() == static_cast<const T*>(this); }
};

template <typename T>
T* Singleton<T>::Instance() {
  if (applicationIsQuitting) {
    engine::Log::Warning(
        "{} [Tesk.Singleton] is already destroyed. Returning null. Please check HasInstance "
        "first before accessing instance in destructor.",
        engine::TypeName<T>());
    return nullptr;
  }
  engine::World& world = engine::World::Current();
  if (!instance) {
    instance = world.FindComponent<T>();
  }
  if (!instance) {
    // Registration in T's Awake fills the slot; while a scene is being built
    // Awake waits, so the slot is filled here and Awake then finds itself in it.
    const engine::World::BuildScope scope(world);
    T& created = world.CreateNode(engine::ShortTypeName<T>()).template AddComponent<T>();
    if (!instance) {
      instance = &created;
    }
  }
  return instance.Get();
}

template <typename T>
void Singleton<T>::Awake() {
  T* self = static_cast<T*>(this);
  if (instance && instance.Get() != self) {
    world().Destroy(node());
    return;
  }
  instance = self;
  world().KeepAcrossLoads(node());
}

template <typename T>
void Singleton<T>::OnApplicationQuit() {
  instance.Reset();
  applicationIsQuitting = true;
  engine::Log::Info("{} [Tesk.Singleton] instance destroyed with the OnApplicationQuit event",
                    engine::TypeName<T>());
}

}  // namespace game
