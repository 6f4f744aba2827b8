/*
 * Runs the world: it owns the node trees, drives each frame's phases, and creates, wakes and
 * destroys nodes and components. Step is the centre, and most changes asked for during a frame are
 * queued and applied at its end, first destruction and then a scene load, so that the phases do
 * not lose objects they are using. The component registry follows the same idea: removal leaves a
 * null gap, closed once no pass is walking the lists. Queues hold handles rather than pointers,
 * because an entry may die before its turn comes.
 */
#include "engine/core/World.h"

#include <algorithm>
#include <cassert>
#include <utility>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Returns a reference to the slot itself, so the constructor and destructor can replace the
// current world as well as read it.
World*& CurrentWorld() {
  static World* current = nullptr;
  return current;
}

// Searches depth first, a node before its children. An inactive node ends the search of its whole
// branch, since nothing below it can be active in the hierarchy.
Node* FindInTree(Node& node, const std::function<bool(const Node&)>& matches) {
  if (!node.activeInHierarchy()) {
    return nullptr;
  }
  if (matches(node)) {
    return &node;
  }
  for (size_t i = 0; i < node.ChildCount(); ++i) {
    if (Node* found = FindInTree(node.Child(i), matches)) {
      return found;
    }
  }
  return nullptr;
}

void CollectInTree(Node& node, const std::function<bool(const Node&)>& matches,
                   std::vector<Node*>& found) {
  if (!node.activeInHierarchy()) {
    return;
  }
  if (matches(node)) {
    found.push_back(&node);
  }
  for (size_t i = 0; i < node.ChildCount(); ++i) {
    CollectInTree(node.Child(i), matches, found);
  }
}

}  // namespace

// Worlds nest like a stack: the newest is current and hands back to the one before it when
// destroyed. They must therefore be destroyed in the reverse of the order they were made.
World::World(WorldSettings settings) : random_(settings.seed) {
  previousCurrent_ = CurrentWorld();
  CurrentWorld() = this;
}

World::~World() {
  // Nodes go first so that components can still reach the services while being destroyed. The
  // current world is restored last, so World::Current() still gives this world during both steps.
  DestroyEverything();
  services_.Clear();
  CurrentWorld() = previousCurrent_;
}

World& World::Current() {
  assert(CurrentWorld() != nullptr && "no World exists: create one before using the engine");
  return *CurrentWorld();
}

World* World::CurrentOrNull() {
  return CurrentWorld();
}

// ---- Nodes ----------------------------------------------------------------

Node& World::CreateNode(std::string name, Node* parent) {
  std::unique_ptr<Node> node(new Node(*this, std::move(name)));
  Node& created = *node;
  if (parent == nullptr) {
    loadedRoots_.push_back(std::move(node));
  } else {
    created.parent_ = parent;
    parent->children_.push_back(std::move(node));
    // Only a child needs this, as its active state also depends on the nodes above it; the parent
    // link must be set first.
    created.RefreshActiveInHierarchy();
  }
  return created;
}

std::vector<std::unique_ptr<Node>>& World::OwnerList(const Node& node) {
  if (node.parent_ != nullptr) {
    return node.parent_->children_;
  }
  auto owns = [&node](const std::unique_ptr<Node>& root) { return root.get() == &node; };
  if (std::any_of(survivingRoots_.begin(), survivingRoots_.end(), owns)) {
    return survivingRoots_;
  }
  // Also the answer for a root in neither list; TakeOwnership then fails its assert.
  return loadedRoots_;
}

// Takes the node out of its owner's list. The returned pointer is now the sole owner, so a caller
// that drops it destroys the node and its subtree.
std::unique_ptr<Node> World::TakeOwnership(Node& node) {
  if (node.parent_ != nullptr) {
    return node.parent_->DetachChild(node);
  }
  auto& roots = OwnerList(node);
  auto found = std::find_if(roots.begin(), roots.end(),
                            [&node](const auto& root) { return root.get() == &node; });
  assert(found != roots.end() && "node is not owned by this world");
  std::unique_ptr<Node> taken = std::move(*found);
  roots.erase(found);
  return taken;
}

