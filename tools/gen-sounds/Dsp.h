#pragma once

#include <cstdint>
#include <vector>

// Building blocks of the sound generator: a seeded random source, filters,
// envelopes and whole-signal operations. Everything is mono at one rate.
namespace gensounds {

inline constexpr int kRate = 22050;  // Hz
inline constexpr double kPi = 3.14159265358979323846;

using Signal = std::vector<float>;

int Samples(double seconds);
double SecondsAt(int sample);

// xorshift64*: the same numbers on every machine, unlike the standard
// library's distributions.
class Random {
 public:
  explicit Random(uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 1) {}
  double Uniform();                       // [0, 1)
  double Range(double low, double high);  // [low, high)
  float Bipolar() { return static_cast<float>(Range(-1.0, 1.0)); }

 private:
  uint64_t state_;
};

// Robert Bristow-Johnson's biquads, direct form I.
class Biquad {
 public:
  static Biquad LowPass(double hz, double q = 0.7071);
  static Biquad HighPass(double hz, double q = 0.7071);
  static Biquad BandPass(double hz, double q);  // 0 dB at the centre
  static Biquad Peak(double hz, double q, double gainDb);
  static Biquad LowShelf(double hz, double gainDb);
  static Biquad HighShelf(double hz, double gainDb);

  float Process(float input);
  void Apply(Signal& signal);
  // Recomputes a low-pass in place, keeping the state: for sweeping cutoffs.
  void RetuneLowPass(double hz, double q = 0.7071);

 private:
  void Set(double b0, double b1, double b2, double a0, double a1, double a2);

  double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
  double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// Klatt's two-pole resonator (unity gain at 0 Hz), the unit of formant filters.
class Resonator {
 public:
  Resonator(double hz, double bandwidthHz) { Tune(hz, bandwidthHz); }
  void Tune(double hz, double bandwidthHz);
  float Process(float input);

 private:
  double a_ = 1, b_ = 0, c_ = 0, y1_ = 0, y2_ = 0;
};

// Exponential decay with time constant `tau` seconds, after an optional linear attack.
float Decay(double t, double tau, double attack = 0.0);

// Oscillators over a running phase in cycles; PolyBLEP keeps saw and pulse
// from aliasing at the low sample rate.
float SawWave(double phase, double cyclesPerSample);
float PulseWave(double phase, double cyclesPerSample, double width = 0.5);

double MidiHz(double note);

// Signal operations.
Signal Silence(double seconds);
// White noise that decays with `tau` after a linear attack.
Signal NoiseBurst(Random& random, double seconds, double tau, double attack = 0.0005);
// A noise burst through `filter`: the usual start of a hit, a click or a thud.
Signal FilteredBurst(Random& random, double seconds, double tau, double attack, Biquad filter);
void MixInto(Signal& into, const Signal& from, float gain = 1.0f, int offset = 0);
void Scale(Signal& signal, float gain);
void NormalizePeak(Signal& signal, double peakDb);
void SoftClip(Signal& signal, float drive);
void FadeOut(Signal& signal, double seconds);
void FadeIn(Signal& signal, double seconds);
void RemoveDc(Signal& signal);
// How a one-shot sound ends: no offset left, and no click where it is cut.
void RemoveDcAndFadeOut(Signal& signal, double fadeSeconds);
// A Schroeder reverberator (four combs into two all-passes), wet signal only,
// `seconds` longer than its input.
Signal Reverb(const Signal& dry, double roomSize, double damping, double seconds);
// Echoes of the signal, each one `feedback` quieter and darker than the last.
Signal Echoes(const Signal& dry, double delaySeconds, float feedback, double lowPassHz, int count);

}  // namespace gensounds
