/*
 * Keeps the list of scenes a game can load and looks them up by build index or by name with a
 * linear search. An index or name that matches nothing gives null, which the callers in World log
 * and turn into a refused load.
 */
#include "engine/core/Scenes.h"

#include <algorithm>
#include <cassert>

namespace engine {

void SceneRegistry::Register(int index, std::string name, std::function<void(World&)> build,
                             std::function<std::vector<SceneLoadStep>()> prepare,
                             float buildWeight) {
  assert(Find(index) == nullptr && "a scene index may be registered only once");
  assert(Find(name) == nullptr && "a scene name may be registered only once");
  assert(buildWeight > 0.0f && "a scene's build weight is its share of the load, > 0");
  scenes_.push_back(
      SceneEntry{index, std::move(name), std::move(build), std::move(prepare), buildWeight});
}

// The result points into scenes_, so a later Register may move the entries and leave it dangling.
// World holds such pointers for the pending and active scenes.
const SceneEntry* SceneRegistry::Find(int index) const {
  auto found = std::find_if(scenes_.begin(), scenes_.end(),
                            [index](const SceneEntry& entry) { return entry.index == index; });
  return found == scenes_.end() ? nullptr : &*found;
}

const SceneEntry* SceneRegistry::Find(std::string_view name) const {
  auto found = std::find_if(scenes_.begin(), scenes_.end(),
                            [name](const SceneEntry& entry) { return entry.name == name; });
  return found == scenes_.end() ? nullptr : &*found;
}

}  // namespace engine
