#include "engine/audio/OpenALAudioBackend.h"

#define AL_ALEXT_PROTOTYPES
#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <unordered_map>

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#ifdef SKIRMISH_HAVE_ALSA
#include <alsa/asoundlib.h>
#endif

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/internal/OpenALLowPass.h"
#include "engine/audio/internal/VoicePlacement.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {
namespace {

// OpenAL refuses a pitch of 0, and far above a few octaves a clip is only a click.
constexpr float kMinPitch = 0.01f;
constexpr float kMaxPitch = 8.0f;
// One-shots may be louder than their source (a volume scale above 1); OpenAL
// would clamp them to 1.
constexpr float kMaxVoiceGain = 4.0f;

struct Voice {
  ALuint source = 0;
  Handle<const AudioSource> owner;
  AudioClipRef clip;  // held while the voice has the clip's buffer attached
  float volumeScale = 1.0f;
  uint64_t startOrder = 0;             // the oldest one-shot gives way first
  Vector3 lastPosition = kVectorZero;  // the owner's, metres, for its velocity
  bool hasLastPosition = false;
  AudioLowPass lowPass;  // what the voice is heard through now
};

// How the listener hears every voice: where its ears are and how muffled they are.
struct Hearing {
  ListenerPose pose;
  AudioLowPass lowPass;
};

struct Buffer {
  AudioClipRef clip;  // keeps the key alive; the buffer goes once no one else holds the clip
  ALuint id = 0;
};

// Clip samples as 16-bit PCM: mono and stereo as they are, more channels folded to mono.
struct Pcm16 {
  std::vector<int16_t> samples;
  ALenum format = AL_FORMAT_MONO16;
};

int16_t ToPcm16(float sample) {
  return static_cast<int16_t>(std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767.0f));
}

Pcm16 ConvertToPcm16(const AudioClip& clip) {
  Pcm16 pcm;
  const std::vector<float>& samples = clip.samples();
  const int channels = clip.channels();
  if (channels <= 2) {
    pcm.format = channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16;
    pcm.samples.reserve(samples.size());
    std::transform(samples.begin(), samples.end(), std::back_inserter(pcm.samples), ToPcm16);
    return pcm;
  }
  const size_t frames = samples.size() / channels;
  pcm.samples.resize(frames);
  for (size_t frame = 0; frame < frames; ++frame) {
    float sum = 0.0f;
    for (int channel = 0; channel < channels; ++channel) {
      sum += samples[frame * channels + channel];
    }
    pcm.samples[frame] = ToPcm16(sum / static_cast<float>(channels));
  }
  return pcm;
}

ALint StateOf(const Voice& voice) {
  ALint state = AL_STOPPED;
  alGetSourcei(voice.source, AL_SOURCE_STATE, &state);
  return state;
}

// Playing, or held while the application is away (nothing else pauses a voice).
bool IsSounding(const Voice& voice) {
  const ALint state = StateOf(voice);
  return state == AL_PLAYING || state == AL_PAUSED;
}

void HoldOrGoOn(Voice& voice, bool hold) {
  if (!voice.clip) {
    return;
  }
  const ALint state = StateOf(voice);
  if (hold && state == AL_PLAYING) {
    alSourcePause(voice.source);
  } else if (!hold && state == AL_PAUSED) {
    alSourcePlay(voice.source);
  }
}

// Every voice is placed in listener space by us, so OpenAL does no distance
// attenuation of its own and the AL listener stays at the origin.
bool ConfigureNewSource(ALuint source) {
  alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
  alSourcef(source, AL_ROLLOFF_FACTOR, 0.0f);
  const bool configured = alGetError() == AL_NO_ERROR;
  // OpenAL 1.1 only promises a maximum of 1; where it refuses more, one-shots are capped there.
  alSourcef(source, AL_MAX_GAIN, kMaxVoiceGain);
  alGetError();
  return configured;
}

Hearing HearingOf(const AudioListener& listener, Vector3 velocity) {
  const Transform& transform = listener.node().transform();
  return Hearing{ListenerPose{transform.position(), transform.rotation(), velocity},
                 listener.lowPass};
}

}  // namespace

