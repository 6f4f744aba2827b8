#include "Ambience.h"

#include <cmath>

namespace gensounds {
namespace {

constexpr double kLoopSeconds = 24.0;
constexpr double kSeamSeconds = 2.0;  // crossfaded from the end into the start

// Slow swells: a sum of sines whose periods divide the loop, in [0, 1], so the loop's two ends
// match.
double Swell(double t, std::initializer_list<std::pair<int, double>> cyclesAndPhases) {
  double sum = 0.0;
  double weight = 0.0;
  for (const auto& [cycles, phase] : cyclesAndPhases) {
    sum += std::sin(2.0 * kPi * (cycles * t / kLoopSeconds + phase));
    weight += 1.0;
  }
  return 0.5 + 0.5 * sum / weight;
}

// Noise through a band-pass whose centre and loudness follow `shape`(t): wind, surf.
Signal ShapedNoise(uint64_t seed, double seconds, double lowHz, double highHz, double q,
                   double (*centreShape)(double), double (*gainShape)(double)) {
  Random random(seed);
  Signal out = Silence(seconds);
  Biquad filter = Biquad::BandPass(lowHz, q);
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = SecondsAt(static_cast<int>(i));
    if (i % 64 == 0) {
      filter = Biquad::BandPass(lowHz + (highHz - lowHz) * centreShape(t), q);
    }
    out[i] = filter.Process(random.Bipolar()) * static_cast<float>(gainShape(t));
  }
  return out;
}

// The signal's last seam seconds laid over its first, fading across, cut to the loop length.
Signal Seamless(const Signal& take) {
  const size_t length = static_cast<size_t>(Samples(kLoopSeconds));
  const size_t seam = static_cast<size_t>(Samples(kSeamSeconds));
  Signal loop(take.begin(), take.begin() + length);
  for (size_t i = 0; i < seam && length + i < take.size(); ++i) {
    const float in = static_cast<float>(i) / static_cast<float>(seam);
    loop[i] = loop[i] * in + take[length + i] * (1.0f - in);
  }
  return loop;
}

Signal Finish(Signal mix) {
  Signal loop = Seamless(mix);
  RemoveDc(loop);
  NormalizePeak(loop, -3.0);
  return loop;
}

// A descending cry with a little vibrato: a bird far off or a gull near by.
Signal Cry(double seconds, double fromHz, double toHz, double vibratoHz, float gain) {
  Signal cry = Silence(seconds);
  double phase = 0.0;
  for (size_t i = 0; i < cry.size(); ++i) {
    const double t = SecondsAt(static_cast<int>(i));
    const double along = t / seconds;
    const double hz =
        fromHz + (toHz - fromHz) * along + 0.04 * fromHz * std::sin(2.0 * kPi * vibratoHz * t);
    phase += hz / kRate;
    const double envelope = std::sin(kPi * along);
    cry[i] = gain *
             static_cast<float>(envelope * envelope *
                                (std::sin(2.0 * kPi * phase) + 0.3 * std::sin(4.0 * kPi * phase)));
  }
  return cry;
}

// A branch creaking: a rough buzz through two resonances, swelling and fading.
Signal Creak(uint64_t seed, double seconds, double hz) {
  Random random(seed);
  Signal creak = Silence(seconds);
  Resonator body(hz * 2.7, 120.0);
  Resonator wood(hz * 6.1, 300.0);
  double phase = 0.0;
  for (size_t i = 0; i < creak.size(); ++i) {
    const double t = SecondsAt(static_cast<int>(i));
    phase += (hz * (1.0 + 0.15 * std::sin(2.0 * kPi * 1.3 * t)) + random.Range(-8.0, 8.0)) / kRate;
    const float pulse = phase - std::floor(phase) < 0.12 ? 1.0f : 0.0f;
    const float envelope = static_cast<float>(std::sin(kPi * t / seconds));
    creak[i] = envelope * (body.Process(pulse) + 0.6f * wood.Process(pulse));
  }
  NormalizePeak(creak, 0.0);
  return creak;
}

double DesertCentre(double t) {
  return Swell(t, {{3, 0.0}, {5, 0.3}});
}
double DesertGust(double t) {
  return 0.25 + 0.75 * Swell(t, {{2, 0.1}, {3, 0.6}, {7, 0.2}});
}
double HissGain(double t) {
  return 0.2 + 0.8 * Swell(t, {{4, 0.4}, {9, 0.0}});
}
double SnowCentre(double t) {
  return Swell(t, {{5, 0.2}, {7, 0.5}, {11, 0.0}});
}
double SnowGust(double t) {
  return 0.35 + 0.65 * Swell(t, {{3, 0.7}, {4, 0.2}});
}
double Flat(double) {
  return 0.0;
}
double SurfGain(double t) {
  // Swells every six seconds: a quick rise and a long wash back.
  const double along = std::fmod(t, 6.0) / 6.0;
  return 0.15 + 0.85 * (along < 0.25 ? along / 0.25 : std::pow(1.0 - (along - 0.25) / 0.75, 1.6));
}
double LapGain(double t) {
  return 0.2 + 0.8 * Swell(t, {{12, 0.0}, {17, 0.4}});
}

// One band of noise in an ambience bed: ShapedNoise's arguments and the level it is mixed at.
struct NoiseLayer {
  uint64_t seed;
  double lowHz, highHz, q;
  double (*centreShape)(double);
  double (*gainShape)(double);
  float gain;
};

// The bands of noise laid over each other, a loop and a seam long.
Signal NoiseBed(std::initializer_list<NoiseLayer> layers) {
  const double seconds = kLoopSeconds + kSeamSeconds;
  Signal mix = Silence(seconds);
  for (const NoiseLayer& layer : layers) {
    MixInto(mix,
            ShapedNoise(layer.seed, seconds, layer.lowHz, layer.highHz, layer.q, layer.centreShape,
                        layer.gainShape),
            layer.gain);
  }
  return mix;
}

}  // namespace

