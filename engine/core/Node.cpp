/*
 * Keeps the node tree and its active flags consistent and turns changes of activity into component
 * hooks. SetActive and SetParent both go through ChangeActivity, which snapshots the subtree,
 * applies the change, recomputes the flags and then runs hooks on the nodes whose state flipped.
 * New components enter through Attach, which registers them and queues their wake while a build
 * scope is open.
 */
#include "engine/core/Node.h"

#include <algorithm>

#include "engine/core/World.h"

namespace engine {

Node::Node(World& world, std::string name) : world_(world), name_(std::move(name)) {}

Node::~Node() = default;

void Node::SetLayer(int layer) {
  assert(layer >= 0 && layer < kLayerCount && "a node's layer is 0 to 31");
  // Where asserts are compiled out, the clamp still keeps the layer in range: 40 becomes 31.
  layer_ = std::clamp(layer, 0, kLayerCount - 1);
}

Node& Node::root() {
  Node* node = this;
  while (node->parent_ != nullptr) {
    node = node->parent_;
  }
  return *node;
}

void Node::SetActive(bool active) {
  // Under an inactive parent the flag still flips, but activeInHierarchy stays false and so no
  // hooks run.
  if (activeSelf_ != active) {
    ChangeActivity([this, active] { activeSelf_ = active; });
  }
}

void Node::ChangeActivity(const std::function<void()>& change) {
  std::vector<Node*> subtree;
  CollectSubtree(subtree);
  std::vector<bool> wasActive;
  wasActive.reserve(subtree.size());
  // Old states are matched to subtree by index, so both are gathered before the change moves
  // anything.
  for (Node* node : subtree) {
    wasActive.push_back(node->activeInHierarchy_);
  }
  change();
  RefreshActiveInHierarchy();

  // Hooks may reshape the tree, so gather the affected components first.
  std::vector<Handle<Component>> affected;
  for (size_t i = 0; i < subtree.size(); ++i) {
    if (subtree[i]->activeInHierarchy_ != wasActive[i]) {
      for (const auto& component : subtree[i]->components_) {
        affected.emplace_back(component.get());
      }
    }
  }
  // Outside a build, components that wake here wake now; what their Awake or
  // OnEnable adds wakes with them, after its fields are set.
  const bool building = world_.IsBuilding();
  const World::BuildScope scope(world_);
  for (const Handle<Component>& handle : affected) {
    Component* component = handle.Get();
    // The handle reads empty if the component has gone since it was gathered.
    if (component == nullptr) {
      continue;
    }
    // The state is read again because an earlier hook may have switched the node back. Inside an
    // enclosing build, a component that has not awoken is left to the wake queue, while one that
    // has is enabled now.
    if (!component->node().activeInHierarchy()) {
      component->RunDisable();
    } else if (!building || component->awoken_) {
      component->RunAwake();
      component->RunEnable();
    }
  }
}

// Works from the top down, since each child reads its parent's fresh flag: an activeSelf child of
// an inactive parent gets false.
void Node::RefreshActiveInHierarchy() {
  activeInHierarchy_ = activeSelf_ && (parent_ == nullptr || parent_->activeInHierarchy_);
  for (const auto& child : children_) {
    child->RefreshActiveInHierarchy();
  }
}

void Node::CollectSubtree(std::vector<Node*>& nodes) {
  nodes.push_back(this);
  for (const auto& child : children_) {
    child->CollectSubtree(nodes);
  }
}

void Node::SetParent(Node* parent, bool keepWorldPlacement) {
  if (parent == parent_) {
    return;
  }
  assert((parent == nullptr || (parent != this && !parent->IsChildOf(*this))) &&
         "a node cannot become a child of itself or of its own descendants");
  // World placement is read before the move, since the same local values would mean another place
  // under the new parent.
  const Vector3 worldPosition = transform_.position();
  const Quaternion worldRotation = transform_.rotation();
  // A new parent can switch the subtree on or off; the hooks then run as for SetActive.
  ChangeActivity([this, parent] { world_.MoveNode(*this, parent); });
  if (keepWorldPlacement) {
    transform_.SetPositionAndRotation(worldPosition, worldRotation);
  }
}

bool Node::IsChildOf(const Node& ancestor) const {
  for (const Node* node = parent_; node != nullptr; node = node->parent_) {
    if (node == &ancestor) {
      return true;
    }
  }
  return false;
}

// For "arm/hand" it finds the first child named "arm" and searches that one for "hand". It does
// not go back to try a second "arm" if the first has no such child.
Node* Node::FindChild(std::string_view path) const {
  const size_t slash = path.find('/');
  const std::string_view first = path.substr(0, slash);
  for (const auto& child : children_) {
    if (child->name_ == first) {
      return slash == std::string_view::npos ? child.get()
                                             : child->FindChild(path.substr(slash + 1));
    }
  }
  return nullptr;
}

size_t Node::SiblingIndex() const {
  const auto& siblings = const_cast<World&>(world_).OwnerList(*this);
  auto found = std::find_if(siblings.begin(), siblings.end(),
                            [this](const auto& sibling) { return sibling.get() == this; });
  return static_cast<size_t>(found - siblings.begin());
}

void Node::SetSiblingIndex(size_t index) {
  auto& siblings = world_.OwnerList(*this);
  const size_t current = SiblingIndex();
  // The index is the final position, counted with this node taken out: in A, B, C, moving A to 1
  // gives B, A, C. Too large an index means last.
  index = std::min(index, siblings.size() - 1);
  std::unique_ptr<Node> self = std::move(siblings[current]);
  siblings.erase(siblings.begin() + static_cast<std::ptrdiff_t>(current));
  siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(index), std::move(self));
}

void Node::SetAsLastSibling() {
  SetSiblingIndex(world_.OwnerList(*this).size() - 1);
}

Component& Node::Attach(std::unique_ptr<Component> component) {
  Component& attached = *component;
  // The node link comes first, so it is in place before registration and before any hook can ask
  // for the node.
  attached.node_ = this;
  components_.push_back(std::move(component));
  world_.Register(attached);
  assert(world_.IsBuilding() &&
         "AddComponent outside a World::BuildScope: open one around the code that builds, "
         "set the fields, and let it close (Awake and OnEnable run then)");
  if (world_.IsBuilding()) {
    world_.QueueWake(attached);
  } else if (activeInHierarchy_) {
    attached.RunAwake();
    attached.RunEnable();
  }
  return attached;
}

// Hands ownership to the caller with the parent link cleared. Active flags are not recomputed
// here; SetParent gets that from ChangeActivity.
std::unique_ptr<Node> Node::DetachChild(Node& child) {
  auto found = std::find_if(children_.begin(), children_.end(),
                            [&child](const auto& owned) { return owned.get() == &child; });
  assert(found != children_.end());
  std::unique_ptr<Node> detached = std::move(*found);
  children_.erase(found);
  detached->parent_ = nullptr;
  return detached;
}

}  // namespace engine
