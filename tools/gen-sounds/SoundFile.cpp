/*
 * Turns a mono float signal into a sound file on disk and reads one back, as Ogg Vorbis through
 * libvorbis and libogg or as 16-bit WAV through libsndfile. For Ogg, samples pass from the
 * encoder's analysis buffer into blocks, from blocks into packets and from packets into pages,
 * which are written out as they fill. The header packets have to come before any audio, so the
 * encoder must be started once, and successfully, before it is fed. Failures come back as a
 * message.
 */
#include "SoundFile.h"

#include <algorithm>
#include <cstdint>
#include <fstream>

#include <ogg/ogg.h>
#include <sndfile.h>
#include <vorbis/vorbisenc.h>

namespace gensounds {
namespace {

// FNV-1a of the file name: a stable serial number for the Ogg stream.
int StreamSerial(const std::filesystem::path& path) {
  uint32_t hash = 2166136261u;
  for (char c : path.filename().string()) {
    // The cast keeps a char above 0x7f from being sign-extended, which would flip the upper 24
    // bits of the hash as well.
    hash = (hash ^ static_cast<uint8_t>(c)) * 16777619u;
  }
  // Dropping the top bit keeps the serial non-negative as an int.
  return static_cast<int>(hash & 0x7fffffff);
}

// libvorbis's encoder state, released in reverse order of set-up.
class VorbisEncoder {
 public:
  VorbisEncoder() {
    vorbis_info_init(&info_);
    vorbis_comment_init(&comment_);
  }
  ~VorbisEncoder() {
    // Start can fail before these structures are set up, and clearing them then would read
    // uninitialised memory, so each flag records what there is to release.
    if (streamReady_) {
      ogg_stream_clear(&stream_);
    }
    if (analysisReady_) {
      vorbis_block_clear(&block_);
      vorbis_dsp_clear(&dsp_);
    }
    vorbis_comment_clear(&comment_);
    vorbis_info_clear(&info_);
  }
  VorbisEncoder(const VorbisEncoder&) = delete;
  VorbisEncoder& operator=(const VorbisEncoder&) = delete;

  bool Start(double quality, int serial, std::ofstream& out) {
    if (vorbis_encode_init_vbr(&info_, 1, kRate, static_cast<float>(quality)) != 0) {
      return false;
    }
    vorbis_comment_add_tag(&comment_, "ENCODER", "skirmish gen-sounds");
    vorbis_analysis_init(&dsp_, &info_);
    vorbis_block_init(&dsp_, &block_);
    analysisReady_ = true;
    ogg_stream_init(&stream_, serial);
    streamReady_ = true;

    // The three header packets go on pages of their own, as players expect.
    ogg_packet identification, comments, codebooks;
    vorbis_analysis_headerout(&dsp_, &comment_, &identification, &comments, &codebooks);
    ogg_stream_packetin(&stream_, &identification);
    ogg_stream_packetin(&stream_, &comments);
    ogg_stream_packetin(&stream_, &codebooks);
    ogg_page page;
    // Flushing, unlike pageout, emits a page even when it is not full, so the first audio packet
    // starts on a fresh page.
    while (ogg_stream_flush(&stream_, &page) != 0) {
      WritePage(page, out);
    }
    return true;
  }

  void Encode(const Signal& signal, std::ofstream& out) {
    constexpr size_t kChunk = 1024;
    // One second, 22050 samples, goes in as 21 chunks of 1024 and a last one of 546.
    for (size_t at = 0; at < signal.size(); at += kChunk) {
      const size_t count = std::min(kChunk, signal.size() - at);
      float** buffer = vorbis_analysis_buffer(&dsp_, static_cast<int>(count));
      std::copy_n(signal.begin() + static_cast<std::ptrdiff_t>(at), count, buffer[0]);
      vorbis_analysis_wrote(&dsp_, static_cast<int>(count));
      Drain(out);
    }
    vorbis_analysis_wrote(&dsp_, 0);  // end of stream
    Drain(out);
    ogg_page page;
    while (ogg_stream_flush(&stream_, &page) != 0) {
      WritePage(page, out);
    }
  }

 private:
  static void WritePage(const ogg_page& page, std::ofstream& out) {
    out.write(reinterpret_cast<const char*>(page.header), page.header_len);
    out.write(reinterpret_cast<const char*>(page.body), page.body_len);
  }

  // Moves everything the encoder has ready towards the file; what does not yet fill a block or a
  // page waits inside libvorbis or libogg for a later call.
  void Drain(std::ofstream& out) {
    ogg_packet packet;
    ogg_page page;
    while (vorbis_analysis_blockout(&dsp_, &block_) == 1) {
      vorbis_analysis(&block_, nullptr);
      vorbis_bitrate_addblock(&block_);
      while (vorbis_bitrate_flushpacket(&dsp_, &packet) != 0) {
        ogg_stream_packetin(&stream_, &packet);
        while (ogg_stream_pageout(&stream_, &page) != 0) {
          WritePage(page, out);
        }
      }
    }
  }

  vorbis_info info_;
  vorbis_comment comment_;
  vorbis_dsp_state dsp_;
  vorbis_block block_;
  ogg_stream_state stream_;
  bool analysisReady_ = false;
  bool streamReady_ = false;
};

}  // namespace

std::string WriteOgg(const std::filesystem::path& path, const Signal& signal, double quality) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) {
    return "cannot write " + path.string();
  }
  VorbisEncoder encoder;
  if (!encoder.Start(quality, StreamSerial(path), out)) {
    return "the Vorbis encoder refused quality " + std::to_string(quality);
  }
  encoder.Encode(signal, out);
  return out ? "" : "short write to " + path.string();
}

std::string WriteWav(const std::filesystem::path& path, const Signal& signal) {
  SF_INFO info{};
  info.samplerate = kRate;
  info.channels = 1;
  info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
  SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
  if (file == nullptr) {
    return "cannot write " + path.string() + ": " + sf_strerror(nullptr);
  }
  const auto frames = static_cast<sf_count_t>(signal.size());
  const bool complete = sf_writef_float(file, signal.data(), frames) == frames;
  sf_close(file);
  return complete ? "" : "short write to " + path.string();
}

std::string ReadWav(const std::filesystem::path& path, Signal& signal) {
  // Zeroed because libsndfile expects the format to be 0 when it opens a file for reading, and
  // fills in the fields itself.
  SF_INFO info{};
  SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
  if (file == nullptr) {
    return "cannot read " + path.string() + ": " + sf_strerror(nullptr);
  }
  std::string error;
  // Other layouts are refused, not converted, and leave signal as it was; a short read leaves it
  // already resized.
  if (info.channels != 1 || info.samplerate != kRate) {
    error = path.string() + " is not mono at 22050 Hz";
  } else {
    signal.resize(static_cast<size_t>(info.frames));
    if (sf_readf_float(file, signal.data(), info.frames) != info.frames) {
      error = "short read from " + path.string();
    }
  }
  sf_close(file);
  return error;
}

}  // namespace gensounds