struct OpenALAudioBackend::Impl {
  ALCdevice* device = nullptr;
  ALCcontext* context = nullptr;
  bool loopback = false;

  std::unordered_map<const AudioSource*, Voice> ownVoices;
  std::vector<Voice> oneShotVoices;
  std::unordered_map<const AudioClip*, Buffer> buffers;
  uint64_t lastStartOrder = 0;

  Handle<const AudioListener> followedListener;
  Hearing lastHearing;  // kept while there is no listener, which silences everything anyway
  OpenALLowPass lowPass;

  bool reportedVoiceShortage = false;
  bool reportedUploadFailure = false;
  bool held = false;  // every voice waits while the application is in the background

  ~Impl();
  // Voices and the shared filter, with the new context current.
  bool SetUpContext();
  // Several back ends may live at once (tests); each makes its own context current.
  void MakeCurrent() const;

  ALuint BufferFor(const AudioClipRef& clip);
  void PurgeUnusedBuffers();
  Voice* OwnVoice(const AudioSource& source);
  Voice& FreeOneShotVoice();
  void Detach(Voice& voice);
  void StopVoicesOf(const AudioSource& source);

  Hearing FollowListener(const AudioListener* active, double elapsedSeconds);
  void Apply(Voice& voice, const Hearing& hearing, double elapsedSeconds);
  void Filter(Voice& voice, const AudioLowPass& heard);
};

OpenALAudioBackend::Impl::~Impl() {
  if (context != nullptr) {
    MakeCurrent();
    for (auto& [source, voice] : ownVoices) {
      alSourceStop(voice.source);
      alDeleteSources(1, &voice.source);
    }
    for (Voice& voice : oneShotVoices) {
      if (voice.source != 0) {  // 0: set-up failed before this one
        alSourceStop(voice.source);
        alDeleteSources(1, &voice.source);
      }
    }
    for (auto& [clip, buffer] : buffers) {
      alDeleteBuffers(1, &buffer.id);
    }
    lowPass.Close();
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context);
  }
  if (device != nullptr) {
    alcCloseDevice(device);
  }
}

bool OpenALAudioBackend::Impl::SetUpContext() {
  MakeCurrent();
  alGetError();
  alDistanceModel(AL_NONE);
  oneShotVoices.resize(kOneShotVoices);
  for (Voice& voice : oneShotVoices) {
    alGenSources(1, &voice.source);
    if (alGetError() != AL_NO_ERROR || !ConfigureNewSource(voice.source)) {
      voice.source = 0;
      return false;
    }
  }
  // Without EFX the device still plays, unfiltered.
  lowPass.Open(device);
  alGetError();
  return true;
}

void OpenALAudioBackend::Impl::MakeCurrent() const {
  if (alcGetCurrentContext() != context) {
    alcMakeContextCurrent(context);
  }
}

ALuint OpenALAudioBackend::Impl::BufferFor(const AudioClipRef& clip) {
  if (auto found = buffers.find(clip.get()); found != buffers.end()) {
    return found->second.id;
  }
  if (clip->samples().empty()) {
    return 0;
  }

  const Pcm16 pcm = ConvertToPcm16(*clip);
  alGetError();
  ALuint id = 0;
  alGenBuffers(1, &id);
  alBufferData(id, pcm.format, pcm.samples.data(),
               static_cast<ALsizei>(pcm.samples.size() * sizeof(int16_t)), clip->sampleRate());
  if (alGetError() != AL_NO_ERROR) {
    if (alIsBuffer(id)) {
      alDeleteBuffers(1, &id);
    }
    if (!reportedUploadFailure) {
      reportedUploadFailure = true;
      Log::Error("cannot upload the sound '{}' to OpenAL; clips that fail this way stay silent",
                 clip->name());
    }
    return 0;
  }
  buffers.emplace(clip.get(), Buffer{clip, id});
  return id;
}

