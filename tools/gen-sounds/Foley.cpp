#include "Foley.h"

#include <cmath>

namespace gensounds {
namespace {

Signal Tone(double seconds, double hz, double tau, double attack = 0.001) {
  Signal tone = Silence(seconds);
  for (size_t i = 0; i < tone.size(); ++i) {
    const double t = SecondsAt(static_cast<int>(i));
    tone[i] = static_cast<float>(std::sin(2.0 * kPi * hz * t)) * Decay(t, tau, attack);
  }
  return tone;
}

// Sand and grit: sparse tiny clicks, `perSecond` at first, thinning out over `tau`.
Signal Grit(Random& random, double seconds, double perSecond, double tau, double highHz) {
  Signal grit = Silence(seconds);
  for (size_t i = 0; i < grit.size(); ++i) {
    const double t = SecondsAt(static_cast<int>(i));
    if (random.Uniform() < perSecond / kRate * std::exp(-t / tau)) {
      grit[i] = random.Bipolar();
    }
  }
  Biquad::HighPass(highHz).Apply(grit);
  return grit;
}

struct StepRecipe {
  double heelHz;    // low-pass of the heel's thud
  double heelTau;   // seconds
  double toeDelay;  // seconds from heel to toe
  double toeHz;     // band of the scuff
  float toeGain;
  float gritGain;
  double gritPerSecond;
};

Signal Step(const StepRecipe& recipe, uint64_t seed) {
  Random random(seed);
  const double jitter = random.Range(0.85, 1.15);
  Signal step = Silence(0.28);

  Signal heel =
      FilteredBurst(random, 0.12, recipe.heelTau, 0.002, Biquad::LowPass(recipe.heelHz * jitter));
  Biquad::LowPass(recipe.heelHz * jitter * 1.5).Apply(heel);
  MixInto(heel, Tone(0.1, 95 * jitter, recipe.heelTau * 1.2, 0.002), 0.25f);
  MixInto(step, heel, 2.0f);

  Signal toe = NoiseBurst(random, 0.1, recipe.heelTau * 0.9, 0.004);
  Biquad::BandPass(recipe.toeHz * random.Range(0.85, 1.15), 1.2).Apply(toe);
  MixInto(step, toe, recipe.toeGain, Samples(recipe.toeDelay * random.Range(0.9, 1.1)));

  MixInto(step, Grit(random, 0.12, recipe.gritPerSecond, 0.04, 2500), recipe.gritGain,
          Samples(0.004));
  RemoveDcAndFadeOut(step, 0.08);
  return step;
}

// A bell: a few modes with the inharmonic ratios of a struck bar.
Signal Bell(double hz, double seconds, double tau) {
  constexpr double kRatios[] = {1.0, 2.76, 5.40, 8.93};
  Signal bell = Silence(seconds);
  for (size_t m = 0; m < std::size(kRatios); ++m) {
    MixInto(bell, Tone(seconds, hz * kRatios[m], tau / (1.0 + 1.5 * m), 0.0005),
            0.6f / static_cast<float>(1 + 2 * m));
  }
  return bell;
}

// A bullet arriving: a short strike, the body of the blow under it, and grit or debris
// thrown up a moment later.
struct ImpactRecipe {
  struct Burst {
    double tau, attack;  // seconds
    Biquad filter;
    float gain = 1.0f;
  };
  struct Debris {
    double seconds, perSecond, tau, highHz;
    float gain;
    double delay;  // seconds after the strike
  };
  uint64_t seed;
  double seconds;
  Burst strike, body;
  double ringHz = 0.0;  // 0: none; a hollow object's knock, a few percent off each time
  double ringTau = 0.0;
  float ringGain = 0.0f;
  Debris debris;
  double presenceHz = 0.0, presenceDb = 0.0;  // 0 Hz: none
  double fadeSeconds;
};

Signal Impact(const ImpactRecipe& recipe) {
  Random random(recipe.seed);
  const ImpactRecipe::Burst& strike = recipe.strike;
  const ImpactRecipe::Burst& body = recipe.body;
  Signal impact = FilteredBurst(random, recipe.seconds, strike.tau, strike.attack, strike.filter);
  MixInto(impact, FilteredBurst(random, recipe.seconds, body.tau, body.attack, body.filter),
          body.gain);
  if (recipe.ringHz > 0.0) {
    const double hz = recipe.ringHz * random.Range(0.97, 1.03);
    MixInto(impact, Tone(recipe.seconds, hz, recipe.ringTau, 0.0005), recipe.ringGain);
  }
  const ImpactRecipe::Debris& debris = recipe.debris;
  MixInto(impact, Grit(random, debris.seconds, debris.perSecond, debris.tau, debris.highHz),
          debris.gain, Samples(debris.delay));
  if (recipe.presenceHz > 0.0) {
    Biquad::Peak(recipe.presenceHz, 1.0, recipe.presenceDb).Apply(impact);
  }
  RemoveDcAndFadeOut(impact, recipe.fadeSeconds);
  return impact;
}

}  // namespace

Signal WalkStep(int variation) {
  return Step({.heelHz = 420,
               .heelTau = 0.022,
               .toeDelay = 0.065,
               .toeHz = 1300,
               .toeGain = 0.35f,
               .gritGain = 0.25f,
               .gritPerSecond = 300},
              100 + variation);
}

Signal RunStep(int variation) {
  return Step({.heelHz = 650,
               .heelTau = 0.018,
               .toeDelay = 0.035,
               .toeHz = 1800,
               .toeGain = 0.55f,
               .gritGain = 0.35f,
               .gritPerSecond = 600},
              200 + variation);
}

Signal MetalStep(int variation) {
  Random random(300 + variation);
  // A boot on deck plate: the hard heel, then the plate ringing briefly under it.
  Signal step = Step({.heelHz = 700,
                      .heelTau = 0.014,
                      .toeDelay = 0.05,
                      .toeHz = 2400,
                      .toeGain = 0.45f,
                      .gritGain = 0.08f,
                      .gritPerSecond = 150},
                     310 + variation);
  constexpr double kModes[][2] = {{620, 0.06}, {1480, 0.045}, {2390, 0.03}, {3610, 0.02}};
  for (const auto& mode : kModes) {
    const double hz = mode[0] * random.Range(0.96, 1.04);
    MixInto(step, Tone(0.2, hz, mode[1], 0.0005), 0.12f * static_cast<float>(620.0 / mode[0]));
  }
  RemoveDcAndFadeOut(step, 0.08);
  return step;
}

Signal WoodStep(int variation) {
  Random random(400 + variation);
  // A boot on boards: a duller heel and the hollow knock of the planks.
  Signal step = Step({.heelHz = 360,
                      .heelTau = 0.02,
                      .toeDelay = 0.06,
                      .toeHz = 1000,
                      .toeGain = 0.3f,
                      .gritGain = 0.05f,
                      .gritPerSecond = 100},
                     410 + variation);
  Signal knock = NoiseBurst(random, 0.2, 0.025, 0.001);
  Biquad::BandPass(260 * random.Range(0.92, 1.08), 3.0).Apply(knock);
  MixInto(step, knock, 1.6f);
  MixInto(step, Tone(0.2, 150 * random.Range(0.95, 1.05), 0.04, 0.001), 0.25f);
  RemoveDcAndFadeOut(step, 0.08);
  return step;
}

Signal ConcreteImpact() {
  // A hard snap, chips flying off, and a little dust settling.
  return Impact({.seed = 31,
                 .seconds = 0.4,
                 .strike = {0.004, 0.0002, Biquad::HighPass(900)},
                 .body = {0.015, 0.0005, Biquad::LowPass(500), 1.5f},
                 .debris = {0.35, 1500, 0.05, 1800, 0.5f, 0.006},
                 .presenceHz = 2500,
                 .presenceDb = 4,
                 .fadeSeconds = 0.15});
}

Signal MetalImpact() {
  Random random(32);
  // A sharp tick and a plate ringing with inharmonic modes.
  Signal impact = FilteredBurst(random, 0.6, 0.002, 0.0002, Biquad::HighPass(2000));
  // Each mode is a close pair, as in a real plate, so it beats instead of whistling.
  constexpr double kModes[][2] = {{1240, 0.22}, {2710, 0.14}, {3980, 0.09}, {5620, 0.05}};
  for (const auto& mode : kModes) {
    const double hz = mode[0] * random.Range(0.98, 1.02);
    const float gain = 0.2f * static_cast<float>(1240.0 / mode[0] + 0.2);
    MixInto(impact, Tone(0.6, hz, mode[1], 0.0003), gain);
    MixInto(impact, Tone(0.6, hz * 1.006, mode[1] * 0.8, 0.0003), gain);
  }
  RemoveDcAndFadeOut(impact, 0.2);
  return impact;
}

Signal WoodImpact() {
  // A dry knock: a short crack over the hollow boom of a box or plank, and splinters.
  return Impact({.seed = 34,
                 .seconds = 0.3,
                 .strike = {0.003, 0.0002, Biquad::BandPass(1800, 0.9)},
                 .body = {0.02, 0.0005, Biquad::BandPass(420, 2.5), 2.5f},
                 .ringHz = 210,
                 .ringTau = 0.03,
                 .ringGain = 0.35f,
                 .debris = {0.2, 900, 0.03, 2500, 0.3f, 0.004},
                 .fadeSeconds = 0.12});
}

Signal DirtImpact() {
  // A dull thud into packed earth, and clods and grit pattering down after it.
  return Impact({.seed = 38,
                 .seconds = 0.35,
                 .strike = {0.02, 0.001, Biquad::LowPass(420)},
                 .body = {0.012, 0.0005, Biquad::BandPass(1100, 1.2), 0.6f},
                 .debris = {0.3, 900, 0.06, 1200, 0.35f, 0.012},
                 .fadeSeconds = 0.12});
}

Signal SandImpact() {
  // A soft puff and the hiss of grains sprayed up and falling back.
  return Impact({.seed = 39,
                 .seconds = 0.45,
                 .strike = {0.015, 0.001, Biquad::LowPass(600)},
                 .body = {0.08, 0.004, Biquad::BandPass(4200, 0.8), 0.45f},
                 .debris = {0.4, 3000, 0.09, 3500, 0.2f, 0.01},
                 .fadeSeconds = 0.15});
}

Signal SnowImpact() {
  Random random(40);
  // A muffled "pff" into soft snow with a short squeaky crunch of packed crystals.
  Signal impact = FilteredBurst(random, 0.3, 0.025, 0.002, Biquad::LowPass(320));
  Signal crunch = Grit(random, 0.3, 2500, 0.03, 1800);
  Biquad::LowPass(5000).Apply(crunch);
  MixInto(impact, crunch, 0.45f, Samples(0.004));
  RemoveDcAndFadeOut(impact, 0.1);
  return impact;
}

Signal FleshImpact() {
  Random random(33);
  // A muffled thump with a short wet smack on top.
  Signal impact = FilteredBurst(random, 0.25, 0.035, 0.001, Biquad::LowPass(260));
  Biquad::LowPass(260).Apply(impact);
  Scale(impact, 4.0f);
  MixInto(impact, Tone(0.2, 85, 0.05, 0.002), 0.8f);
  Signal smack = FilteredBurst(random, 0.1, 0.012, 0.001, Biquad::BandPass(900, 1.5));
  for (size_t i = 0; i < smack.size(); ++i) {
    smack[i] *= 0.6f + 0.4f * static_cast<float>(
                                  std::sin(2.0 * kPi * 55.0 * SecondsAt(static_cast<int>(i))));
  }
  MixInto(impact, smack, 0.9f, Samples(0.003));
  RemoveDcAndFadeOut(impact, 0.08);
  return impact;
}

Signal MeleeSwing() {
  Random random(36);
  // Air torn past a moving edge: noise swelling and fading as the weapon passes, its
  // brightness rising with the speed of the swing and falling away behind it.
  constexpr double kSeconds = 0.34;
  constexpr double kPeak = 0.13;  // seconds: the fastest moment of the swing
  Signal swoosh = Silence(kSeconds);
  Biquad lowPass = Biquad::LowPass(500);
  for (size_t i = 0; i < swoosh.size(); ++i) {
    const double t = SecondsAt(static_cast<int>(i));
    const double speed = std::exp(-std::pow((t - kPeak) / (t < kPeak ? 0.06 : 0.09), 2.0));
    if (i % 32 == 0) {
      lowPass.RetuneLowPass(450 + 2600 * speed, 1.4);
    }
    swoosh[i] = lowPass.Process(random.Bipolar()) * static_cast<float>(speed);
  }
  Biquad::HighPass(220).Apply(swoosh);
  RemoveDcAndFadeOut(swoosh, 0.05);
  return swoosh;
}

Signal MeleeHit() {
  Random random(37);
  // A blunt, heavy knock: the dull thud of the blow, the wooden or polymer clack of the stock
  // and a short rattle of the weapon's parts.
  Signal hit = FilteredBurst(random, 0.3, 0.03, 0.0008, Biquad::LowPass(320));
  Biquad::LowPass(320).Apply(hit);
  Scale(hit, 3.5f);
  MixInto(hit, Tone(0.25, 72, 0.06, 0.002), 0.7f);
  Signal clack = Tone(0.12, 430, 0.018, 0.0004);
  MixInto(clack, Tone(0.12, 1130, 0.01, 0.0004), 0.5f);
  Signal knock = FilteredBurst(random, 0.05, 0.006, 0.0002, Biquad::BandPass(1600, 1.2));
  MixInto(clack, knock, 0.8f);
  MixInto(hit, clack, 0.6f, Samples(0.002));
  MixInto(hit, Grit(random, 0.12, 900, 0.025, 3000), 0.25f, Samples(0.01));
  RemoveDcAndFadeOut(hit, 0.1);
  return hit;
}

Signal HitMarker() {
  Random random(34);
  // Short and high enough to cut through gunfire without being mistaken for it.
  Signal tick = Tone(0.07, 3100, 0.012, 0.0003);
  MixInto(tick, Tone(0.07, 4650, 0.008, 0.0003), 0.4f);
  Signal edge = FilteredBurst(random, 0.01, 0.0015, 0.0001, Biquad::HighPass(4000));
  MixInto(tick, edge, 0.5f);
  FadeOut(tick, 0.02);
  return tick;
}

Signal HeadshotSting() {
  Random random(35);
  // A bright bell on A6 and a fifth above it a moment later, over a soft thump.
  Signal sting = Bell(MidiHz(93), 0.8, 0.4);
  MixInto(sting, Bell(MidiHz(100), 0.74, 0.35), 0.8f, Samples(0.06));
  Signal thump = Tone(0.2, 70, 0.05, 0.002);
  MixInto(sting, thump, 0.7f);
  Signal snap = FilteredBurst(random, 0.02, 0.002, 0.0001, Biquad::HighPass(3000));
  MixInto(sting, snap, 0.4f);
  FadeOut(sting, 0.25);
  return sting;
}

Signal Pickup() {
  // Three rising soft square blips (C6, E6, G6), the last one held a little longer.
  Signal pickup = Silence(0.4);
  const double notes[] = {84, 88, 91};
  for (int n = 0; n < 3; ++n) {
    const double hz = MidiHz(notes[n]);
    const double seconds = n == 2 ? 0.22 : 0.07;
    Signal blip = Silence(seconds);
    double phase = 0.0;
    for (size_t i = 0; i < blip.size(); ++i) {
      const double t = SecondsAt(static_cast<int>(i));
      phase += hz / kRate;
      blip[i] = 0.5f * PulseWave(phase, hz / kRate, 0.3) * Decay(t, n == 2 ? 0.07 : 0.03, 0.002);
    }
    Biquad::LowPass(5000).Apply(blip);
    Biquad::HighPass(200).Apply(blip);  // the narrow pulse carries a DC offset
    MixInto(pickup, blip, 1.0f, Samples(0.055 * n));
  }
  MixInto(pickup, Echoes(pickup, 0.09, 0.3f, 3000, 2), 1.0f);
  pickup.resize(static_cast<size_t>(Samples(0.4)));
  FadeOut(pickup, 0.1);
  return pickup;
}

Signal UiClick() {
  Random random(7);
  // A fast-fading 1.75 kHz tick; a burst of noise in the first milliseconds gives it its edge.
  Signal click = Silence(0.045);
  for (size_t i = 0; i < click.size(); ++i) {
    const double t = SecondsAt(static_cast<int>(i));
    const double attack = t < 0.004 ? random.Bipolar() * (1.0 - t / 0.004) : 0.0;
    click[i] = static_cast<float>(std::exp(-90.0 * t) *
                                  (0.8 * std::sin(2.0 * kPi * 1750.0 * t) + 0.35 * attack));
  }
  FadeOut(click, 0.01);
  return click;
}

}  // namespace gensounds
