#include "engine/audio/internal/VoicePlacement.h"

#include <algorithm>

namespace engine {
namespace {

// Past this relative speed the Doppler shift stops growing, so a teleport (a
// respawn, a scene cut) makes a short blip instead of a wild pitch sweep.
constexpr float kMaxDopplerSpeed = 60.0f;  // metres per second

// Our world is left-handed (+Z forward); OpenAL's is right-handed (-Z forward).
Vector3 ToOpenAL(Vector3 listenerLocal) {
  return {listenerLocal.x, listenerLocal.y, -listenerLocal.z};
}

}  // namespace

SpatialSettings SpatialSettings::Of(const AudioSource& source) {
  return {source.spatialBlend, source.minDistance, source.maxDistance, source.rolloff,
          source.dopplerLevel};
}

float DistanceGain(AudioRolloff rolloff, float distance, float minDistance, float maxDistance) {
  const float nearest = std::max(minDistance, 0.0f);
  if (distance <= nearest) {
    return 1.0f;
  }
  switch (rolloff) {
    case AudioRolloff::Logarithmic:
      return nearest / std::max(std::min(distance, maxDistance), nearest);
    case AudioRolloff::Linear:
      if (maxDistance <= nearest) {
        return 0.0f;
      }
      return std::clamp(1.0f - (distance - nearest) / (maxDistance - nearest), 0.0f, 1.0f);
  }
  return 1.0f;
}

VoicePlacement PlaceVoice(const SpatialSettings& settings, Vector3 sourcePosition,
                          Vector3 sourceVelocity, const ListenerPose& listener) {
  const float blend = std::clamp(settings.spatialBlend, 0.0f, 1.0f);
  if (blend <= 0.0f) {
    return {};
  }

  // Into the listener's frame (rotation only: a scaled camera does not shrink distances).
  const Quaternion toListener = glm::inverse(listener.rotation);
  const Vector3 offset = ToOpenAL(toListener * (sourcePosition - listener.position));
  const float distance = glm::length(offset);

  VoicePlacement placement;
  const float attenuation =
      DistanceGain(settings.rolloff, distance, settings.minDistance, settings.maxDistance);
  placement.gain = (1.0f - blend) + blend * attenuation;

  // Direction: straight ahead for the flat part, towards the source for the 3D part.
  const Vector3 ahead{0.0f, 0.0f, -1.0f};
  const Vector3 towards = distance > 1e-4f ? offset / distance : ahead;
  const Vector3 direction = (1.0f - blend) * ahead + blend * towards;
  const float directionLength = glm::length(direction);
  placement.position = directionLength > 1e-4f ? direction / directionLength : ahead;

  // OpenAL sees a still listener and the relative motion, scaled by the Doppler level.
  Vector3 velocity = ToOpenAL(toListener * (sourceVelocity - listener.velocity)) *
                     (std::max(settings.dopplerLevel, 0.0f) * blend);
  const float speed = glm::length(velocity);
  if (speed > kMaxDopplerSpeed) {
    velocity *= kMaxDopplerSpeed / speed;
  }
  placement.velocity = velocity;
  return placement;
}

}  // namespace engine
