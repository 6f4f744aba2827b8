#pragma once

#include <cstddef>
#include <filesystem>

#include "engine/audio/AudioClip.h"
#include "engine/core/Result.h"

namespace engine {

struct AudioClipLoadOptions {
  // 3D sources need one channel: several are averaged into one.
  bool downmixToMono = false;
  // Decoded float samples above this many bytes are refused (an Ogg file of a
  // few kilobytes can claim hours of sound).
  size_t maxDecodedBytes = size_t{32} << 20;
};

// Decodes a WAV or Ogg Vorbis file into a clip named after the file's stem.
// A missing, unreadable, truncated, empty or oversized file fails with a
// message, also written to the log as one line.
Result<AudioClipRef> LoadAudioClip(const std::filesystem::path& path,
                                   const AudioClipLoadOptions& options = {});

}  // namespace engine
