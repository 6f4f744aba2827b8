#include "engine/audio/AudioClipLoader.h"

#include <algorithm>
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

uint32_t LittleEndian32(const char* bytes) {
  const auto byte = [bytes](int index) {
    return static_cast<uint32_t>(static_cast<uint8_t>(bytes[index]));
  };
  return byte(0) | byte(1) << 8 | byte(2) << 16 | byte(3) << 24;
}

// A WAV whose data chunk runs past the end of the file.
bool WavIsCutShort(std::ifstream& in, uintmax_t fileBytes) {
  char chunk[8];
  in.seekg(12);  // past "RIFF", its size and "WAVE"
  while (in.read(chunk, sizeof chunk)) {
    const uint32_t chunkBytes = LittleEndian32(chunk + 4);
    if (std::memcmp(chunk, "data", 4) == 0) {
      return static_cast<uintmax_t>(in.tellg()) + chunkBytes > fileBytes;
    }
    in.seekg(chunkBytes + (chunkBytes & 1u), std::ios::cur);  // chunks are padded to even sizes
  }
  return true;  // no data chunk before the end
}

// An Ogg stream whose last whole page is not flagged end-of-stream.
bool OggIsCutShort(std::ifstream& in, uintmax_t fileBytes) {
  // A page holds at most 27 + 255 + 255 * 255 bytes: the last one starts in this tail.
  constexpr uintmax_t kLongestPage = 27 + 255 + 255 * 255;
  const uintmax_t tailBytes = std::min(fileBytes, kLongestPage);
  std::string tail(static_cast<size_t>(tailBytes), '\0');
  in.seekg(static_cast<std::streamoff>(fileBytes - tailBytes));
  if (!in.read(tail.data(), static_cast<std::streamsize>(tail.size()))) {
    return true;
  }
  for (size_t at = tail.rfind("OggS"); at != std::string::npos;
       at = at == 0 ? std::string::npos : tail.rfind("OggS", at - 1)) {
    if (at + 27 > tail.size()) {
      continue;
    }
    const size_t segments = static_cast<uint8_t>(tail[at + 26]);
    if (at + 27 + segments > tail.size()) {
      continue;
    }
    size_t pageBytes = 27 + segments;
    for (size_t segment = 0; segment < segments; ++segment) {
      pageBytes += static_cast<uint8_t>(tail[at + 27 + segment]);
    }
    if (at + pageBytes == tail.size()) {
      constexpr char kEndOfStream = 0x04;
      return (tail[at + 5] & kEndOfStream) == 0;
    }
  }
  return true;
}

// libsndfile plays a WAV or Ogg file cut short (a failed copy, a full disk) as
// a shorter sound, and leaks when the cut reaches an Ogg file's headers; such a
// file fails here, before libsndfile sees it.
bool IsCutShort(const std::filesystem::path& path) {
  std::error_code error;
  const uintmax_t fileBytes = std::filesystem::file_size(path, error);
  std::ifstream in(path, std::ios::binary);
  char magic[4];
  if (error || !in.read(magic, sizeof magic)) {
    return false;  // libsndfile says what is wrong with it
  }
  if (std::memcmp(magic, "RIFF", 4) == 0) {
    return WavIsCutShort(in, fileBytes);
  }
  if (std::memcmp(magic, "OggS", 4) == 0) {
    return OggIsCutShort(in, fileBytes);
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

  if (IsCutShort(path)) {
    return fail("it is cut short");
  }
  SF_INFO info{};
  std::unique_ptr<SNDFILE, SoundFileCloser> file(sf_open(path.c_str(), SFM_READ, &info));
  if (!file) {
    return fail(sf_strerror(nullptr));
  }
  if (!IsWavOrVorbis(info)) {
    return fail("not a WAV or Ogg Vorbis file");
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
