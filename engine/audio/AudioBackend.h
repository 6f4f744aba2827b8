#pragma once

#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

class AudioListener;
class AudioSource;
class World;

// Where sources' sounds go: a real device, or the null back end.
class AudioBackend {
 public:
  virtual ~AudioBackend() = default;

  // `listener` is null when the scene has no enabled listener (then nothing is heard).
  virtual void Play(const AudioSource& source, const AudioClip& clip, bool oneShot,
                    float volumeScale, const AudioListener* listener) = 0;
  virtual void Stop(const AudioSource& source) = 0;

  // The world's back end; a null one is installed if none was provided.
  static AudioBackend& Of(World& world);
};

// One sound that a source asked to play.
struct PlayedSound {
  std::string clip;
  std::string sourceNode;
  float volume;  // source volume × one-shot scale
  float pitch;
  bool oneShot;
  bool audible;  // a listener was enabled and the source not muted
  double time;   // unscaled seconds
};

// Plays nothing and records what would have played, for headless runs and tests.
class NullAudioBackend : public AudioBackend {
 public:
  void Play(const AudioSource& source, const AudioClip& clip, bool oneShot, float volumeScale,
            const AudioListener* listener) override;
  void Stop(const AudioSource& source) override;

  const std::vector<PlayedSound>& played() const { return played_; }
  size_t CountPlayed(const std::string& clipName) const;
  void Clear() { played_.clear(); }

 private:
  std::vector<PlayedSound> played_;
};

}  // namespace engine
