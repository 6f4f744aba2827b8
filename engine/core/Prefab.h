#pragma once

#include <functional>
#include <string>

#include "engine/math/Vector.h"

namespace engine {

class Node;
class World;

// An object template: a named builder that makes a node hierarchy with its
// components and their field values.
class Prefab {
 public:
  using Builder = std::function<void(Node& root)>;

  Prefab() = default;
  Prefab(std::string name, Builder build) : name_(std::move(name)), build_(std::move(build)) {}

  const std::string& name() const { return name_; }
  bool IsEmpty() const { return !build_; }

 private:
  friend Node& Instantiate(const Prefab&, Vector3, Quaternion, Node*);
  std::string name_;
  Builder build_;
};

// Makes a copy of the template at a world position and rotation, under an
// optional parent. Awake and OnEnable run before it returns, Start before the
// next Update. The copy is named after the template.
Node& Instantiate(const Prefab& prefab, Vector3 position, Quaternion rotation,
                  Node* parent = nullptr);

}  // namespace engine
