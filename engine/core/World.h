#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Node.h"
#include "engine/core/Routine.h"
#include "engine/core/Scenes.h"
#include "engine/core/Services.h"
#include "engine/core/Time.h"
#include "engine/core/Timers.h"
#include "engine/math/Random.h"

namespace engine {

// The steps of a frame that subsystems hook into. The world's own steps sit
// between them: Start of new components after the main-thread queue, Update
// after physics, then timers and routines, LateUpdate after navigation, and
// deferred destroys and a pending scene load after audio.
enum class FramePhase { Input, Physics, Navigation, Animation, UserInterface, Render, Audio };

struct WorldSettings {
  uint32_t seed = 0;
};

using PhaseHookId = uint64_t;
using PostedTaskId = uint64_t;

// One run of the game: the clock, the random generator, every node and
// component, timers, routines, scenes and the per-run services. Exactly one
// world is current at a time; game code reaches it through World::Current().
class World {
 public:
  explicit World(WorldSettings settings = {});
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  static World& Current();
  static World* CurrentOrNull();

  Clock& clock() { return clock_; }
  Random& random() { return random_; }
  TimerQueue& timers() { return timers_; }
  RoutineScheduler& routines() { return routines_; }
  SceneRegistry& scenes() { return scenes_; }
  ServiceRegistry& services() { return services_; }

  // Nodes. A new node joins the loaded scene (or its parent's).
  Node& CreateNode(std::string name, Node* parent = nullptr);
  // Destroys at the end of the frame: OnDisable, then OnDestroy, then handles read empty.
  void Destroy(Node& node);
  void Destroy(Component& component);
  // Keeps the node's whole tree through scene loads.
  void KeepAcrossLoads(Node& node);
  bool SurvivesLoads(const Node& node) const;

  // Finding, across the loaded scene and the surviving nodes; active nodes only
  // unless asked otherwise.
  Node* FindNode(std::string_view name) const;
  Node* FindWithTag(std::string_view tag) const;
  std::vector<Node*> FindNodesWithTag(std::string_view tag) const;
  template <typename T>
  T* FindComponent(bool includeInactive = false) const;
  // Finds by type among the components it last sorted out for T, which it sorts out again only
  // after components joined or left the world: a per-frame search costs what it finds.
  template <typename T>
  std::vector<T*> FindComponents(bool includeInactive = false) const;
  std::vector<Node*> RootNodes() const;

  // Components are added only while a BuildScope lives; when the outermost
  // scope ends they wake (Awake, OnEnable) in the order they were added, so
  // builders fill in their fields first. Scene loads and Instantiate open one;
  // code that adds components at run time opens its own.
  class BuildScope {
   public:
    explicit BuildScope(World& world);
    ~BuildScope();
    BuildScope(const BuildScope&) = delete;
    BuildScope& operator=(const BuildScope&) = delete;

   private:
    World& world_;
  };

  // Scenes. LoadScene replaces the loaded scene at the end of the frame and
  // returns false (with a log line) for a scene that is not registered.
  bool LoadScene(int index);
  bool LoadScene(std::string_view name);
  // Loads at once; only between frames (start-up and tests).
  bool LoadSceneNow(int index);
  // A staged load: from the end of this frame on, one of the scene's preparation steps runs at
  // the end of each frame while the current scene keeps running and drawing, then the scene is
  // built in place of the current one, as LoadScene would. Null (with a log line) for a scene
  // that is not registered. A later LoadScene or LoadSceneAsync replaces a pending one.
  std::shared_ptr<const SceneLoad> LoadSceneAsync(int index);
  std::shared_ptr<const SceneLoad> LoadSceneAsync(std::string_view name);
  const SceneEntry* activeScene() const { return activeScene_; }

  // Runs one frame, advancing the clock by an unscaled step in seconds.
  void Step(double unscaledDeltaSeconds);
  PhaseHookId AddPhaseHook(FramePhase phase, std::function<void()> hook);
  void RemovePhaseHook(PhaseHookId id);
  // Hands work from another thread to the main thread, where it runs early in
  // the next frame unless its owner is gone by then (the task is dropped) or it
  // was cancelled. Safe from any thread: take the owner's handle on the main
  // thread (when the request is made) and post with that.
  template <typename T>
  PostedTaskId PostToMainThread(const Handle<T>& owner, std::function<void()> task) {
    return Post(owner.lifetime(), std::move(task));
  }
  // Drops a posted task that has not run yet; safe from any thread.
  void CancelPosted(PostedTaskId id);

  // Quitting: a request (from any thread) ends the main loop after its frame;
  // Quit tells every component (OnApplicationQuit), once.
  void RequestQuit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }
  void Quit();

  // The application's lifecycle as the platform reports it. While the application is paused
  // (in the background) frames still run but no time passes, scaled or unscaled: timers,
  // routines, physics and advert countdowns wait. Each change tells every component once
  // (OnApplicationPause); the same state again tells nobody.
  void SetApplicationPaused(bool paused);
  bool applicationPaused() const { return applicationPaused_; }
  // Tells every component (OnLowMemory), then drops the rebuildable caches
  // (engine/core/RebuildableCaches.h).
  void ReportLowMemory();

