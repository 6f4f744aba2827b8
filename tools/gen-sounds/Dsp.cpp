/*
 * Implements the generator's signal toolkit: random numbers, filters, envelopes, oscillators, and
 * operations over whole buffers of samples. Durations in seconds become sample counts through
 * Samples(), so buffers and delays share one rounding. Filters and the random source carry state
 * from sample to sample, which makes the order of calls part of the result. The buffer operations
 * mostly work in place, while Reverb and Echoes return new, longer signals without the dry sound
 * in them.
 */
#include "Dsp.h"

#include <algorithm>
#include <cmath>

namespace gensounds {

int Samples(double seconds) {
  return static_cast<int>(std::lround(seconds * kRate));
}

double SecondsAt(int sample) {
  return static_cast<double>(sample) / kRate;
}

// The top 53 bits of the product fill a double's mantissa, so the result stays below 1. A zero
// state would stay zero for good; the constructor's +1 keeps seed 0 away from it.
double Random::Uniform() {
  state_ ^= state_ >> 12;
  state_ ^= state_ << 25;
  state_ ^= state_ >> 27;
  return static_cast<double>((state_ * 0x2545F4914F6CDD1Dull) >> 11) * 0x1.0p-53;
}

double Random::Range(double low, double high) {
  return low + (high - low) * Uniform();
}

namespace {

struct Rbj {
  double cosine, alpha, amplitude;
};

Rbj Prepare(double hz, double q, double gainDb = 0.0) {
  // The cutoff is held at 10804.5 Hz, just under half the sample rate, where the sine and so alpha
  // would fall to zero.
  const double omega = 2.0 * kPi * std::min(hz, kRate * 0.49) / kRate;
  // Dividing by 40 gives the square root of the linear gain; the peak and shelf formulas apply it
  // twice. +6 dB gives about 1.41 here and 2.0 in the filter.
  return {std::cos(omega), std::sin(omega) / (2.0 * q), std::pow(10.0, gainDb / 40.0)};
}

}  // namespace

// Dividing by a0 spares Process() that term. The sample history is left alone, which is what lets
// RetuneLowPass change the cutoff in the middle of a signal.
void Biquad::Set(double b0, double b1, double b2, double a0, double a1, double a2) {
  b0_ = b0 / a0;
  b1_ = b1 / a0;
  b2_ = b2 / a0;
  a1_ = a1 / a0;
  a2_ = a2 / a0;
}

Biquad Biquad::LowPass(double hz, double q) {
  Biquad filter;
  filter.RetuneLowPass(hz, q);
  return filter;
}

void Biquad::RetuneLowPass(double hz, double q) {
  const Rbj r = Prepare(hz, q);
  Set((1 - r.cosine) / 2, 1 - r.cosine, (1 - r.cosine) / 2, 1 + r.alpha, -2 * r.cosine,
      1 - r.alpha);
}

Biquad Biquad::HighPass(double hz, double q) {
  const Rbj r = Prepare(hz, q);
  Biquad filter;
  filter.Set((1 + r.cosine) / 2, -(1 + r.cosine), (1 + r.cosine) / 2, 1 + r.alpha, -2 * r.cosine,
             1 - r.alpha);
  return filter;
}

Biquad Biquad::BandPass(double hz, double q) {
  const Rbj r = Prepare(hz, q);
  Biquad filter;
  filter.Set(r.alpha, 0, -r.alpha, 1 + r.alpha, -2 * r.cosine, 1 - r.alpha);
  return filter;
}

// At the centre the gain is amplitude squared, far from it 1. With 0 dB both halves of the formula
// are equal and the signal passes unchanged.
Biquad Biquad::Peak(double hz, double q, double gainDb) {
  const Rbj r = Prepare(hz, q, gainDb);
  Biquad filter;
  filter.Set(1 + r.alpha * r.amplitude, -2 * r.cosine, 1 - r.alpha * r.amplitude,
             1 + r.alpha / r.amplitude, -2 * r.cosine, 1 - r.alpha / r.amplitude);
  return filter;
}

// Frequencies well below `hz` get the full gain and those well above keep theirs; HighShelf
// mirrors this.
Biquad Biquad::LowShelf(double hz, double gainDb) {
  const Rbj r = Prepare(hz, 0.7071, gainDb);
  const double a = r.amplitude;
  const double root = 2 * std::sqrt(a) * r.alpha;
  Biquad filter;
  filter.Set(a * ((a + 1) - (a - 1) * r.cosine + root), 2 * a * ((a - 1) - (a + 1) * r.cosine),
             a * ((a + 1) - (a - 1) * r.cosine - root), (a + 1) + (a - 1) * r.cosine + root,
             -2 * ((a - 1) + (a + 1) * r.cosine), (a + 1) + (a - 1) * r.cosine - root);
  return filter;
}

Biquad Biquad::HighShelf(double hz, double gainDb) {
  const Rbj r = Prepare(hz, 0.7071, gainDb);
  const double a = r.amplitude;
  const double root = 2 * std::sqrt(a) * r.alpha;
  Biquad filter;
  filter.Set(a * ((a + 1) + (a - 1) * r.cosine + root), -2 * a * ((a - 1) + (a + 1) * r.cosine),
             a * ((a + 1) + (a - 1) * r.cosine - root), (a + 1) - (a - 1) * r.cosine + root,
             2 * ((a - 1) - (a + 1) * r.cosine), (a + 1) - (a - 1) * r.cosine - root);
  return filter;
}

float Biquad::Process(float input) {
  // The history holds the output as a double, so rounding to float does not feed back into the
  // filter.
  const double output = b0_ * input + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
  x2_ = x1_;
  x1_ = input;
  y2_ = y1_;
  y1_ = output;
  return static_cast<float>(output);
}

// Continues from the filter's current history, so a second signal would start with the ringing of
// the first.
void Biquad::Apply(Signal& signal) {
  for (float& sample : signal) {
    sample = Process(sample);
  }
}

void Resonator::Tune(double hz, double bandwidthHz) {
  const double period = 1.0 / kRate;
  // The poles have radius exp(-pi * bandwidth / rate), so a narrower band rings longer. a_ is then
  // chosen to make the gain 1 at 0 Hz.
  c_ = -std::exp(-2.0 * kPi * bandwidthHz * period);
  b_ = 2.0 * std::exp(-kPi * bandwidthHz * period) * std::cos(2.0 * kPi * hz * period);
  a_ = 1.0 - b_ - c_;
}

float Resonator::Process(float input) {
  const double output = a_ * input + b_ * y1_ + c_ * y2_;
  y2_ = y1_;
  y1_ = output;
  return static_cast<float>(output);
}

// The attack ends at 1, where the decay begins, so the pieces join; one `tau` later the level is
// about 0.37. With no attack the division is never reached.
float Decay(double t, double tau, double attack) {
  if (t < 0.0) {
    return 0.0f;
  }
  if (t < attack) {
    return static_cast<float>(t / attack);
  }
  return static_cast<float>(std::exp(-(t - attack) / tau));
}

namespace {

// The PolyBLEP correction around a discontinuity at phase 0.
double Blep(double phase, double step) {
  if (phase < step) {
    const double x = phase / step;
    return x + x - x * x - 1.0;
  }
  if (phase > 1.0 - step) {
    const double x = (phase - 1.0) / step;
    return x * x + x + x + 1.0;
  }
  return 0.0;
}

}  // namespace

float SawWave(double phase, double cyclesPerSample) {
  const double wrapped = phase - std::floor(phase);
  // At the wrap both sides meet at 0: 1 - 1 just before, and -1 + 1 at phase 0.
  return static_cast<float>(2.0 * wrapped - 1.0 - Blep(wrapped, cyclesPerSample));
}

float PulseWave(double phase, double cyclesPerSample, double width) {
  const double wrapped = phase - std::floor(phase);
  double value = wrapped < width ? 1.0 : -1.0;
  value += Blep(wrapped, cyclesPerSample);
  // Shifts the phase so that the falling edge lands on 0, where Blep expects a jump: with width
  // 0.25, phase 0.25 becomes 1.0 and wraps to 0. It is subtracted because this edge goes down.
  const double shifted = wrapped + (1.0 - width) - std::floor(wrapped + (1.0 - width));
  value -= Blep(shifted, cyclesPerSample);
  return static_cast<float>(value);
}

// Note 69 is 440 Hz and 12 notes make an octave, so 57 gives 220 Hz. Fractional notes fall in
// between.
double MidiHz(double note) {
  return 440.0 * std::pow(2.0, (note - 69.0) / 12.0);
}

Signal Silence(double seconds) {
  return Signal(static_cast<size_t>(Samples(seconds)), 0.0f);
}

// Draws one number per sample, so bursts sharing a `random` change when their order or lengths do.
Signal NoiseBurst(Random& random, double seconds, double tau, double attack) {
  Signal noise = Silence(seconds);
  for (size_t i = 0; i < noise.size(); ++i) {
    noise[i] = random.Bipolar() * Decay(SecondsAt(static_cast<int>(i)), tau, attack);
  }
  return noise;
}

// The filter is taken by value, so the caller's copy keeps its own history.
Signal FilteredBurst(Random& random, double seconds, double tau, double attack, Biquad filter) {
  Signal noise = NoiseBurst(random, seconds, tau, attack);
  filter.Apply(noise);
  return noise;
}

// Grows `into` when needed: 50 samples at offset 80 turn a length of 100 into 130. `offset` must
// not be negative.
void MixInto(Signal& into, const Signal& from, float gain, int offset) {
  const size_t needed = static_cast<size_t>(offset) + from.size();
  if (into.size() < needed) {
    into.resize(needed, 0.0f);
  }
  for (size_t i = 0; i < from.size(); ++i) {
    into[offset + i] += gain * from[i];
  }
}

void Scale(Signal& signal, float gain) {
  for (float& sample : signal) {
    sample *= gain;
  }
}

void NormalizePeak(Signal& signal, double peakDb) {
  float peak = 0.0f;
  for (float sample : signal) {
    peak = std::max(peak, std::abs(sample));
  }
  // A silent signal has no peak to divide by and stays as it is.
  if (peak > 0.0f) {
    Scale(signal, static_cast<float>(std::pow(10.0, peakDb / 20.0)) / peak);
  }
}

void SoftClip(Signal& signal, float drive) {
  // Dividing by this keeps full scale at full scale while raising what lies below: with drive 2,
  // 0.5 becomes about 0.79. `drive` must not be zero.
  const float norm = std::tanh(drive);
  for (float& sample : signal) {
    sample = std::tanh(drive * sample) / norm;
  }
}

void FadeOut(Signal& signal, double seconds) {
  const int count = std::min<int>(Samples(seconds), static_cast<int>(signal.size()));
  for (int i = 0; i < count; ++i) {
    const double x = static_cast<double>(i) / count;
    // Counts back from the end, so the last sample becomes exactly 0. A fade longer than the
    // signal covers all of it.
    signal[signal.size() - 1 - i] *= static_cast<float>(0.5 - 0.5 * std::cos(kPi * x));
  }
}

void FadeIn(Signal& signal, double seconds) {
  const int count = std::min<int>(Samples(seconds), static_cast<int>(signal.size()));
  for (int i = 0; i < count; ++i) {
    signal[i] *= static_cast<float>(i) / count;
  }
}

void RemoveDc(Signal& signal) {
  Biquad::HighPass(25.0).Apply(signal);
}

void RemoveDcAndFadeOut(Signal& signal, double fadeSeconds) {
  // The fade comes last because filtering after it could lift the final samples off zero again.
  RemoveDc(signal);
  FadeOut(signal, fadeSeconds);
}

Signal Reverb(const Signal& dry, double roomSize, double damping, double seconds) {
  // Freeverb's delay lengths, halved for 22.05 kHz.
  constexpr int kCombs[] = {558, 594, 638, 678};
  constexpr int kAllPasses[] = {278, 220};
  // A room size from 0 to 1 gives 0.7 to 0.98. It must stay below 1 for the combs to die away.
  const double feedback = 0.7 + 0.28 * roomSize;

  Signal wet(dry.size() + static_cast<size_t>(Samples(seconds)), 0.0f);
  for (int length : kCombs) {
    std::vector<float> line(length, 0.0f);
    float filtered = 0.0f;
    for (size_t i = 0, at = 0; i < wet.size(); ++i, at = (at + 1) % length) {
      const float input = i < dry.size() ? dry[i] : 0.0f;
      // Read before the slot is overwritten, so each comb answers `length` samples late; the
      // shortest, 558, takes about 25 ms.
      const float out = line[at];
      // A one-pole low-pass inside the loop: the higher the damping, the faster the treble fades
      // with each round.
      filtered = static_cast<float>(out * (1.0 - damping) + filtered * damping);
      line[at] = static_cast<float>(input + filtered * feedback);
      wet[i] += out * 0.25f;
    }
  }
  for (int length : kAllPasses) {
    std::vector<float> line(length, 0.0f);
    for (size_t i = 0, at = 0; i < wet.size(); ++i, at = (at + 1) % length) {
      const float delayed = line[at];
      const float input = wet[i];
      line[at] = input + delayed * 0.5f;
      wet[i] = delayed - input;
    }
  }
  return wet;
}

Signal Echoes(const Signal& dry, double delaySeconds, float feedback, double lowPassHz, int count) {
  const int delay = Samples(delaySeconds);
  // Room for the last echo to end exactly at the end, so MixInto never has to grow it.
  Signal out(dry.size() + static_cast<size_t>(delay) * count, 0.0f);
  Signal echo = dry;
  float gain = 1.0f;
  for (int n = 1; n <= count; ++n) {
    // A fresh filter each round, so no ringing carries over, but `echo` itself stays filtered and
    // the nth repeat has been darkened n times. With feedback 0.5 the gains are 0.5, 0.25, 0.125.
    Biquad darker = Biquad::LowPass(lowPassHz);
    darker.Apply(echo);
    gain *= feedback;
    MixInto(out, echo, gain, delay * n);
  }
  return out;
}

}  // namespace gensounds
