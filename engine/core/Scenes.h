#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class World;

// One piece of the work of a staged load that can be done before the scene is built, while the
// scene being left still runs (reading the map, baking meshes, decoding sounds into the caches
// the builder then takes them from). `weight` is its share of the load, in any unit, > 0.
struct SceneLoadStep {
  float weight = 1.0f;
  std::function<void()> run;
};

// A scene is a builder that fills a fresh world with its nodes, and, for a staged load, the
// steps that prepare it (none for a scene that builds quickly).
struct SceneEntry {
  int index = -1;
  std::string name;
  std::function<void(World&)> build;
  std::function<std::vector<SceneLoadStep>()> prepare;
  float buildWeight = 1.0f;  // the builder's own share, in the steps' unit
};

// How far a staged load has come: its steps' and the build's weights done over their sum.
class SceneLoad {
 public:
  const SceneEntry& scene() const { return *scene_; }
  float progress() const { return progress_; }  // [0, 1]; 1 once the scene is built
  bool isDone() const { return done_; }
  // An immediate load asked for meanwhile, or another staged one, replaced this one.
  bool wasReplaced() const { return replaced_; }

 private:
  friend class World;
  explicit SceneLoad(const SceneEntry& scene) : scene_(&scene) {}

  const SceneEntry* scene_;
  std::vector<SceneLoadStep> steps_;
  size_t nextStep_ = 0;
  float doneWeight_ = 0.0f;
  float totalWeight_ = 0.0f;
  float progress_ = 0.0f;
  bool done_ = false;
  bool replaced_ = false;
};

// The scenes a game offers, by build index and by name.
class SceneRegistry {
 public:
  // Programmer error to register an index or a name twice.
  void Register(int index, std::string name, std::function<void(World&)> build,
                std::function<std::vector<SceneLoadStep>()> prepare = {}, float buildWeight = 1.0f);
  const SceneEntry* Find(int index) const;
  const SceneEntry* Find(std::string_view name) const;
  size_t Count() const { return scenes_.size(); }
  // In the order they were registered.
  const std::vector<SceneEntry>& entries() const { return scenes_; }

 private:
  std::vector<SceneEntry> scenes_;
};

}  // namespace engine
