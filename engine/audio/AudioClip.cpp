/*
 * Builds a clip and derives its length from its sample count.
 */
#include "engine/audio/AudioClip.h"

#include <cassert>

namespace engine {

AudioClip::AudioClip(std::string name, std::vector<float> samples, int sampleRate, int channels)
    : name_(std::move(name)),
      samples_(std::move(samples)),
      sampleRate_(sampleRate),
      channels_(channels) {
  assert(sampleRate > 0 && channels > 0 && "an audio clip needs a sample rate and channels");
}

double AudioClip::lengthSeconds() const {
  // The count covers all channels: 88200 stereo samples at 44100 Hz last 88200 / 2 / 44100 = 1
  // second.
  return static_cast<double>(samples_.size()) / channels_ / sampleRate_;
}

}  // namespace engine
