#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace engine {

enum class AudioRolloff { Logarithmic, Linear };

// A sound emitter on a node. Fields are set by scene builders; Play and
// PlayOneShot go to the world's audio back end.
class AudioSource : public Component {
 public:
  AudioClipRef clip;
  float volume = 1.0f;  // [0, 1]
  float pitch = 1.0f;   // playback speed factor
  bool loop = false;
  bool playOnAwake = false;
  bool mute = false;
  float spatialBlend = 0.0f;   // 0 = flat 2D, 1 = fully 3D
  float minDistance = 1.0f;    // metres: full volume inside
  float maxDistance = 500.0f;  // metres: silent (linear) or no further roll-off beyond
  AudioRolloff rolloff = AudioRolloff::Logarithmic;
  float dopplerLevel = 1.0f;
  bool bypassEffects = false;
  bool bypassListenerEffects = false;
  bool bypassReverbZones = false;

  void Play();
  void PlayOneShot(const AudioClipRef& oneShotClip, float volumeScale = 1.0f);
  void Stop();
  // True while the clip of the last Play has not run to its end (or loops).
  bool isPlaying() const;

 protected:
  void Awake() override;
  void OnDisable() override;

 private:
  double playStartedAt_ = -1.0;  // unscaled seconds
  bool playing_ = false;
};

}  // namespace engine
