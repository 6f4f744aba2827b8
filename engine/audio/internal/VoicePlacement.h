#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/math/Vector.h"

namespace engine {

// The listener's ears in world space.
struct ListenerPose {
  Vector3 position = kVectorZero;  // metres
  Quaternion rotation = kQuaternionIdentity;
  Vector3 velocity = kVectorZero;  // metres per second
};

// A source's 3D settings, copied from its AudioSource.
struct SpatialSettings {
  float spatialBlend = 0.0f;   // [0, 1]
  float minDistance = 1.0f;    // metres
  float maxDistance = 500.0f;  // metres
  AudioRolloff rolloff = AudioRolloff::Logarithmic;
  float dopplerLevel = 1.0f;

  static SpatialSettings Of(const AudioSource& source);
};

// Where and how loud a voice sounds, in OpenAL's listener space: right-handed,
// the listener at the origin looking down -Z with +Y up. Distance attenuation is
// already in `gain`; the position only gives the direction (and the Doppler axis).
struct VoicePlacement {
  float gain = 1.0f;               // [0, 1], before the source's volume
  Vector3 position = kVectorZero;  // unit length, or zero for a flat 2D voice
  Vector3 velocity = kVectorZero;  // metres per second relative to the listener
};

// Distance roll-off: logarithmic is min/d (held from maxDistance on), linear
// falls from 1 at minDistance to 0 at maxDistance.
float DistanceGain(AudioRolloff rolloff, float distance, float minDistance, float maxDistance);

// The blend mixes a flat voice (full gain, straight ahead) with the 3D one.
VoicePlacement PlaceVoice(const SpatialSettings& settings, Vector3 sourcePosition,
                          Vector3 sourceVelocity, const ListenerPose& listener);

}  // namespace engine