// The new parent must not be the node itself or lie below it, or the tree would own itself.
void World::MoveNode(Node& node, Node* newParent) {
  std::unique_ptr<Node> owned = TakeOwnership(node);
  if (newParent == nullptr) {
    // A node that becomes a root joins the loaded ones even if it came from a surviving tree, so
    // the next scene load destroys it unless KeepAcrossLoads is called again.
    loadedRoots_.push_back(std::move(owned));
  } else {
    node.parent_ = newParent;
    newParent->children_.push_back(std::move(owned));
  }
}

void World::KeepAcrossLoads(Node& node) {
  // Survival is decided per root, so keeping any node keeps the whole tree it belongs to.
  Node& root = node.root();
  if (SurvivesLoads(root)) {
    return;
  }
  survivingRoots_.push_back(TakeOwnership(root));
}

bool World::SurvivesLoads(const Node& node) const {
  const Node& root = const_cast<Node&>(node).root();
  return std::any_of(survivingRoots_.begin(), survivingRoots_.end(),
                     [&root](const auto& surviving) { return surviving.get() == &root; });
}

std::vector<Node*> World::RootNodes() const {
  std::vector<Node*> roots;
  // Loaded roots come first, so FindNode and FindWithTag prefer a match in the loaded scene to one
  // in a surviving tree.
  for (const auto* list : {&loadedRoots_, &survivingRoots_}) {
    for (const auto& root : *list) {
      roots.push_back(root.get());
    }
  }
  return roots;
}

Node* World::FindNode(std::string_view name) const {
  for (Node* root : RootNodes()) {
    if (Node* found = FindInTree(*root, [name](const Node& node) { return node.name() == name; })) {
      return found;
    }
  }
  return nullptr;
}

Node* World::FindWithTag(std::string_view tag) const {
  for (Node* root : RootNodes()) {
    if (Node* found = FindInTree(*root, [tag](const Node& node) { return node.tag() == tag; })) {
      return found;
    }
  }
  return nullptr;
}

std::vector<Node*> World::FindNodesWithTag(std::string_view tag) const {
  std::vector<Node*> found;
  for (Node* root : RootNodes()) {
    CollectInTree(
        *root, [tag](const Node& node) { return node.tag() == tag; }, found);
  }
  return found;
}

// ---- Components -------------------------------------------------------------

void World::Register(Component& component) {
  // The order is stored once, so Unregister looks in the same list even if UpdateOrder() would
  // answer differently later.
  component.updateOrder_ = component.UpdateOrder();
  std::vector<Component*>& list = registry_[component.updateOrder_];
  component.registryIndex_ = list.size();
  list.push_back(&component);
}

void World::Unregister(Component& component) {
  auto found = registry_.find(component.updateOrder_);
  if (found == registry_.end()) {
    return;
  }
  std::vector<Component*>& list = found->second;
  // The slot must still hold this component; otherwise it is not registered here and another's
  // entry would be cleared.
  if (component.registryIndex_ < list.size() && list[component.registryIndex_] == &component) {
    // Leaves a gap instead of erasing, because UpdateAll may be walking this list by index and
    // would skip the component that moved into the slot.
    list[component.registryIndex_] = nullptr;
    registryHasGaps_ = true;
  }
}

void World::CompactRegistry() {
  if (!registryHasGaps_) {
    return;
  }
  for (auto& [order, list] : registry_) {
    std::erase(list, nullptr);
    // Erasing shifted the entries, so each stored index is written again; Unregister relies on it.
    for (size_t i = 0; i < list.size(); ++i) {
      list[i]->registryIndex_ = i;
    }
  }
  std::erase_if(registry_, [](const auto& entry) { return entry.second.empty(); });
  registryHasGaps_ = false;
}

// Scopes may nest, and only the outermost one wakes the queued components on closing. A helper
// that opens its own scope thus does not wake components its caller is still setting up.
World::BuildScope::BuildScope(World& world) : world_(world) {
  ++world_.buildDepth_;
}

World::BuildScope::~BuildScope() {
  // Waking counts as building: components that Awake or OnEnable add wake in
  // the same pass, after their fields are set.
  if (world_.buildDepth_ == 1) {
    world_.WakePending();
  }
  --world_.buildDepth_;
}

