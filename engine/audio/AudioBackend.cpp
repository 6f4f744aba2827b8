#include "engine/audio/AudioBackend.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"

namespace engine {

AudioBackend& AudioBackend::Of(World& world) {
  if (AudioBackend* backend = world.services().Find<AudioBackend>()) {
    return *backend;
  }
  return world.services().Provide<AudioBackend>(std::make_unique<NullAudioBackend>());
}

void NullAudioBackend::Play(const AudioSource& source, const AudioClip& clip, bool oneShot,
                            float volumeScale, const AudioListener* listener) {
  played_.push_back(PlayedSound{clip.name(), source.node().name(), source.volume * volumeScale,
                                source.pitch, oneShot, listener != nullptr && !source.mute,
                                source.world().clock().unscaledTime()});
}

void NullAudioBackend::Stop(const AudioSource& /*source*/) {}

size_t NullAudioBackend::CountPlayed(const std::string& clipName) const {
  return std::count_if(played_.begin(), played_.end(),
                       [&clipName](const PlayedSound& sound) { return sound.clip == clipName; });
}

}  // namespace engine
