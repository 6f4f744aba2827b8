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
  float dopplerLevel = 1.0f;  // 0 = no pitch shift from motion, 1 = physical
  bool bypassEffects = false;
  bool bypassListenerEffects = false;
  bool bypassReverbZones = false;

  // Plays `clip` from its start, replacing what Play started before.
  void Play();
  // Plays a clip over whatever the source plays; settings changed later apply to it too.
  void PlayOneShot(const AudioClipRef& oneShotClip, float volumeScale = 1.0f);
  // Stops the clip and every one-shot of this source.
  void Stop();
  // True while the clip of the last Play has not run to its end (or loops).
  bool isPlaying() const;

 protected:
  void Awake() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  double playStartedAt_ = -1.0;  // unscaled seconds
  bool playing_ = false;
};

}  // namespace engine