void World::WakePending() {
  // Waking may add components (and queue more); take the list as it grows.
  for (size_t i = 0; i < pendingWake_.size(); ++i) {
    Component* component = pendingWake_[i].Get();
    // Components under an inactive node are passed over, yet leave the queue with the rest when it
    // is cleared.
    if (component != nullptr && component->node().activeInHierarchy()) {
      component->RunAwake();
      component->RunEnable();
    }
  }
  pendingWake_.clear();
}

// ---- Destroying -------------------------------------------------------------

void World::Destroy(Node& node) {
  if (node.destroyPending_) {
    return;
  }
  std::vector<Node*> subtree;
  node.CollectSubtree(subtree);
  // Marking the whole subtree makes a later Destroy of a node inside it do nothing, so only the
  // top node is queued.
  for (Node* doomed : subtree) {
    doomed->destroyPending_ = true;
  }
  destroyNodes_.emplace_back(node);
}

void World::Destroy(Component& component) {
  if (component.destroyPending_) {
    return;
  }
  component.destroyPending_ = true;
  destroyComponents_.emplace_back(component);
}

void World::DestroyNow(Component& component) {
  Node& owner = component.node();
  // Runs while the node still owns the component. The list is searched only afterwards, as the
  // callback may have changed it.
  component.RunDestroy();
  auto& list = owner.components_;
  list.erase(std::find_if(list.begin(), list.end(),
                          [&component](const auto& owned) { return owned.get() == &component; }));
}

// Works in three stages: every component in the subtree is told while all the nodes still exist,
// then handles to the nodes expire, and only then is the memory released. Handles are gathered up
// front because a callback may remove components. For a parent with components A and B and a child
// with X, the order is X, B, A.
void World::DestroyNow(Node& node) {
  std::vector<Node*> subtree;
  node.CollectSubtree(subtree);
  // Children go before their parents, each node's components in reverse order.
  std::vector<Handle<Component>> components;
  for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
    (*it)->destroyPending_ = true;
    for (auto component = (*it)->components_.rbegin(); component != (*it)->components_.rend();
         ++component) {
      components.emplace_back(component->get());
    }
  }
  for (const Handle<Component>& handle : components) {
    if (Component* component = handle.Get()) {
      component->RunDestroy();
    }
  }
  for (Node* doomed : subtree) {
    doomed->ExpireHandles();
  }
  // The subtree is freed when this goes out of scope, through each node's ownership of its
  // children.
  std::unique_ptr<Node> owned = TakeOwnership(node);
}

void World::RunDestroyQueue() {
  // OnDestroy may destroy more; keep going until nothing is queued.
  while (!destroyNodes_.empty() || !destroyComponents_.empty()) {
    // The queue is taken whole, so anything destroyed by a callback lands in the emptied member
    // and is handled by the next round of the loop.
    std::vector<Handle<Component>> components = std::move(destroyComponents_);
    destroyComponents_.clear();
    for (const Handle<Component>& handle : components) {
      if (Component* component = handle.Get()) {
        DestroyNow(*component);
      }
    }
    std::vector<Handle<Node>> nodes = std::move(destroyNodes_);
    destroyNodes_.clear();
    for (const Handle<Node>& handle : nodes) {
      if (Node* node = handle.Get()) {
        DestroyNow(*node);
      }
    }
  }
}

void World::DestroyEverything() {
  RunDestroyQueue();
  for (auto* list : {&loadedRoots_, &survivingRoots_}) {
    while (!list->empty()) {
      // DestroyNow takes the root out of the list, which is what ends the loop. Reading back()
      // afresh each time also picks up roots that a callback adds to this list.
      DestroyNow(*list->back());
    }
  }
  // Picks up what the callbacks above queued for destruction.
  RunDestroyQueue();
  CompactRegistry();
}

// ---- Scenes -----------------------------------------------------------------

bool World::LoadScene(int index) {
  return RequestLoad(scenes_.Find(index), fmt::format("{}", index));
}

bool World::LoadScene(std::string_view name) {
  return RequestLoad(scenes_.Find(name), fmt::format("\"{}\"", name));
}

std::shared_ptr<const SceneLoad> World::LoadSceneAsync(int index) {
  return RequestStagedLoad(scenes_.Find(index), fmt::format("{}", index));
}

