#pragma once

#include "engine/core/Component.h"

namespace engine {

class World;

// The ears of the scene, normally on the main camera. With no enabled
// listener the scene is silent.
class AudioListener : public Component {
 public:
  // The first enabled listener on an active node, or none.
  static AudioListener* Active(World& world);
};

}  // namespace engine
