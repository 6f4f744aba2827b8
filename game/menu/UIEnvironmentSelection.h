#pragma once

#include "engine/core/Component.h"

namespace game {

// The map screen: stores the environment's number (1-based, as the scene names count) and goes
// on to the level list in a career, to the weapon in a team deathmatch.
class UIEnvironmentSelection : public engine::Component {
 public:
  void OnEnvironment(int environment);
  void OnNext();
};

}  // namespace game
