#pragma once

#include <cstdint>
#include <memory>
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
  AudioBackend() = default;
  AudioBackend(const AudioBackend&) = delete;
  AudioBackend& operator=(const AudioBackend&) = delete;
  virtual ~AudioBackend();

  // `listener` is null when the scene has no enabled listener (then nothing is heard).
  // A one-shot plays alongside whatever the source already plays; a Play replaces
  // the source's own clip.
  virtual void Play(const AudioSource& source, const AudioClipRef& clip, bool oneShot,
                    float volumeScale, const AudioListener* listener) = 0;
  // Stops the source's clip and its one-shots.
  virtual void Stop(const AudioSource& source) = 0;
  // The source is going away: whatever the back end holds for it is freed.
  virtual void Release(const AudioSource& /*source*/) {}
  // Once a frame in the audio phase: follows the listener and moving sources,
  // applies changed source settings and recycles finished voices.
  virtual void Update(World& /*world*/) {}

  // The world's back end; a null one is installed if none was provided.
  static AudioBackend& Of(World& world);
  // Makes `backend` the world's (replacing any earlier one) and runs its Update
  // in the audio phase of every frame while it stays installed.
  static AudioBackend& Install(World& world, std::unique_ptr<AudioBackend> backend);

 private:
  World* world_ = nullptr;    // set by Install
  uint64_t frameHookId_ = 0;  // the world's audio-phase hook, removed with the back end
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

// Plays nothing and records what would have played, for headless runs and tests. The record
// holds at least the last kRecordLimit plays: a headless run of hours keeps its memory flat.
class NullAudioBackend : public AudioBackend {
 public:
  static constexpr size_t kRecordLimit = 4096;

  void Play(const AudioSource& source, const AudioClipRef& clip, bool oneShot, float volumeScale,
            const AudioListener* listener) override;
  void Stop(const AudioSource& source) override;

  const std::vector<PlayedSound>& played() const { return played_; }  // oldest first
  size_t CountPlayed(const std::string& clipName) const;
  void Clear() { played_.clear(); }

 private:
  std::vector<PlayedSound> played_;
};

}  // namespace engine