void OpenALAudioBackend::Impl::PurgeUnusedBuffers() {
  // Playing voices hold their clip, so a buffer whose clip only the cache holds is detached.
  for (auto entry = buffers.begin(); entry != buffers.end();) {
    if (entry->second.clip.use_count() > 1) {
      ++entry;
      continue;
    }
    alDeleteBuffers(1, &entry->second.id);
    entry = buffers.erase(entry);
  }
}

Voice* OpenALAudioBackend::Impl::OwnVoice(const AudioSource& source) {
  if (auto found = ownVoices.find(&source); found != ownVoices.end()) {
    // A source destroyed without Release may have left its slot to a newcomer at the same address.
    found->second.owner = &source;
    return &found->second;
  }
  Voice voice;
  voice.owner = &source;
  alGetError();
  alGenSources(1, &voice.source);
  if (alGetError() != AL_NO_ERROR || !ConfigureNewSource(voice.source)) {
    if (alIsSource(voice.source)) {
      alDeleteSources(1, &voice.source);
    }
    if (!reportedVoiceShortage) {
      reportedVoiceShortage = true;
      Log::Error("OpenAL has no voice left for the sound source on '{}'; more sources stay silent",
                 source.node().name());
    }
    return nullptr;
  }
  return &ownVoices.emplace(&source, std::move(voice)).first->second;
}

Voice& OpenALAudioBackend::Impl::FreeOneShotVoice() {
  auto idle = std::find_if(oneShotVoices.begin(), oneShotVoices.end(),
                           [](const Voice& voice) { return !voice.clip; });
  if (idle != oneShotVoices.end()) {
    return *idle;
  }
  return *std::min_element(
      oneShotVoices.begin(), oneShotVoices.end(),
      [](const Voice& a, const Voice& b) { return a.startOrder < b.startOrder; });
}

void OpenALAudioBackend::Impl::Detach(Voice& voice) {
  alSourceStop(voice.source);
  alSourcei(voice.source, AL_BUFFER, 0);
  voice.clip.reset();
}

void OpenALAudioBackend::Impl::StopVoicesOf(const AudioSource& source) {
  if (auto own = ownVoices.find(&source); own != ownVoices.end() && own->second.clip) {
    Detach(own->second);
  }
  for (Voice& voice : oneShotVoices) {
    if (voice.clip && voice.owner.Get() == &source) {
      Detach(voice);
      voice.owner.Reset();
    }
  }
}

Hearing OpenALAudioBackend::Impl::FollowListener(const AudioListener* active,
                                                 double elapsedSeconds) {
  alListenerf(AL_GAIN, active != nullptr ? 1.0f : 0.0f);
  if (active == nullptr) {
    followedListener.Reset();
    return lastHearing;
  }
  const Vector3 position = active->node().transform().position();
  Vector3 velocity = kVectorZero;
  if (followedListener.Get() == active && elapsedSeconds > 0.0) {
    velocity = (position - lastHearing.pose.position) / static_cast<float>(elapsedSeconds);
  }
  followedListener = active;
  lastHearing = HearingOf(*active, velocity);
  return lastHearing;
}

void OpenALAudioBackend::Impl::Apply(Voice& voice, const Hearing& hearing, double elapsedSeconds) {
  const AudioSource& owner = *voice.owner;
  const Vector3 position = owner.node().transform().position();
  Vector3 velocity = kVectorZero;
  if (voice.hasLastPosition && elapsedSeconds > 0.0) {
    velocity = (position - voice.lastPosition) / static_cast<float>(elapsedSeconds);
  }
  voice.lastPosition = position;
  voice.hasLastPosition = true;

  const VoicePlacement placement =
      PlaceVoice(SpatialSettings::Of(owner), position, velocity, hearing.pose);
  const float volume = owner.mute ? 0.0f : std::clamp(owner.volume, 0.0f, 1.0f);
  alSourcef(voice.source, AL_GAIN, volume * voice.volumeScale * placement.gain);
  alSourcef(voice.source, AL_PITCH, std::clamp(owner.pitch, kMinPitch, kMaxPitch));
  alSource3f(voice.source, AL_POSITION, placement.position.x, placement.position.y,
             placement.position.z);
  alSource3f(voice.source, AL_VELOCITY, placement.velocity.x, placement.velocity.y,
             placement.velocity.z);
  Filter(voice, hearing.lowPass);
}

