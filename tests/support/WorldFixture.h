#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/World.h"

namespace testing_support {

inline constexpr double kStep = 1.0 / 60.0;

// Adds a component in a build scope of its own, so it wakes before this returns
// (inside an enclosing scope it waits for that one, like any other).
template <typename T, typename... Args>
T& AddAwake(engine::Node& node, Args&&... args) {
  engine::World::BuildScope scope(node.world());
  return node.template AddComponent<T>(std::forward<Args>(args)...);
}

// Runs a builder in a build scope of its own, so what it adds wakes before this returns.
inline void Built(engine::World& world, const std::function<void()>& build) {
  engine::World::BuildScope scope(world);
  build();
}

// The same for a builder that returns what it built (a pointer, never null).
template <typename Build>
auto& Built(Build build) {
  auto* built = [&] {
    engine::World::BuildScope scope(engine::World::Current());
    return build();
  }();
  return *built;
}

// A fresh world per test, stepped in whole ticks of 1/60 s.
class WorldTest : public ::testing::Test {
 protected:
  void StepFrames(int frames, double step = kStep) {
    for (int i = 0; i < frames; ++i) {
      world.Step(step);
    }
  }

  // Declared before the world, which writes to it while it tears down.
  std::vector<std::string> journal;
  engine::World world;
};

// A component that writes each hook it receives into a shared journal.
class Recorder : public engine::Component {
 public:
  Recorder(std::vector<std::string>& journal, std::string label)
      : journal_(journal), label_(std::move(label)) {}

  int updates = 0;

 protected:
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override {
    ++updates;
    Note("Update");
  }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
  void OnApplicationQuit() override { Note("OnApplicationQuit"); }
  void OnApplicationPause(bool paused) override {
    Note(paused ? "OnApplicationPause(true)" : "OnApplicationPause(false)");
  }
  void OnLowMemory() override { Note("OnLowMemory"); }

 private:
  void Note(const char* hook) { journal_.push_back(label_.empty() ? hook : label_ + "." + hook); }

  std::vector<std::string>& journal_;
  std::string label_;
};

}  // namespace testing_support
