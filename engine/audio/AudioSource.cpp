/*
 * Passes a source's play and stop requests to the world's audio back end, and keeps its own
 * estimate of whether the clip still runs. Starting a sound installs a back end if there is none;
 * stopping and destroying only look for one. isPlaying never asks the back end: it works from the
 * start time, pitch and clip length.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/World.h"

namespace engine {

void AudioSource::Awake() {
  if (playOnAwake) {
    Play();
  }
}

void AudioSource::OnDisable() {
  Stop();
}

void AudioSource::OnDestroy() {
  if (AudioBackend* backend = world().services().Find<AudioBackend>()) {
    backend->Release(*this);
  }
}

void AudioSource::Play() {
  if (!clip || !IsActiveAndEnabled()) {
    return;
  }
  playing_ = true;
  playStartedAt_ = world().clock().unscaledTime();
  AudioBackend::Of(world()).Play(*this, clip, false, 1.0f, AudioListener::Active(world()));
}

void AudioSource::PlayOneShot(const AudioClipRef& oneShotClip, float volumeScale) {
  if (!oneShotClip || !IsActiveAndEnabled()) {
    return;
  }
  AudioBackend::Of(world()).Play(*this, oneShotClip, true, volumeScale,
                                 AudioListener::Active(world()));
}

void AudioSource::Stop() {
  playing_ = false;
  // One-shots stop too, and they leave no trace in playing_: always tell the back end.
  // With no back end yet nothing can be sounding.
  if (AudioBackend* backend = world().services().Find<AudioBackend>()) {
    backend->Stop(*this);
  }
}

bool AudioSource::isPlaying() const {
  if (!playing_ || !clip) {
    return false;
  }
  if (loop) {
    return true;
  }
  const double elapsed = world().clock().unscaledTime() - playStartedAt_;
  // At pitch 2 a 3-second clip ends after 1.5 unscaled seconds; a pitch of 0 or below counts as 1.
  return elapsed * (pitch > 0.0f ? pitch : 1.0f) + kTimeEpsilon < clip->lengthSeconds();
}

}  // namespace engine