 private:
  friend class Node;
  friend class Component;

  PostedTaskId Post(std::weak_ptr<const void> owner, std::function<void()> task);
  template <typename Visit>
  void ForEachComponent(Visit visit) const;

  void Register(Component& component);
  void Unregister(Component& component);
  void QueueWake(Component& component) { pendingWake_.emplace_back(component); }
  void QueueStart(Component& component) { pendingStart_.emplace_back(component); }
  bool IsBuilding() const { return buildDepth_ > 0; }
  void WakePending();

  std::vector<std::unique_ptr<Node>>& OwnerList(const Node& node);
  std::unique_ptr<Node> TakeOwnership(Node& node);
  void MoveNode(Node& node, Node* newParent);

  void RunHooks(FramePhase phase);
  void RunMainThreadQueue();
  void StartPending();
  void UpdateAll(void (Component::*hook)());
  void DestroyNow(Node& node);
  void DestroyNow(Component& component);
  void RunDestroyQueue();
  bool RequestLoad(const SceneEntry* scene, const std::string& description);
  std::shared_ptr<const SceneLoad> RequestStagedLoad(const SceneEntry* scene,
                                                     const std::string& description);
  void ReplaceStagedLoad();
  void AdvanceStagedLoad();
  void ApplySceneLoad(const SceneEntry& scene);
  void CompactRegistry();
  void TellEveryComponent(const std::function<void(Component&)>& tell);
  void DestroyEverything();

  Clock clock_;
  Random random_;
  TimerQueue timers_{clock_};
  RoutineScheduler routines_{clock_};
  SceneRegistry scenes_;
  ServiceRegistry services_;

  std::vector<std::unique_ptr<Node>> loadedRoots_;
  std::vector<std::unique_ptr<Node>> survivingRoots_;
  // Components by update order, each list in attach order with empty slots
  // until compacted. A map, so adding an order during a pass moves nothing.
  std::map<int, std::vector<Component*>> registry_;
  bool registryHasGaps_ = false;
  // Bumped whenever a component joins or leaves the registry.
  uint64_t registryGeneration_ = 1;
  // The components of one type, with their pointers cast to it, in registry order.
  struct ComponentsOfType {
    uint64_t generation = 0;
    std::vector<std::pair<Component*, void*>> components;
  };
  mutable std::unordered_map<std::type_index, ComponentsOfType> byType_;
  const std::vector<std::pair<Component*, void*>>& OfType(std::type_index type,
                                                          void* (*cast)(Component&)) const;
  std::vector<Handle<Component>> pendingWake_;
  std::vector<Handle<Component>> pendingStart_;
  std::vector<Handle<Node>> destroyNodes_;
  std::vector<Handle<Component>> destroyComponents_;
  int buildDepth_ = 0;

  const SceneEntry* activeScene_ = nullptr;
  const SceneEntry* pendingScene_ = nullptr;
  std::shared_ptr<SceneLoad> stagedLoad_;
  bool inFrame_ = false;

  struct PhaseHook {
    PhaseHookId id;
    FramePhase phase;
    std::function<void()> hook;
  };
  std::vector<PhaseHook> hooks_;
  PhaseHookId lastHookId_ = 0;

  struct PostedTask {
    PostedTaskId id;
    std::weak_ptr<const void> owner;
    std::function<void()> task;
  };
  std::mutex mainThreadMutex_;
  std::vector<PostedTask> mainThreadQueue_;
  PostedTaskId lastPostedId_ = 0;  // guarded by mainThreadMutex_

  std::atomic<bool> quitRequested_ = false;
  bool quitDone_ = false;
  bool applicationPaused_ = false;
  World* previousCurrent_ = nullptr;
};

template <typename Visit>
void World::ForEachComponent(Visit visit) const {
  for (const auto& [order, components] : registry_) {
    for (Component* component : components) {
      if (component != nullptr && !visit(*component)) {
        return;
      }
    }
  }
}

template <typename T>
T* World::FindComponent(bool includeInactive) const {
  // The first of FindComponents' list: the components of a type are kept between changes to
  // the world's components, so asking every frame costs no search.
  const auto cast = [](Component& component) -> void* { return dynamic_cast<T*>(&component); };
  for (const auto& [component, typed] : OfType(typeid(T), cast)) {
    if (includeInactive || component->node().activeInHierarchy()) {
      return static_cast<T*>(typed);
    }
  }
  return nullptr;
}

template <typename T>
std::vector<T*> World::FindComponents(bool includeInactive) const {
  std::vector<T*> found;
  const auto cast = [](Component& component) -> void* { return dynamic_cast<T*>(&component); };
  for (const auto& [component, typed] : OfType(typeid(T), cast)) {
    if (includeInactive || component->node().activeInHierarchy()) {
      found.push_back(static_cast<T*>(typed));
    }
  }
  return found;
}

}  // namespace engine
