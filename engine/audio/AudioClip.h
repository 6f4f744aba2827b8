/*
 * Holds decoded sound that does not change once built: the accessors are const and AudioClipRef
 * points to a const clip, so several holders can share one set of samples without copying it.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

// Decoded sound: interleaved float samples in [-1, 1].
class AudioClip {
 public:
  AudioClip(std::string name, std::vector<float> samples, int sampleRate, int channels = 1);

  const std::string& name() const { return name_; }
  const std::vector<float>& samples() const { return samples_; }
  int sampleRate() const { return sampleRate_; }
  int channels() const { return channels_; }
  double lengthSeconds() const;

 private:
  std::string name_;
  std::vector<float> samples_;
  int sampleRate_;
  int channels_;
};

using AudioClipRef = std::shared_ptr<const AudioClip>;

}  // namespace engine
