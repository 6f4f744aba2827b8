/*
 * Checks LoadAudioClip end to end: sound files are written with libsndfile into a temporary
 * folder, loaded back and compared with the formula that produced them. The damaged files are cut
 * from the bytes of good ones, so the good ones have to be written and read back first. A load
 * yields either a clip or an error text, and the tests check which one it is before they read it.
 */
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/TempFolder.h"
#include <gtest/gtest.h>
#include <sndfile.h>

#include "engine/audio/AudioClipLoader.h"
#include "engine/core/Log.h"

namespace {

using engine::LoadAudioClip;

// Writes `frames` frames in which channel c holds (c + 1) * 0.1 * sin(frame / 10),
// so decoded values can be checked.
void WriteSound(const std::filesystem::path& path, int format, int channels, int frames,
                int sampleRateHz) {
  SF_INFO info{};
  info.samplerate = sampleRateHz;
  info.channels = channels;
  info.format = format;
  SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
  // A failed ASSERT here returns from this helper only, so the calling test carries on and then
  // fails at its load. With no handle to ask, sf_strerror(nullptr) gives the reason for the last
  // failed open.
  ASSERT_NE(file, nullptr) << sf_strerror(nullptr);
  std::vector<float> samples(static_cast<size_t>(frames) * channels);
  for (int frame = 0; frame < frames; ++frame) {
    for (int channel = 0; channel < channels; ++channel) {
      samples[frame * channels + channel] = (channel + 1) * 0.1f * std::sin(frame / 10.0f);
    }
  }
  // The count is in frames, not samples: 100 stereo frames take 200 floats from the buffer but
  // return 100.
  ASSERT_EQ(sf_writef_float(file, samples.data(), frames), frames);
  sf_close(file);
}

void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
  // The temporary stream is destroyed at the end of the statement, which flushes and closes the
  // file before anything loads it.
  std::ofstream(path, std::ios::binary) << bytes;
}

std::string ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(AudioClipLoaderTest, DecodesWavAndOggVorbis) {
  struct Case {
    const char* file;
    int format;
    int channels, frames, sampleRateHz;
    float tolerance;  // Vorbis is lossy
  };
  const Case cases[] = {
      {"pcm16.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, 11025, 22050, 1e-3f},
      {"float-stereo.wav", SF_FORMAT_WAV | SF_FORMAT_FLOAT, 2, 4410, 44100, 1e-6f},
      {"vorbis.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, 1, 22050, 22050, 0.02f},
      {"vorbis-stereo.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, 2, 8000, 16000, 0.02f},
  };
  testing_support::TempFolder folder;
  for (const Case& c : cases) {
    WriteSound(folder / c.file, c.format, c.channels, c.frames, c.sampleRateHz);
    auto loaded = LoadAudioClip(folder / c.file);
    ASSERT_TRUE(loaded) << c.file << ": " << loaded.Error();
    const engine::AudioClip& clip = *loaded.Value();
    EXPECT_EQ(clip.name(), std::filesystem::path(c.file).stem().string());
    EXPECT_EQ(clip.channels(), c.channels) << c.file;
    EXPECT_EQ(clip.sampleRate(), c.sampleRateHz) << c.file;
    EXPECT_EQ(clip.samples().size(), static_cast<size_t>(c.frames) * c.channels) << c.file;
    // Every case has more than 1000 frames. The last channel is the one compared: in stereo that
    // is sample 2001, expected at 0.2 * sin(100), about -0.101, while the first channel holds
    // about -0.051, so swapped channels fail even at the Vorbis tolerance.
    const int frame = 1000;  // away from the codec's start-up
    EXPECT_NEAR(clip.samples()[frame * c.channels + c.channels - 1],
                c.channels * 0.1f * std::sin(frame / 10.0f), c.tolerance)
        << c.file;
  }
}

TEST(AudioClipLoaderTest, DownmixAveragesTheChannels) {
  testing_support::TempFolder folder;
  WriteSound(folder / "stereo.wav", SF_FORMAT_WAV | SF_FORMAT_FLOAT, 2, 100, 8000);
  auto loaded = LoadAudioClip(folder / "stereo.wav", {.downmixToMono = true});
  ASSERT_TRUE(loaded) << loaded.Error();
  ASSERT_EQ(loaded.Value()->channels(), 1);
  ASSERT_EQ(loaded.Value()->samples().size(), 100u);
  // The channels hold 0.1 and 0.2 times sin(5), so their average is 0.15 times it; a plain sum
  // would give 0.3, and a dropped channel 0.1 or 0.2.
  EXPECT_NEAR(loaded.Value()->samples()[50], 0.15f * std::sin(5.0f), 1e-6f);
}

TEST(AudioClipLoaderTest, BadFilesFailWithOneLoggedReason) {
  testing_support::TempFolder folder;
  WriteSound(folder / "good.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, 22050, 22050);
  WriteSound(folder / "good.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, 1, 22050 * 3, 22050);
  WriteSound(folder / "sound.aiff", SF_FORMAT_AIFF | SF_FORMAT_PCM_16, 1, 100, 22050);
  const std::string wav = ReadBytes(folder / "good.wav");
  const std::string ogg = ReadBytes(folder / "good.ogg");
  WriteBytes(folder / "empty.wav", "");
  WriteBytes(folder / "text.ogg", "these are not the sounds you are looking for\n");
  // The header still announces 22050 frames, so a file that ends right after it must be reported
  // as cut short, not loaded as an empty clip.
  WriteBytes(folder / "header-only.wav", wav.substr(0, 44));
  WriteBytes(folder / "half.wav", wav.substr(0, wav.size() / 2));
  WriteBytes(folder / "half.ogg", ogg.substr(0, ogg.size() / 2));
  WriteBytes(folder / "headers-cut.ogg", ogg.substr(0, 300));

  struct Case {
    const char* file;
    engine::AudioClipLoadOptions options;
    const char* reason;  // part of the message
  };
  // The limit case counts decoded floats, not bytes on disk: 22050 samples take 88200 bytes, and
  // the limit is one byte less, although the 16-bit file itself is only about half that size.
  const Case cases[] = {
      {"missing.wav", {}, "No such file"},
      {"empty.wav", {}, ""},
      {"text.ogg", {}, ""},
      {"header-only.wav", {}, "cut short"},
      {"half.wav", {}, "cut short"},
      {"half.ogg", {}, "cut short"},
      {"headers-cut.ogg", {}, "cut short"},
      {"sound.aiff", {}, "not a WAV or Ogg Vorbis"},
      {"good.wav", {.maxDecodedBytes = 22050 * sizeof(float) - 1}, "limit"},
  };
  for (const Case& c : cases) {
    // A new capture for each case keeps the line count below to this one load.
    engine::LogCapture log;
    auto loaded = LoadAudioClip(folder / c.file, c.options);
    ASSERT_FALSE(loaded) << c.file;
    EXPECT_NE(loaded.Error().find((folder / c.file).string()), std::string::npos) << c.file;
    EXPECT_NE(loaded.Error().find(c.reason), std::string::npos) << c.file << ": " << loaded.Error();
    EXPECT_EQ(log.Lines().size(), 1u) << c.file;
  }
}

}  // namespace
