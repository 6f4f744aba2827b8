/*
 * Defines the element of the scene tree and the typed component lookups on it. A node owns its
 * children and components, while the link to its parent is a plain back pointer. AddComponent
 * builds the typed object and hands it to the untyped Attach, which stores it and arranges its
 * waking. Lookups use dynamic_cast in the order of attachment, so asking for a base class also
 * finds the types derived from it.
 */
#pragma once

#include <cassert>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"

namespace engine {

class World;

// A scene object: name, tag, layer, active flag, transform, ordered children
// and components. Nodes are made and destroyed through the World, which owns
// them; hold a Handle<Node> to keep a reference.
class Node : public Trackable {
 public:
  static constexpr int kLayerCount = 32;

  ~Node() override;

  World& world() const { return world_; }

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  void SetLayer(int layer);

  // activeSelf is the node's own switch; activeInHierarchy also needs every ancestor's switch to
  // be on.
  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  // Hierarchy. A node keeps its world placement when it changes parent unless asked not to.
  Node* parent() const { return parent_; }
  Node& root();
  // May run enable and disable hooks before it returns, when the new parent's activity differs.
  // The parent must not be this node or one below it.
  void SetParent(Node* parent, bool keepWorldPlacement = true);
  size_t ChildCount() const { return children_.size(); }
  // An index past the last child throws std::out_of_range.
  Node& Child(size_t index) const { return *children_.at(index); }
  // A direct child by name, or a path of names separated by '/'.
  Node* FindChild(std::string_view path) const;
  bool IsChildOf(const Node& ancestor) const;
  size_t SiblingIndex() const;
  void SetSiblingIndex(size_t index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();

  // Components. AddComponent is called inside a World::BuildScope; the
  // component wakes when the outermost scope closes (if the node is active
  // then, else when it first becomes active).
  template <typename T, typename... Args>
  T& AddComponent(Args&&... args);
  template <typename T>
  T* GetComponent() const;
  template <typename T>
  std::vector<T*> GetComponents() const;
  template <typename T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <typename T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <typename T>
  T* GetComponentInParent() const;
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Handle::Live reads this to return null while Handle::Get still finds the node.
  bool IsBeingDestroyed() const override { return destroyPending_; }

 private:
  friend class World;
  // Private, so that nodes are made through the World, which is a friend.
  Node(World& world, std::string name);

  Component& Attach(std::unique_ptr<Component> component);
  void ChangeActivity(const std::function<void()>& change);
  void RefreshActiveInHierarchy();
  void CollectSubtree(std::vector<Node*>& nodes);
  std::unique_ptr<Node> DetachChild(Node& child);

  World& world_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  // Cached result of activeSelf_ and the parent's own cached flag; it must be refreshed down the
  // subtree whenever either changes.
  bool activeInHierarchy_ = true;
  bool destroyPending_ = false;
  // Initialised before the parent, children and components members, so Transform's constructor
  // must not read those through the node it is given.
  Transform transform_{*this};
  // Not owned; null for a node without a parent.
  Node* parent_ = nullptr;
  std::vector<std::unique_ptr<Node>> children_;
  // Declared last and so destroyed first: components go before the children, transform and names
  // they may still refer to.
  std::vector<std::unique_ptr<Component>> components_;
};

template <typename T, typename... Args>
T& Node::AddComponent(Args&&... args) {
  static_assert(std::is_base_of_v<Component, T>,
                "AddComponent needs a type derived from Component");
  // The object was just made as a T, so static_cast is enough to get the type back from the base
  // reference.
  return static_cast<T&>(Attach(std::make_unique<T>(std::forward<Args>(args)...)));
}

template <typename T>
T* Node::GetComponent() const {
  for (const auto& component : components_) {
    if (auto* typed = dynamic_cast<T*>(component.get())) {
      return typed;
    }
  }
  return nullptr;
}

template <typename T>
std::vector<T*> Node::GetComponents() const {
  std::vector<T*> found;
  for (const auto& component : components_) {
    if (auto* typed = dynamic_cast<T*>(component.get()); typed != nullptr) {
      found.push_back(typed);
    }
  }
  return found;
}

template <typename T>
T* Node::GetComponentInChildren(bool includeInactive) const {
  // An inactive node makes everything below it inactive too, so the whole branch can be skipped.
  if (!includeInactive && !activeInHierarchy_) {
    return nullptr;
  }
  if (T* own = GetComponent<T>()) {
    return own;
  }
  // Depth first: with children B and C, a match anywhere under B wins over one on C itself.
  for (const auto& child : children_) {
    if (T* found = child->GetComponentInChildren<T>(includeInactive)) {
      return found;
    }
  }
  return nullptr;
}

template <typename T>
std::vector<T*> Node::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> found;
  if (!includeInactive && !activeInHierarchy_) {
    return found;
  }
  // The node's own matches come first, then each child's whole branch in sibling order.
  for (T* own : GetComponents<T>()) {
    found.push_back(own);
  }
  for (const auto& child : children_) {
    for (T* inChild : child->GetComponentsInChildren<T>(includeInactive)) {
      found.push_back(inChild);
    }
  }
  return found;
}

template <typename T>
T* Node::GetComponentInParent() const {
  // The search starts at this node, not its parent, and takes no notice of active flags.
  for (const Node* node = this; node != nullptr; node = node->parent_) {
    if (T* found = node->GetComponent<T>()) {
      return found;
    }
  }
  return nullptr;
}

// Defined here because it needs the complete Node type. The node link is set in Attach, after
// construction, so a component's constructor cannot call this.
template <typename T>
T* Component::GetComponent() const {
  return node_->GetComponent<T>();
}

}  // namespace engine
