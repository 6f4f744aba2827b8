#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class World;

// A scene is a builder that fills a fresh world with its nodes.
struct SceneEntry {
  int index = -1;
  std::string name;
  std::function<void(World&)> build;
};

// The scenes a game offers, by build index and by name.
class SceneRegistry {
 public:
  // Programmer error to register an index or a name twice.
  void Register(int index, std::string name, std::function<void(World&)> build);
  const SceneEntry* Find(int index) const;
  const SceneEntry* Find(std::string_view name) const;
  size_t Count() const { return scenes_.size(); }
  // In the order they were registered.
  const std::vector<SceneEntry>& entries() const { return scenes_; }

 private:
  std::vector<SceneEntry> scenes_;
};

}  // namespace engine
