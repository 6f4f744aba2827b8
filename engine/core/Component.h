#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Handle.h"
#include "engine/core/Routine.h"

namespace engine {

class Node;
class World;

// Behaviour attached to a node. The world calls the hooks in this order:
// Awake (once, when first active), OnEnable, Start (once, before the first
// Update), Update and LateUpdate every frame, OnDisable, OnDestroy.
// A component on an inactive node gets no updates.
//
// Components are added inside a World::BuildScope (scene builders and
// Instantiate run inside one the engine opens); Awake and OnEnable run when the
// outermost scope closes, so they always see the fields the builder set after
// AddComponent. Adding a component outside a scope is a programmer error.
//
// Update and LateUpdate run in ascending UpdateOrder(); components of one order
// run in the order they were attached, which code must not rely on.
class Component : public Trackable {
 public:
  ~Component() override;

  Node& node() const { return *node_; }
  World& world() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool IsActiveAndEnabled() const;

  template <typename T>
  T* GetComponent() const;

  bool IsBeingDestroyed() const override;

  // Where this type runs in a frame's Update and LateUpdate passes: lower first.
  // Read once, when the component is attached.
  virtual int UpdateOrder() const { return 0; }

  // Timers that belong to this component; they keep running while it is
  // disabled (see TimerQueue) and die with it. Schedule counts scaled time,
  // ScheduleUnscaled real time, which goes on while the time scale is 0.
  void Schedule(std::string name, double delaySeconds, std::function<void()> action);
  void ScheduleRepeating(std::string name, double firstSeconds, double everySeconds,
                         std::function<void()> action);
  void ScheduleUnscaled(std::string name, double delaySeconds, std::function<void()> action);
  void ScheduleRepeatingUnscaled(std::string name, double firstSeconds, double everySeconds,
                                 std::function<void()> action);
  void CancelScheduled(std::string_view name);
  void CancelAllScheduled();
  bool IsScheduled(std::string_view name) const;

  // Routines; disabling the component, deactivating its node or destroying it
  // stops them (and the routines they await), destroying their frames at once.
  RoutineHandle StartRoutine(std::string name, Routine routine);
  void StopRoutine(std::string_view name);
  void StopAllRoutines();
  bool IsRoutineRunning(std::string_view name) const;

  // Called by the physics world with the other collider's component.
  virtual void OnTriggerEnter(Component& /*other*/) {}
  virtual void OnTriggerExit(Component& /*other*/) {}

 protected:
  Component() = default;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationQuit() {}
  // The application went to the background (true: focus lost, minimised, the phone's home
  // button) or came back (false). While it is away the world's clocks stand still.
  virtual void OnApplicationPause(bool /*paused*/) {}
  // The system is short of memory: let go of what can be made again.
  virtual void OnLowMemory() {}

 private:
  friend class Node;
  friend class World;

  // Lifecycle steps the world drives; each guards against running twice.
  void RunAwake();
  void RunEnable();
  void RunDisable();
  void RunStart();
  void RunDestroy();

  Node* node_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool enableCalled_ = false;  // OnEnable ran and OnDisable has not yet
  bool started_ = false;
  bool destroyPending_ = false;
  int updateOrder_ = 0;
  size_t registryIndex_ = 0;
};

}  // namespace engine

// Component::GetComponent is defined with Node; every file that sees a Component sees it too,
// so no translation unit is left calling a template it cannot instantiate.
#include "engine/core/Node.h"  // IWYU pragma: export
