#include "Vocal.h"

#include <algorithm>
#include <cmath>

namespace gensounds {
namespace {

struct Vowel {
  double formantHz[4];  // an adult male's F1 … F4
};

constexpr Vowel kAh{{730, 1090, 2440, 3400}};  // "father"
constexpr Vowel kUh{{640, 1190, 2390, 3300}};  // "strut"
constexpr Vowel kOh{{570, 840, 2410, 3300}};   // "thought"
constexpr double kBandwidthHz[4] = {90, 110, 160, 220};

struct VocalRecipe {
  uint64_t seed = 1;
  double seconds = 0.3;
  double startHz = 140, endHz = 100;  // pitch glide
  double glideSeconds = 0.2;
  Vowel from = kUh, to = kUh;  // vowel glide over the whole sound
  double attack = 0.015;       // seconds
  double sustain = 0.1;        // seconds at full strength before the fall
  double release = 0.12;       // seconds: time constant of the fall
  double breath = 0.15;        // aspiration noise, relative
  double jitter = 0.02;        // random pitch change per period, relative
  double fryFrom = 1.0;        // fraction of the sound after which the voice creaks
};

// Rosenberg's glottal flow pulse over one period (phase in [0, 1)).
double GlottalFlow(double phase) {
  constexpr double kOpening = 0.4;
  constexpr double kClosing = 0.16;
  if (phase < kOpening) {
    return 0.5 * (1.0 - std::cos(kPi * phase / kOpening));
  }
  if (phase < kOpening + kClosing) {
    return std::cos(kPi * (phase - kOpening) / (2.0 * kClosing));
  }
  return 0.0;
}

Signal Vocalise(const VocalRecipe& recipe) {
  Random random(recipe.seed);
  Signal voice = Silence(recipe.seconds);
  Resonator tract[4] = {{kUh.formantHz[0], kBandwidthHz[0]},
                        {kUh.formantHz[1], kBandwidthHz[1]},
                        {kUh.formantHz[2], kBandwidthHz[2]},
                        {kUh.formantHz[3], kBandwidthHz[3]}};
  double phase = 0.0;
  double periodScale = 1.0;  // jitter, redrawn every period
  double pulseGain = 1.0;    // shimmer, redrawn every period
  double previousFlow = 0.0;
  for (size_t i = 0; i < voice.size(); ++i) {
    const double t = SecondsAt(static_cast<int>(i));
    const double progress = t / recipe.seconds;

    // Pitch: a scoop up into the onset, an exponential glide down, a slight
    // tremor, and a slide into low, irregular pulses once the voice fries.
    const double glide = std::exp(-t / std::max(recipe.glideSeconds, 1e-3));
    double hz = recipe.endHz + (recipe.startHz - recipe.endHz) * glide;
    hz *= 1.0 - 0.15 * std::exp(-t / 0.03);
    hz *= 1.0 + 0.025 * std::sin(2.0 * kPi * 5.5 * t);
    const double fry = std::clamp((progress - recipe.fryFrom) * recipe.seconds / 0.06, 0.0, 1.0);
    hz *= 1.0 - 0.55 * fry;
    phase += hz * periodScale / kRate;
    if (phase >= 1.0) {
      phase -= 1.0;
      periodScale = 1.0 + random.Range(-1.0, 1.0) * recipe.jitter * (1.0 + 5.0 * fry);
      pulseGain = 1.0 - fry * random.Range(0.0, 0.5);
    }

    // The radiated sound is the flow's derivative; breath rides on the open phase.
    const double flow = GlottalFlow(phase);
    double source = (flow - previousFlow) * 20.0 * pulseGain;
    previousFlow = flow;
    source += random.Bipolar() * recipe.breath * (0.3 + flow);

    if (i % 64 == 0) {
      for (int f = 0; f < 4; ++f) {
        const double formant = recipe.from.formantHz[f] +
                               (recipe.to.formantHz[f] - recipe.from.formantHz[f]) * progress;
        tract[f].Tune(formant, kBandwidthHz[f]);
      }
    }
    double sample = source;
    for (Resonator& resonance : tract) {
      sample = resonance.Process(static_cast<float>(sample));
    }

    const double held = t - recipe.attack - recipe.sustain;
    const double envelope = t < recipe.attack ? t / recipe.attack
                            : held < 0.0      ? 1.0
                                              : std::exp(-held / recipe.release);
    voice[i] = static_cast<float>(sample * envelope);
  }
  Biquad::HighPass(90).Apply(voice);
  Biquad::Peak(2800, 1.0, 3).Apply(voice);  // presence, so it reads on small speakers
  NormalizePeak(voice, 0.0);
  SoftClip(voice, 1.5f);
  FadeOut(voice, std::min(0.08, recipe.seconds * 0.3));
  return voice;
}

// One sound a row: seed, seconds, pitch glide (from, to, time constant), vowel glide (from, to),
// envelope (attack, sustain, release), breath, jitter and where the voice starts to creak.
// clang-format off
constexpr VocalRecipe kGrunt =
    {41, 0.32, 165, 110, 0.12, kUh, kUh, 0.012, 0.06, 0.07, 0.25, 0.03,  0.75};
constexpr VocalRecipe kDeathCries[] = {
    {42, 0.95, 190,  80, 0.5,  kAh, kUh, 0.03,  0.3,  0.25, 0.2,  0.025, 0.6},
    {43, 0.75, 220,  95, 0.35, kOh, kUh, 0.02,  0.2,  0.2,  0.3,  0.03,  0.55},
};
// clang-format on

}  // namespace

Signal DamageGrunt() {
  return Vocalise(kGrunt);
}

// Any other variation is the last cry.
Signal DeathCry(int variation) {
  return Vocalise(kDeathCries[variation == 0 ? 0 : 1]);
}

}  // namespace gensounds
