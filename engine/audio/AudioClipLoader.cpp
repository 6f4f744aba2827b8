#include "engine/audio/AudioClipLoader.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <sndfile.h>

#include "engine/core/Log.h"

namespace engine {
namespace {

struct SoundFileCloser {
  void operator()(SNDFILE* file) const { sf_close(file); }
};

bool IsWavOrVorbis(const SF_INFO& info) {
  const int container = info.format & SF_FORMAT_TYPEMASK;
  const int encoding = info.format & SF_FORMAT_SUBMASK;
  return container == SF_FORMAT_WAV || container == SF_FORMAT_WAVEX ||
         (container == SF_FORMAT_OGG && encoding == SF_FORMAT_VORBIS);
}

// libsndfile quietly shortens a WAV whose data chunk runs past the end of the
// file; a file cut short by a failed copy must fail instead.
bool WavDataRunsPastTheEnd(const std::filesystem::path& path) {
  std::error_code error;
  const uintmax_t fileBytes = std::filesystem::file_size(path, error);
  std::ifstream in(path, std::ios::binary);
  char riff[12];
  if (error || !in.read(riff, sizeof riff) || std::memcmp(riff, "RIFF", 4) != 0) {
    return false;
  }
  char chunk[8];
  while (in.read(chunk, sizeof chunk)) {
    const auto byte = [&chunk](int index) {
      return static_cast<uint32_t>(static_cast<uint8_t>(chunk[index]));
    };
    const uint32_t chunkBytes = byte(4) | byte(5) << 8 | byte(6) << 16 | byte(7) << 24;
    if (std::memcmp(chunk, "data", 4) == 0) {
      return static_cast<uintmax_t>(in.tellg()) + chunkBytes > fileBytes;
    }
    in.seekg(chunkBytes + (chunkBytes & 1u), std::ios::cur);  // chunks are padded to even sizes
  }
  return false;
}

std::vector<float> Downmix(const std::vector<float>& interleaved, int channels) {
  const size_t frames = interleaved.size() / channels;
  std::vector<float> mono(frames);
  for (size_t frame = 0; frame < frames; ++frame) {
    float sum = 0.0f;
    for (int channel = 0; channel < channels; ++channel) {
      sum += interleaved[frame * channels + channel];
    }
    mono[frame] = sum / static_cast<float>(channels);
  }
  return mono;
}

}  // namespace

Result<AudioClipRef> LoadAudioClip(const std::filesystem::path& path,
                                   const AudioClipLoadOptions& options) {
  const auto fail = [&path](const std::string& why) {
    std::string message = "cannot load the sound " + path.string() + ": " + why;
    Log::Error("{}", message);
    return Result<AudioClipRef>::Failure(std::move(message));
  };

  SF_INFO info{};
  std::unique_ptr<SNDFILE, SoundFileCloser> file(sf_open(path.c_str(), SFM_READ, &info));
  if (!file) {
    return fail(sf_strerror(nullptr));
  }
  if (!IsWavOrVorbis(info)) {
    return fail("not a WAV or Ogg Vorbis file");
  }
  if ((info.format & SF_FORMAT_TYPEMASK) != SF_FORMAT_OGG && WavDataRunsPastTheEnd(path)) {
    return fail("it is cut short (its data runs past the end of the file)");
  }
  if (info.channels <= 0 || info.samplerate <= 0 || info.frames <= 0) {
    return fail("it holds no samples");
  }
  const auto sampleCount =
      static_cast<uint64_t>(info.frames) * static_cast<uint64_t>(info.channels);
  if (sampleCount * sizeof(float) > options.maxDecodedBytes) {
    return fail(fmt::format("it decodes to {} bytes, more than the limit of {}",
                            sampleCount * sizeof(float), options.maxDecodedBytes));
  }

  // The header's length is a promise; a file cut short delivers fewer frames.
  std::vector<float> samples(sampleCount);
  const sf_count_t framesRead = sf_readf_float(file.get(), samples.data(), info.frames);
  if (framesRead != info.frames || sf_error(file.get()) != SF_ERR_NO_ERROR) {
    return fail(fmt::format("it is damaged or cut short ({} of {} frames decoded)", framesRead,
                            info.frames));
  }

  int channels = info.channels;
  if (options.downmixToMono && channels > 1) {
    samples = Downmix(samples, channels);
    channels = 1;
  }
  return AudioClipRef(std::make_shared<AudioClip>(path.stem().string(), std::move(samples),
                                                  info.samplerate, channels));
}

}  // namespace engine