Signal DesertAmbience() {
  // clang-format off
  Signal mix = NoiseBed({
      {11,  260.0,  700.0, 1.2, DesertCentre, DesertGust, 1.0f},
      {12, 3500.0, 5200.0, 0.8, DesertCentre, HissGain,   0.25f},
      {13,   60.0,   90.0, 0.7, Flat,         DesertGust, 0.8f},
  });
  // clang-format on
  for (const auto& [at, hz] : {std::pair{3.5, 2600.0}, {4.1, 2500.0}, {15.2, 2900.0}}) {
    MixInto(mix, Cry(0.35, hz, hz * 0.8, 18.0, 0.05f), 1.0f, Samples(at));
  }
  return Finish(mix);
}

Signal SnowAmbience() {
  // clang-format off
  Signal mix = NoiseBed({
      {21,  380.0,  820.0, 7.0, SnowCentre, SnowGust, 1.0f},
      {22,  150.0,  300.0, 0.9, SnowCentre, SnowGust, 0.9f},
      {23, 4000.0, 6000.0, 1.0, SnowCentre, SnowGust, 0.12f},
  });
  // clang-format on
  MixInto(mix, Creak(24, 1.6, 38.0), 0.18f, Samples(6.0));
  MixInto(mix, Creak(25, 1.1, 52.0), 0.12f, Samples(17.5));
  return Finish(mix);
}

Signal HarbourAmbience() {
  const double seconds = kLoopSeconds + kSeamSeconds;
  // clang-format off
  Signal mix = NoiseBed({
      {31, 180.0,  420.0, 0.8, Flat,     SurfGain, 1.0f},
      {32, 700.0, 1300.0, 2.0, HissGain, LapGain,  0.35f},
  });
  // clang-format on
  // A hum from the cranes' motors.
  Signal hum = Silence(seconds);
  for (size_t i = 0; i < hum.size(); ++i) {
    const double t = SecondsAt(static_cast<int>(i));
    hum[i] = static_cast<float>(0.03 * std::sin(2.0 * kPi * 50.0 * t) +
                                0.015 * std::sin(2.0 * kPi * 100.0 * t));
  }
  MixInto(mix, hum);
  for (const auto& [at, hz] : {std::pair{2.0, 1700.0},
                               {2.5, 1650.0},
                               {11.0, 1850.0},
                               {11.45, 1750.0},
                               {11.9, 1700.0},
                               {19.0, 1600.0}}) {
    MixInto(mix, Cry(0.42, hz, hz * 0.62, 9.0, 0.09f), 1.0f, Samples(at));
  }
  // The horn: two low reeds a fifth apart, muffled by distance.
  Signal horn = Silence(3.2);
  double low = 0.0;
  double high = 0.0;
  Biquad distance = Biquad::LowPass(420.0);
  for (size_t i = 0; i < horn.size(); ++i) {
    const double t = SecondsAt(static_cast<int>(i));
    low += MidiHz(40) / kRate;
    high += MidiHz(47) / kRate;
    const double envelope = std::min(1.0, t / 0.4) * std::min(1.0, (3.2 - t) / 0.8);
    horn[i] = distance.Process(static_cast<float>(
        envelope * (SawWave(low, MidiHz(40) / kRate) + 0.7 * SawWave(high, MidiHz(47) / kRate))));
  }
  MixInto(mix, horn, 0.08f, Samples(8.0));
  return Finish(mix);
}

}  // namespace gensounds
