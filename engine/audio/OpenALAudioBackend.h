#pragma once

#include <memory>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/core/Result.h"

namespace engine {

// Plays through OpenAL Soft. Each source that calls Play gets its own OpenAL
// voice (freed with the source); one-shots share a small pool, the oldest
// giving way when all are busy. Voices are placed relative to the listener
// every frame, so the listener's node moves and turns the whole scene, and an
// absent or disabled listener silences it. The listener's low-pass goes through
// EFX; a device without it plays unfiltered.
class OpenALAudioBackend final : public AudioBackend {
 public:
  static constexpr int kOneShotVoices = 16;

  // The system's default output device. Fails, with one log line, when there is
  // none (no sound card); the caller then keeps the null back end.
  static Result<std::unique_ptr<AudioBackend>> Open();
  // A device that mixes only when Render asks: deterministic output for tests
  // and offline rendering. Stereo, no HRTF, no limiter.
  static Result<std::unique_ptr<OpenALAudioBackend>> OpenLoopback(int sampleRateHz);

  ~OpenALAudioBackend() override;

  void Play(const AudioSource& source, const AudioClipRef& clip, bool oneShot, float volumeScale,
            const AudioListener* listener) override;
  void Stop(const AudioSource& source) override;
  void Release(const AudioSource& source) override;
  void Update(World& world) override;

  // Loopback devices only: mixes the next `frames` frames as interleaved stereo
  // samples (left, right) in [-1, 1].
  std::vector<float> Render(int frames);
  // Clips uploaded to OpenAL and still referenced by someone.
  size_t bufferCount() const;

 private:
  struct Impl;
  explicit OpenALAudioBackend(std::unique_ptr<Impl> impl);

  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