void OpenALAudioBackend::Impl::Filter(Voice& voice, const AudioLowPass& heard) {
  // Re-attached only when what the voice should hear through changes, not every frame.
  const AudioLowPass wanted = voice.owner->bypassListenerEffects ? AudioLowPass{} : heard;
  if (wanted != voice.lowPass && lowPass.Attach(voice.source, wanted)) {
    voice.lowPass = wanted;
  }
}

namespace {

#ifdef SKIRMISH_HAVE_ALSA
void IgnoreAlsaMessage(const char*, int, const char*, int, const char*, ...) {}
#endif

// On a machine without a sound card, ALSA and OpenAL Soft each print their probing failures
// (a dozen lines); the one warning Open gives says what matters. An OpenAL log level set by
// whoever runs the game is left alone.
void QuietenDriverLogs() {
#ifdef SKIRMISH_HAVE_ALSA
  snd_lib_error_set_handler(&IgnoreAlsaMessage);
#endif
  setenv("ALSOFT_LOGLEVEL", "0", 0);
}

}  // namespace

OpenALAudioBackend::OpenALAudioBackend(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

OpenALAudioBackend::~OpenALAudioBackend() = default;

Result<std::unique_ptr<AudioBackend>> OpenALAudioBackend::Open() {
  QuietenDriverLogs();
  auto impl = std::make_unique<Impl>();
  impl->device = alcOpenDevice(nullptr);
  if (impl->device == nullptr) {
    std::string message = "no audio output device could be opened; the game runs without sound";
    Log::Warning("{}", message);
    return Result<std::unique_ptr<AudioBackend>>::Failure(std::move(message));
  }
  impl->context = alcCreateContext(impl->device, nullptr);
  if (impl->context == nullptr || !impl->SetUpContext()) {
    std::string message =
        "the audio output device refused an OpenAL context; the game runs without sound";
    Log::Warning("{}", message);
    return Result<std::unique_ptr<AudioBackend>>::Failure(std::move(message));
  }
  return std::unique_ptr<AudioBackend>(new OpenALAudioBackend(std::move(impl)));
}

Result<std::unique_ptr<OpenALAudioBackend>> OpenALAudioBackend::OpenLoopback(int sampleRateHz) {
  using Failure = Result<std::unique_ptr<OpenALAudioBackend>>;
  if (alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback") != ALC_TRUE) {
    std::string message = "this OpenAL has no loopback device (ALC_SOFT_loopback)";
    Log::Error("{}", message);
    return Failure::Failure(std::move(message));
  }
  auto impl = std::make_unique<Impl>();
  impl->loopback = true;
  impl->device = alcLoopbackOpenDeviceSOFT(nullptr);
  const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                               ALC_STEREO_SOFT,
                               ALC_FORMAT_TYPE_SOFT,
                               ALC_FLOAT_SOFT,
                               ALC_FREQUENCY,
                               sampleRateHz,
                               ALC_HRTF_SOFT,
                               ALC_FALSE,
                               ALC_OUTPUT_LIMITER_SOFT,
                               ALC_FALSE,
                               0};
  if (impl->device != nullptr) {
    impl->context = alcCreateContext(impl->device, attributes);
  }
  if (impl->context == nullptr || !impl->SetUpContext()) {
    std::string message = "cannot open an OpenAL loopback device for stereo float at " +
                          std::to_string(sampleRateHz) + " Hz";
    Log::Error("{}", message);
    return Failure::Failure(std::move(message));
  }
  return std::unique_ptr<OpenALAudioBackend>(new OpenALAudioBackend(std::move(impl)));
}

