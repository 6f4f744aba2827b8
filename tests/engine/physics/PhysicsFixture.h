#pragma once

#include <concepts>
#include <ostream>
#include <string>
#include <vector>

#include "support/WorldFixture.h"
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"

namespace physics_test {

using engine::Vector3;

// A world with helpers that build collider nodes, their fields set before they wake.
class PhysicsTest : public testing_support::WorldTest {
 protected:
  engine::PhysicsWorld& physics() { return engine::PhysicsWorld::Of(world); }

  engine::Node& NodeAt(const std::string& name, Vector3 position, int layer = 0,
                       engine::Node* parent = nullptr) {
    engine::Node& node = world.CreateNode(name, parent);
    node.SetLayer(layer);
    node.transform().SetPosition(position);
    return node;
  }

  template <typename T, typename Setup>
  T& Add(engine::Node& node, Setup&& setup) {
    engine::World::BuildScope scope(world);
    T& component = node.AddComponent<T>();
    setup(component);
    return component;
  }

  engine::BoxCollider& Box(const std::string& name, Vector3 position, Vector3 size, int layer = 0,
                           engine::Node* parent = nullptr) {
    return Add<engine::BoxCollider>(NodeAt(name, position, layer, parent),
                                    [&](engine::BoxCollider& box) { box.size = size; });
  }

  engine::SphereCollider& Sphere(const std::string& name, Vector3 position, float radius,
                                 int layer = 0) {
    return Add<engine::SphereCollider>(NodeAt(name, position, layer),
                                       [&](engine::SphereCollider& ball) { ball.radius = radius; });
  }

  // A 40 x 1 x 40 m slab whose top is at y = top.
  engine::BoxCollider& Floor(float top = 0.0f, const std::string& name = "Floor", int layer = 0) {
    return Box(name, Vector3(0.0f, top - 0.5f, 0.0f), Vector3(40.0f, 1.0f, 40.0f), layer);
  }
};

// A row of a table of cases, named in test names and failure messages.
struct NamedCase {
  std::string name;
};

template <typename Case>
requires std::derived_from<Case, NamedCase>
void PrintTo(const Case& row, std::ostream* out) {
  *out << row.name;
}

template <typename Case>
std::string CaseName(const testing::TestParamInfo<Case>& row) {
  return row.param.name;
}

// Writes every trigger event its node hears as "enter Other" / "exit Other".
class TriggerLog : public engine::Component {
 public:
  std::vector<std::string> events;

  void OnTriggerEnter(engine::Component& other) override {
    events.push_back("enter " + other.node().name());
  }
  void OnTriggerExit(engine::Component& other) override {
    events.push_back("exit " + other.node().name());
  }
};

}  // namespace physics_test
