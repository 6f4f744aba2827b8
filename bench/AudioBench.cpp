// A frame of sound with many moving voices (placing them and mixing them), heard
// clearly and through the listener's low-pass, and decoding a music-length Ogg
// Vorbis file.
#include <cmath>
#include <filesystem>
#include <vector>

#include <benchmark/benchmark.h>
#include <sndfile.h>

#include "engine/audio/AudioClipLoader.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/OpenALAudioBackend.h"
#include "engine/core/World.h"

namespace {

// One rate for the clips, the loopback device and the Ogg file.
constexpr int kRate = 22050;

engine::AudioClipRef Hum(double seconds) {
  std::vector<float> samples(static_cast<size_t>(seconds * kRate));
  for (size_t i = 0; i < samples.size(); ++i) {
    // A sine of 0.07 radians a sample, which at 22050 samples a second is about 246 Hz.
    samples[i] = 0.3f * std::sin(static_cast<float>(i) * 0.07f);
  }
  return std::make_shared<engine::AudioClip>("hum", std::move(samples), kRate);
}

void BM_FrameOfMovingVoices(benchmark::State& state) {
  engine::World world;
  // A loopback device mixes only when asked and hands the samples back, so no sound card is needed
  // and the mixing falls inside the timed loop.
  auto opened = engine::OpenALAudioBackend::OpenLoopback(kRate);
  if (!opened) {
    state.SkipWithError(opened.Error().c_str());
    return;
  }
  auto& backend = static_cast<engine::OpenALAudioBackend&>(
      engine::AudioBackend::Install(world, std::move(opened.Value())));
  const engine::AudioClipRef hum = Hum(1.0);
  std::vector<engine::AudioSource*> sources;
  {
    const engine::World::BuildScope scope(world);
    auto& listener = world.CreateNode("Camera").AddComponent<engine::AudioListener>();
    if (state.range(1) != 0) {
      listener.lowPass = {.gain = 0.8f, .gainHF = 0.1f};
    }
    for (int i = 0; i < state.range(0); ++i) {
      auto& source = world.CreateNode("Speaker").AddComponent<engine::AudioSource>();
      source.clip = hum;
      source.loop = true;
      source.spatialBlend = 1.0f;
      // Rows of eight, x from -4 to 3. The division i / 8 is in whole numbers, so voice 17 stands
      // at x = -3, z = 4.
      source.node().transform().SetPosition({static_cast<float>(i % 8) - 4.0f, 0.0f, 2.0f + i / 8});
      sources.push_back(&source);
    }
  }
  for (engine::AudioSource* source : sources) {
    source->Play();
  }

  for (auto _ : state) {
    for (engine::AudioSource* source : sources) {
      // Moves each voice 3 units a second, so its place has to be worked out anew every frame.
      // Nothing brings the voices back: after 1000 iterations they are 50 units along.
      source->node().transform().Translate({0.05f, 0.0f, 0.0f});
    }
    world.Step(1.0 / 60.0);
    // Whole-number division gives 367, just under the 367.5 samples in a 60th of a second.
    benchmark::DoNotOptimize(backend.Render(kRate / 60));
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameOfMovingVoices)
    ->ArgNames({"voices", "muffled"})
    ->ArgsProduct({{8, 32, 64}, {0, 1}})
    ->Unit(benchmark::kMicrosecond);

void BM_DecodeThirtySecondsOfVorbis(benchmark::State& state) {
  // Google Benchmark may call this function several times while it settles on an iteration count,
  // so each call writes its own file before timing and removes it afterwards.
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / "skirmish-bench-audio.ogg";
  {
    SF_INFO info{};
    info.samplerate = kRate;
    info.channels = 1;
    info.format = SF_FORMAT_OGG | SF_FORMAT_VORBIS;
    SNDFILE* out = sf_open(file.c_str(), SFM_WRITE, &info);
    const engine::AudioClipRef hum = Hum(30.0);
    // With one channel, frames and samples are the same count: 30 seconds are 661500.
    sf_writef_float(out, hum->samples().data(), static_cast<sf_count_t>(hum->samples().size()));
    // Closing writes out the end of the Ogg stream, so it must come before the first load.
    sf_close(out);
  }
  for (auto _ : state) {
    auto clip = engine::LoadAudioClip(file);
    benchmark::DoNotOptimize(clip);
  }
  std::filesystem::remove(file);
}
BENCHMARK(BM_DecodeThirtySecondsOfVorbis)->Unit(benchmark::kMillisecond);

}  // namespace