void OpenALAudioBackend::Play(const AudioSource& source, const AudioClipRef& clip, bool oneShot,
                              float volumeScale, const AudioListener* listener) {
  Impl& al = *impl_;
  al.MakeCurrent();
  const ALuint buffer = al.BufferFor(clip);
  if (buffer == 0) {
    return;
  }
  Voice* voice = oneShot ? &al.FreeOneShotVoice() : al.OwnVoice(source);
  if (voice == nullptr) {
    return;
  }

  // Restart the voice with the new clip.
  al.Detach(*voice);
  voice->owner = &source;
  voice->clip = clip;
  voice->volumeScale = oneShot ? std::max(volumeScale, 0.0f) : 1.0f;
  voice->startOrder = ++al.lastStartOrder;
  voice->hasLastPosition = false;
  alSourcei(voice->source, AL_BUFFER, static_cast<ALint>(buffer));
  alSourcei(voice->source, AL_LOOPING, !oneShot && source.loop ? AL_TRUE : AL_FALSE);

  // Place it where the listener is now; the frame's Update keeps it there.
  alListenerf(AL_GAIN, listener != nullptr ? 1.0f : 0.0f);
  const Hearing hearing =
      listener != nullptr ? HearingOf(*listener, al.lastHearing.pose.velocity) : al.lastHearing;
  al.Apply(*voice, hearing, 0.0);
  alSourcePlay(voice->source);
  if (al.held) {
    alSourcePause(voice->source);  // it starts with the rest when the application comes back
  }
}

void OpenALAudioBackend::Stop(const AudioSource& source) {
  impl_->MakeCurrent();
  impl_->StopVoicesOf(source);
}

void OpenALAudioBackend::Release(const AudioSource& source) {
  Impl& al = *impl_;
  al.MakeCurrent();
  al.StopVoicesOf(source);
  if (auto own = al.ownVoices.find(&source); own != al.ownVoices.end()) {
    alDeleteSources(1, &own->second.source);
    al.ownVoices.erase(own);
  }
}

void OpenALAudioBackend::Update(World& world) {
  Impl& al = *impl_;
  al.MakeCurrent();
  if (world.applicationPaused() != al.held) {
    al.held = world.applicationPaused();
    for (auto& [source, voice] : al.ownVoices) {
      HoldOrGoOn(voice, al.held);
    }
    for (Voice& voice : al.oneShotVoices) {
      HoldOrGoOn(voice, al.held);
    }
  }
  const double elapsed = world.clock().unscaledDeltaTime();
  const Hearing hearing = al.FollowListener(AudioListener::Active(world), elapsed);

  // Own voices: drop those whose source vanished, let go of finished clips, follow the rest.
  for (auto entry = al.ownVoices.begin(); entry != al.ownVoices.end();) {
    Voice& voice = entry->second;
    if (!voice.owner) {
      alSourceStop(voice.source);
      alDeleteSources(1, &voice.source);
      entry = al.ownVoices.erase(entry);
      continue;
    }
    if (voice.clip && !IsSounding(voice)) {
      al.Detach(voice);
    } else if (voice.clip) {
      al.Apply(voice, hearing, elapsed);
      alSourcei(voice.source, AL_LOOPING, voice.owner->loop ? AL_TRUE : AL_FALSE);
    }
    ++entry;
  }

  // One-shots end with their clip or with their source.
  for (Voice& voice : al.oneShotVoices) {
    if (!voice.clip) {
      continue;
    }
    if (!voice.owner || !IsSounding(voice)) {
      al.Detach(voice);
      voice.owner.Reset();
    } else {
      al.Apply(voice, hearing, elapsed);
    }
  }

  al.PurgeUnusedBuffers();
}

std::vector<float> OpenALAudioBackend::Render(int frames) {
  assert(impl_->loopback && "Render needs a back end made by OpenLoopback");
  impl_->MakeCurrent();
  std::vector<float> stereo(static_cast<size_t>(std::max(frames, 0)) * 2);
  alcRenderSamplesSOFT(impl_->device, stereo.data(), static_cast<ALCsizei>(frames));
  return stereo;
}

size_t OpenALAudioBackend::bufferCount() const {
  return impl_->buffers.size();
}

}  // namespace engine