std::shared_ptr<const SceneLoad> World::LoadSceneAsync(std::string_view name) {
  return RequestStagedLoad(scenes_.Find(name), fmt::format("\"{}\"", name));
}

std::shared_ptr<const SceneLoad> World::RequestStagedLoad(const SceneEntry* scene,
                                                          const std::string& description) {
  if (scene == nullptr) {
    Log::Error("scene {} is not registered; the load is ignored", description);
    return nullptr;
  }
  ReplaceStagedLoad();
  // The latest request wins, so an immediate load still waiting for the frame's end is dropped.
  pendingScene_ = nullptr;
  auto load = std::shared_ptr<SceneLoad>(new SceneLoad(*scene));
  if (scene->prepare) {
    // The list of steps is made at once, within the caller's frame; the steps themselves run
    // later, one a frame.
    load->steps_ = scene->prepare();
  }
  // The build counts towards the total, so progress stays below 1 until it is done. Steps of
  // weight 1 and 2 with a build weight of 1 give 0.25, then 0.75, then 1.
  load->totalWeight_ = scene->buildWeight;
  for (const SceneLoadStep& step : load->steps_) {
    load->totalWeight_ += step.weight;
  }
  stagedLoad_ = load;
  return load;
}

void World::ReplaceStagedLoad() {
  if (stagedLoad_) {
    // Callers may still hold the load, and this flag is how they learn that it will not finish.
    stagedLoad_->replaced_ = true;
    stagedLoad_.reset();
  }
}

// One step a frame, so the scene being left draws its progress between them; the build last.
void World::AdvanceStagedLoad() {
  SceneLoad& load = *stagedLoad_;
  if (load.nextStep_ < load.steps_.size()) {
    SceneLoadStep& step = load.steps_[load.nextStep_++];
    if (step.run) {
      step.run();
    }
    load.doneWeight_ += step.weight;
    load.progress_ = load.doneWeight_ / load.totalWeight_;
    return;
  }
  // Taken out of the member before the build, so a load requested by the builder is kept for a
  // later frame and does not mark this one as replaced.
  const std::shared_ptr<SceneLoad> finished = std::exchange(stagedLoad_, nullptr);
  ApplySceneLoad(finished->scene());
  finished->progress_ = 1.0f;
  finished->done_ = true;
}

bool World::RequestLoad(const SceneEntry* scene, const std::string& description) {
  if (scene == nullptr) {
    Log::Error("scene {} is not registered; the load is ignored", description);
    return false;
  }
  ReplaceStagedLoad();
  // Only noted here; Step applies it at the end of the frame. A second request in the same frame
  // overwrites the first.
  pendingScene_ = scene;
  return true;
}

bool World::LoadSceneNow(int index) {
  assert(!inFrame_ && "LoadSceneNow is for between frames; use LoadScene during a frame");
  // Goes through the normal request so that a staged load in progress is replaced as well.
  if (!LoadScene(index)) {
    return false;
  }
  ApplySceneLoad(*std::exchange(pendingScene_, nullptr));
  return true;
}

void World::ApplySceneLoad(const SceneEntry& scene) {
  // Only loaded roots go; the trees moved by KeepAcrossLoads stay.
  while (!loadedRoots_.empty()) {
    DestroyNow(*loadedRoots_.back());
  }
  RunDestroyQueue();
  CompactRegistry();
  activeScene_ = &scene;
  // Marked before the build, so timeSinceLevelLoad() is already 0 when the builder and the waking
  // components read it.
  clock_.MarkLevelLoaded();
  // Closes after the builder returns, so components wake once the whole scene is in place.
  BuildScope scope(*this);
  scene.build(*this);
}

// ---- Frames -----------------------------------------------------------------

PhaseHookId World::AddPhaseHook(FramePhase phase, std::function<void()> hook) {
  hooks_.push_back(PhaseHook{++lastHookId_, phase, std::move(hook)});
  return lastHookId_;
}

void World::RemovePhaseHook(PhaseHookId id) {
  std::erase_if(hooks_, [id](const PhaseHook& hook) { return hook.id == id; });
}

