#pragma once

#include "engine/core/Component.h"

namespace engine {

class World;

// A low-pass over everything a listener hears, for muffled hearing (the head under water).
// gainHF scales the high frequencies (from a few kHz up) on top of gain, which scales the
// whole sound.
struct AudioLowPass {
  float gain = 1.0f;    // [0, 1]
  float gainHF = 1.0f;  // [0, 1]: 1 = no filtering, 0.1 = strongly muffled

  bool IsNone() const { return gain >= 1.0f && gainHF >= 1.0f; }
  bool operator==(const AudioLowPass&) const = default;
};

// The ears of the scene, normally on the main camera. With no enabled
// listener the scene is silent.
class AudioListener : public Component {
 public:
  // Applies to every source but those that bypass listener effects, from the next audio phase.
  AudioLowPass lowPass;

  // The first enabled listener on an active node, or none.
  static AudioListener* Active(World& world);
};

}  // namespace engine
