#pragma once

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/efx.h>

#include "engine/audio/AudioListener.h"

namespace engine {

// The device's one EFX low-pass filter, shared by every voice. OpenAL copies a filter's
// settings into a voice when it is attached, so the object only holds the latest settings
// and a change reaches a voice when it is attached to it again. A device without ALC_EXT_EFX
// plays everything unfiltered and says so once, the first time a filter is asked for.
class OpenALLowPass {
 public:
  // With the device's context current. False when the device cannot filter.
  bool Open(ALCdevice* device);
  // With the context current, before it is destroyed.
  void Close();

  // Makes `voice` heard through `lowPass` (none: unfiltered). False, leaving the voice
  // unfiltered, when the device cannot filter.
  bool Attach(ALuint voice, const AudioLowPass& lowPass);

 private:
  bool Configure(const AudioLowPass& lowPass);

  // EFX entry points, looked up at run time so that an OpenAL without them still links.
  LPALGENFILTERS genFilters_ = nullptr;
  LPALDELETEFILTERS deleteFilters_ = nullptr;
  LPALFILTERI filteri_ = nullptr;
  LPALFILTERF filterf_ = nullptr;

  ALuint filter_ = 0;  // 0: no EFX
  AudioLowPass configured_;
  bool reportedMissing_ = false;
};

}  // namespace engine