void World::RunHooks(FramePhase phase) {
  // The size is read on each turn, so a hook added for the running phase is run in this same pass.
  for (size_t i = 0; i < hooks_.size(); ++i) {
    if (hooks_[i].phase == phase) {
      // Copy first: a hook may add or remove hooks.
      std::function<void()> hook = hooks_[i].hook;
      hook();
    }
  }
}

PostedTaskId World::Post(std::weak_ptr<const void> owner, std::function<void()> task) {
  // The lock lets other threads post; it guards the id counter as well as the queue.
  std::lock_guard lock(mainThreadMutex_);
  mainThreadQueue_.push_back(PostedTask{++lastPostedId_, std::move(owner), std::move(task)});
  return lastPostedId_;
}

void World::CancelPosted(PostedTaskId id) {
  std::lock_guard lock(mainThreadMutex_);
  // Has no effect on a task that RunMainThreadQueue has already taken out to run.
  std::erase_if(mainThreadQueue_, [id](const PostedTask& posted) { return posted.id == id; });
}

void World::RunMainThreadQueue() {
  std::vector<PostedTask> tasks;
  {
    std::lock_guard lock(mainThreadMutex_);
    // The tasks run after the lock is released, so they may call Post themselves, and what they
    // post waits for the next frame.
    tasks.swap(mainThreadQueue_);
  }
  for (PostedTask& posted : tasks) {
    // An owner destroyed by an earlier task of this pass drops the rest of its own.
    if (!posted.owner.expired()) {
      posted.task();
    }
  }
}

void World::StartPending() {
  // Start may enable more components; those start in this same pass.
  for (size_t i = 0; i < pendingStart_.size(); ++i) {
    if (Component* component = pendingStart_[i].Get()) {
      component->RunStart();
    }
  }
  pendingStart_.clear();
}

void World::UpdateAll(void (Component::*hook)()) {
  // Components added during the pass have not started and wait for the next frame.
  for (auto& [order, list] : registry_) {
    const size_t count = list.size();
    for (size_t i = 0; i < count; ++i) {
      Component* component = list[i];
      // Checked at each component's turn, so one removed or disabled earlier in the pass is
      // skipped.
      if (component != nullptr && component->started_ && component->enableCalled_) {
        (component->*hook)();
      }
    }
  }
}

void World::Step(double unscaledDeltaSeconds) {
  assert(!inFrame_ && "World::Step called from inside a frame");
  assert(!IsBuilding() &&
         "World::Step inside a BuildScope: close the scope so its components wake");
  inFrame_ = true;
  // The clock moves first, so timers, routines and hooks of this frame see its new time.
  clock_.BeginFrame(unscaledDeltaSeconds);
  RunHooks(FramePhase::Input);
  RunMainThreadQueue();
  StartPending();
  RunHooks(FramePhase::Physics);
  UpdateAll(&Component::Update);
  // Timers and routines run between Update and LateUpdate, so LateUpdate sees what both of them
  // changed.
  timers_.Tick();
  routines_.Tick();
  RunHooks(FramePhase::Navigation);
  UpdateAll(&Component::LateUpdate);
  RunHooks(FramePhase::Animation);
  RunHooks(FramePhase::UserInterface);
  RunHooks(FramePhase::Render);
  RunHooks(FramePhase::Audio);
  // Comes after the last hook, so a node destroyed during the frame stays valid through rendering
  // and audio.
  RunDestroyQueue();
  // At most one kind of load is waiting, as each request clears the other. The pointer is cleared
  // before the build, so a load that the builder asks for is applied at the end of the next frame.
  if (const SceneEntry* scene = std::exchange(pendingScene_, nullptr)) {
    ApplySceneLoad(*scene);
  } else if (stagedLoad_) {
    AdvanceStagedLoad();
  }
  CompactRegistry();
  inFrame_ = false;
}

void World::Quit() {
  if (quitDone_) {
    return;
  }
  // Set before the callbacks, so one that calls Quit again returns at once.
  quitDone_ = true;
  std::vector<Handle<Component>> components;
  // Handles are collected first because a quit callback may destroy components or add new ones
  // while the registry is being walked.
  ForEachComponent([&components](Component& component) {
    components.emplace_back(component);
    return true;
  });
  for (const Handle<Component>& component : components) {
    if (Component* alive = component.Get()) {
      alive->OnApplicationQuit();
    }
  }
}

}  // namespace engine
