#pragma once

#include "engine/core/Component.h"

namespace game {

// Spins its object about one of its own axes by `speed` degrees every frame, however long the
// frame (and so also while the game stands still).
class Rotate : public engine::Component {
 public:
  enum class axis { x = 0, y = 1, z = 2 };

  axis _axis = axis::y;
  float speed = 1.0f;  // degrees per frame

 protected:
  void Update() override;
};

}  // namespace game
