/*
 * Ties an audio back end to a world and implements the silent one that only records plays. Install
 * hands ownership to the world's services and hooks Update into the audio phase; the destructor
 * takes that hook away again. Of goes through Install too, so the fallback is hooked in the same
 * way.
 */
#include "engine/audio/AudioBackend.h"

#include <algorithm>
#include <cassert>

#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"

namespace engine {

AudioBackend::~AudioBackend() {
  // A back end that was never installed has no world and no hook to remove.
  if (world_ != nullptr) {
    world_->RemovePhaseHook(frameHookId_);
  }
}

AudioBackend& AudioBackend::Of(World& world) {
  if (AudioBackend* backend = world.services().Find<AudioBackend>()) {
    return *backend;
  }
  return Install(world, std::make_unique<NullAudioBackend>());
}

AudioBackend& AudioBackend::Install(World& world, std::unique_ptr<AudioBackend> backend) {
  assert(backend && backend->world_ == nullptr && "install a new back end, and only once");
  AudioBackend& installed = world.services().Provide<AudioBackend>(std::move(backend));
  installed.world_ = &world;
  installed.frameHookId_ =
      world.AddPhaseHook(FramePhase::Audio, [&installed, &world] { installed.Update(world); });
  return installed;
}

void NullAudioBackend::Play(const AudioSource& source, const AudioClipRef& clip, bool oneShot,
                            float volumeScale, const AudioListener* listener) {
  // The oldest half goes at twice the limit, so dropping costs nothing per play on average.
  if (played_.size() >= 2 * kRecordLimit) {
    // At 8192 records the first 4096 are erased, leaving 4096 before the new one is added.
    played_.erase(played_.begin(), played_.begin() + kRecordLimit);
  }
  // Volume plays no part in the audible flag: a sound at volume 0 still counts if there is a
  // listener and no mute.
  played_.push_back(PlayedSound{clip->name(), source.node().name(), source.volume * volumeScale,
                                source.pitch, oneShot, listener != nullptr && !source.mute,
                                source.world().clock().unscaledTime()});
}

void NullAudioBackend::Stop(const AudioSource& /*source*/) {}

size_t NullAudioBackend::CountPlayed(const std::string& clipName) const {
  return std::count_if(played_.begin(), played_.end(),
                       [&clipName](const PlayedSound& sound) { return sound.clip == clipName; });
}

}  // namespace engine
