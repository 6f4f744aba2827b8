/*
 * Wraps one EFX low-pass filter object that all voices share. Open looks up the entry points and
 * makes the filter, Attach writes changed settings into it through Configure and then connects a
 * voice, and Close deletes it. A filter_ of 0 marks the device as unable to filter, and Attach
 * then returns false.
 */
#include "engine/audio/internal/OpenALLowPass.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {
namespace {

template <typename Function>
void LookUp(Function& function, const char* name) {
  function = reinterpret_cast<Function>(alGetProcAddress(name));
}

}  // namespace

bool OpenALLowPass::Open(ALCdevice* device) {
  if (alcIsExtensionPresent(device, ALC_EXT_EFX_NAME) != ALC_TRUE) {
    return false;
  }
  LookUp(genFilters_, "alGenFilters");
  LookUp(deleteFilters_, "alDeleteFilters");
  LookUp(filteri_, "alFilteri");
  LookUp(filterf_, "alFilterf");
  if (genFilters_ == nullptr || deleteFilters_ == nullptr || filteri_ == nullptr ||
      filterf_ == nullptr) {
    return false;
  }

  // Clears any older error, so the check below reports on genFilters_ alone.
  alGetError();
  ALuint filter = 0;
  genFilters_(1, &filter);
  if (alGetError() != AL_NO_ERROR) {
    return false;
  }
  filteri_(filter, AL_FILTER_TYPE, AL_FILTER_LOWPASS);
  if (alGetError() != AL_NO_ERROR) {
    deleteFilters_(1, &filter);
    return false;
  }
  // Stored only once the low-pass type is accepted, so Attach never meets a half-made filter.
  filter_ = filter;
  configured_ = AudioLowPass{};
  return true;
}

void OpenALLowPass::Close() {
  if (filter_ != 0) {
    deleteFilters_(1, &filter_);
    filter_ = 0;
  }
}

bool OpenALLowPass::Attach(ALuint voice, const AudioLowPass& lowPass) {
  if (filter_ == 0) {
    if (!reportedMissing_ && !lowPass.IsNone()) {
      reportedMissing_ = true;
      Log::Warning("this audio device has no EFX filters; muffled sound plays unfiltered");
    }
    return false;
  }
  if (lowPass.IsNone()) {
    alSourcei(voice, AL_DIRECT_FILTER, AL_FILTER_NULL);
    return true;
  }
  // An error left by earlier calls would otherwise look like a failure of Configure or of the
  // attachment.
  alGetError();
  if (!Configure(lowPass)) {
    return false;
  }
  alSourcei(voice, AL_DIRECT_FILTER, static_cast<ALint>(filter_));
  return alGetError() == AL_NO_ERROR;
}

bool OpenALLowPass::Configure(const AudioLowPass& lowPass) {
  // Once per change of settings, however many voices are attached after it.
  if (lowPass == configured_) {
    return true;
  }
  filterf_(filter_, AL_LOWPASS_GAIN, std::clamp(lowPass.gain, 0.0f, 1.0f));
  filterf_(filter_, AL_LOWPASS_GAINHF, std::clamp(lowPass.gainHF, 0.0f, 1.0f));
  if (alGetError() != AL_NO_ERROR) {
    return false;
  }
  // Keeps the unclamped request: a gain of 1.5 is sent as 1.0 but remembered as 1.5, so the same
  // request matches next time. A failure above leaves the old value, so the next Attach tries
  // again.
  configured_ = lowPass;
  return true;
}

}  // namespace engine
