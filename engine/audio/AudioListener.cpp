/*
 * Searches the world's listeners afresh on each call, so no cached choice can go stale.
 */
#include "engine/audio/AudioListener.h"

#include "engine/core/World.h"

namespace engine {

AudioListener* AudioListener::Active(World& world) {
  for (AudioListener* listener : world.FindComponents<AudioListener>()) {
    if (listener->IsActiveAndEnabled()) {
      return listener;
    }
  }
  return nullptr;
}

}  // namespace engine
