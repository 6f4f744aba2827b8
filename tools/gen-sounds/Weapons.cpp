#include "Weapons.h"

#include <algorithm>
#include <cmath>

namespace gensounds {
namespace {

// A shot is heard as four layers: the crack of the muzzle blast (a few
// milliseconds of bright noise), the body of the blast (low-passed noise), a
// falling sine thump that gives weight, and the tail the surroundings send
// back, darkening as it fades. A short burst of clicks is the action cycling.
struct GunshotRecipe {
  uint64_t seed = 1;
  double seconds = 0.5;

  float crackGain = 1.0f;
  double crackTau = 0.002;  // seconds
  double crackHighPassHz = 2000;

  float bodyGain = 1.0f;
  double bodyLowPassHz = 1500;
  double bodyTau = 0.03;

  float thumpGain = 0.8f;
  double thumpStartHz = 200, thumpEndHz = 70;
  double thumpTau = 0.04;

  float tailGain = 0.3f;
  double tailTau = 0.12;
  double tailStartHz = 3000, tailEndHz = 400;

  double presenceHz = 900, presenceDb = 3;  // where the weapon's character sits
  float drive = 2.0f;

  float actionGain = 0.12f;
  double actionDelay = 0.06;  // seconds after the blast
  double actionHz = 3500;

  double echoDelay = 0.0;  // 0: none
  float echoFeedback = 0.35f;
  int echoCount = 2;

  double lowPassHz = 0.0;  // 0: none; a suppressor takes the top off
};

// A sine whose pitch falls exponentially from startHz towards endHz.
Signal FallingSine(double seconds, double startHz, double endHz, double sweepTau, double tau) {
  Signal tone = Silence(seconds);
  double phase = 0.0;
  for (size_t i = 0; i < tone.size(); ++i) {
    const double t = SecondsAt(static_cast<int>(i));
    phase += (endHz + (startHz - endHz) * std::exp(-t / sweepTau)) / kRate;
    tone[i] = static_cast<float>(std::sin(2.0 * kPi * phase)) * Decay(t, tau, 0.0008);
  }
  return tone;
}

// Noise through a low-pass whose cutoff falls from startHz to endHz over tau.
Signal DarkeningNoise(Random& random, double seconds, double tau, double startHz, double endHz,
                      double attack) {
  Signal noise = Silence(seconds);
  Biquad filter = Biquad::LowPass(startHz);
  for (size_t i = 0; i < noise.size(); ++i) {
    const double t = SecondsAt(static_cast<int>(i));
    if (i % 32 == 0) {
      filter.RetuneLowPass(endHz + (startHz - endHz) * std::exp(-t / tau));
    }
    noise[i] = filter.Process(random.Bipolar()) * Decay(t, tau, attack);
  }
  return noise;
}

// Metal on metal: a click and a few inharmonic modes ringing briefly.
Signal MetalClack(Random& random, double baseHz, double tau, float ring, double seconds = 0.25) {
  Signal clack = NoiseBurst(random, seconds, 0.004);
  Biquad::HighPass(1500).Apply(clack);
  constexpr double kModes[] = {1.0, 1.63, 2.41, 3.17};
  for (size_t m = 0; m < std::size(kModes); ++m) {
    const double hz = baseHz * kModes[m] * random.Range(0.97, 1.03);
    for (size_t i = 0; i < clack.size(); ++i) {
      const double t = SecondsAt(static_cast<int>(i));
      clack[i] += ring / (1.0f + m) * static_cast<float>(std::sin(2.0 * kPi * hz * t)) *
                  Decay(t, tau / (1.0 + 0.5 * m), 0.0003);
    }
  }
  return clack;
}

Signal Gunshot(const GunshotRecipe& recipe) {
  Random random(recipe.seed);
  const double seconds = recipe.seconds;

  Signal crack = NoiseBurst(random, seconds, recipe.crackTau, 0.0002);
  Biquad::HighPass(recipe.crackHighPassHz).Apply(crack);

  Signal body = NoiseBurst(random, seconds, recipe.bodyTau, 0.0008);
  Biquad::LowPass(recipe.bodyLowPassHz).Apply(body);
  Biquad::LowPass(recipe.bodyLowPassHz).Apply(body);

  const Signal thump = FallingSine(seconds, recipe.thumpStartHz, recipe.thumpEndHz,
                                   recipe.thumpTau * 0.6, recipe.thumpTau);
  const Signal tail =
      DarkeningNoise(random, seconds, recipe.tailTau, recipe.tailStartHz, recipe.tailEndHz, 0.004);

  Signal shot = Silence(seconds);
  MixInto(shot, crack, recipe.crackGain);
  MixInto(shot, body, recipe.bodyGain * 2.5f);  // the double low-pass loses level
  MixInto(shot, thump, recipe.thumpGain);
  MixInto(shot, tail, recipe.tailGain);

  // The action: two small clicks a moment after the blast.
  for (int click = 0; click < 2; ++click) {
    Signal tick = NoiseBurst(random, 0.03, 0.0025);
    Biquad::BandPass(recipe.actionHz * (click == 0 ? 1.0 : 1.35), 4.0).Apply(tick);
    MixInto(shot, tick, recipe.actionGain * (click == 0 ? 1.0f : 0.7f),
            Samples(recipe.actionDelay + 0.018 * click));
  }

  Biquad::Peak(recipe.presenceHz, 1.0, recipe.presenceDb).Apply(shot);
  NormalizePeak(shot, 0.0);
  SoftClip(shot, recipe.drive);

  if (recipe.echoDelay > 0.0) {
    const Signal echoes =
        Echoes(shot, recipe.echoDelay, recipe.echoFeedback, 1800.0, recipe.echoCount);
    MixInto(shot, echoes);
  }
  if (recipe.lowPassHz > 0.0) {
    Biquad::LowPass(recipe.lowPassHz).Apply(shot);
    Biquad::LowPass(recipe.lowPassHz).Apply(shot);
  }
  shot.resize(static_cast<size_t>(Samples(seconds)));
  RemoveDc(shot);
  FadeOut(shot, seconds * 0.3);
  return shot;
}

}  // namespace

Signal PistolShot() {
  GunshotRecipe recipe;
  recipe.seed = 11;
  recipe.seconds = 0.45;
  recipe.crackGain = 0.9f;
  recipe.bodyLowPassHz = 1800;
  recipe.bodyTau = 0.025;
  recipe.thumpStartHz = 260;
  recipe.thumpEndHz = 110;
  recipe.thumpTau = 0.03;
  recipe.thumpGain = 0.6f;
  recipe.tailTau = 0.09;
  recipe.presenceHz = 1200;
  recipe.actionDelay = 0.05;
  return Gunshot(recipe);
}

Signal AkRifleShot() {
  GunshotRecipe recipe;
  recipe.seed = 12;
  recipe.seconds = 0.7;
  recipe.crackGain = 0.8f;
  recipe.crackHighPassHz = 1500;
  recipe.bodyGain = 1.3f;
  recipe.bodyLowPassHz = 1100;
  recipe.bodyTau = 0.05;
  recipe.thumpStartHz = 170;
  recipe.thumpEndHz = 55;
  recipe.thumpTau = 0.07;
  recipe.thumpGain = 1.1f;
  recipe.tailGain = 0.4f;
  recipe.tailTau = 0.2;
  recipe.tailStartHz = 2200;
  recipe.tailEndHz = 300;
  recipe.presenceHz = 600;
  recipe.presenceDb = 4;
  recipe.drive = 3.0f;
  recipe.actionGain = 0.15f;
  recipe.actionHz = 2600;
  recipe.actionDelay = 0.07;
  return Gunshot(recipe);
}

Signal M4RifleShot() {
  GunshotRecipe recipe;
  recipe.seed = 13;
  recipe.seconds = 0.6;
  recipe.crackGain = 1.2f;
  recipe.crackTau = 0.0025;
  recipe.crackHighPassHz = 2500;
  recipe.bodyLowPassHz = 1900;
  recipe.bodyTau = 0.035;
  recipe.thumpStartHz = 210;
  recipe.thumpEndHz = 75;
  recipe.thumpTau = 0.045;
  recipe.thumpGain = 0.8f;
  recipe.tailGain = 0.35f;
  recipe.tailTau = 0.16;
  recipe.tailStartHz = 4500;
  recipe.tailEndHz = 500;
  recipe.presenceHz = 2200;
  recipe.presenceDb = 4;
  recipe.drive = 2.2f;
  recipe.actionHz = 4200;
  recipe.actionDelay = 0.055;
  return Gunshot(recipe);
}

Signal ShotgunShot() {
  GunshotRecipe recipe;
  recipe.seed = 14;
  recipe.seconds = 1.0;
  recipe.crackGain = 0.7f;
  recipe.crackTau = 0.004;
  recipe.crackHighPassHz = 1200;
  recipe.bodyGain = 1.6f;
  recipe.bodyLowPassHz = 900;
  recipe.bodyTau = 0.09;
  recipe.thumpStartHz = 140;
  recipe.thumpEndHz = 42;
  recipe.thumpTau = 0.11;
  recipe.thumpGain = 1.3f;
  recipe.tailGain = 0.5f;
  recipe.tailTau = 0.3;
  recipe.tailStartHz = 2000;
  recipe.tailEndHz = 250;
  recipe.presenceHz = 450;
  recipe.presenceDb = 4;
  recipe.drive = 3.5f;
  recipe.actionGain = 0.0f;  // pumped separately, not cycled by the blast
  recipe.echoDelay = 0.21;
  recipe.echoFeedback = 0.25f;
  return Gunshot(recipe);
}

Signal SmgShot() {
  GunshotRecipe recipe;
  recipe.seed = 15;
  recipe.seconds = 0.3;
  recipe.crackGain = 1.0f;
  recipe.crackTau = 0.0015;
  recipe.crackHighPassHz = 2800;
  recipe.bodyGain = 0.8f;
  recipe.bodyLowPassHz = 2200;
  recipe.bodyTau = 0.018;
  recipe.thumpStartHz = 300;
  recipe.thumpEndHz = 130;
  recipe.thumpTau = 0.02;
  recipe.thumpGain = 0.5f;
  recipe.tailGain = 0.25f;
  recipe.tailTau = 0.07;
  recipe.tailStartHz = 3500;
  recipe.presenceHz = 1600;
  recipe.drive = 1.8f;
  recipe.actionGain = 0.18f;
  recipe.actionHz = 3800;
  recipe.actionDelay = 0.035;
  return Gunshot(recipe);
}

Signal SniperShot() {
  GunshotRecipe recipe;
  recipe.seed = 16;
  recipe.seconds = 1.8;
  recipe.crackGain = 1.6f;
  recipe.crackTau = 0.003;
  recipe.crackHighPassHz = 1800;
  recipe.bodyGain = 1.4f;
  recipe.bodyLowPassHz = 1300;
  recipe.bodyTau = 0.06;
  recipe.thumpStartHz = 150;
  recipe.thumpEndHz = 45;
  recipe.thumpTau = 0.09;
  recipe.thumpGain = 1.2f;
  recipe.tailGain = 0.45f;
  recipe.tailTau = 0.45;
  recipe.tailStartHz = 2500;
  recipe.tailEndHz = 200;
  recipe.presenceHz = 800;
  recipe.presenceDb = 3;
  recipe.drive = 3.0f;
  recipe.actionGain = 0.0f;  // a bolt action does not cycle by itself
  recipe.echoDelay = 0.33;
  recipe.echoFeedback = 0.4f;
  recipe.echoCount = 3;
  return Gunshot(recipe);
}

Signal SilencedShot() {
  GunshotRecipe recipe;
  recipe.seed = 17;
  recipe.seconds = 0.3;
  recipe.crackGain = 0.15f;
  recipe.crackTau = 0.0015;
  recipe.bodyGain = 1.0f;
  recipe.bodyLowPassHz = 900;
  recipe.bodyTau = 0.02;
  recipe.thumpStartHz = 220;
  recipe.thumpEndHz = 120;
  recipe.thumpTau = 0.025;
  recipe.thumpGain = 0.5f;
  recipe.tailGain = 0.08f;
  recipe.tailTau = 0.05;
  recipe.tailStartHz = 1500;
  recipe.presenceHz = 700;
  recipe.drive = 1.5f;
  recipe.actionGain = 0.5f;  // with the blast muffled, the action is what one hears
  recipe.actionHz = 3000;
  recipe.actionDelay = 0.03;
  recipe.lowPassHz = 3200;
  return Gunshot(recipe);
}

Signal Reload() {
  Random random(21);
  Signal reload = Silence(1.4);

  // Magazine released and drawn out: a click, then plastic and metal sliding.
  MixInto(reload, MetalClack(random, 2300, 0.02, 0.25f), 0.5f, Samples(0.04));
  Signal slide = Silence(0.16);
  for (size_t i = 0; i < slide.size(); ++i) {
    const double t = SecondsAt(static_cast<int>(i));
    slide[i] = random.Bipolar() * static_cast<float>(std::sin(kPi * t / 0.16));
  }
  Biquad::BandPass(1700, 1.5).Apply(slide);
  MixInto(reload, slide, 0.6f, Samples(0.1));

  // The fresh magazine seated with a firm clack.
  Signal seat = MetalClack(random, 1500, 0.05, 0.5f);
  MixInto(seat, FallingSine(0.1, 260, 140, 0.02, 0.03), 0.6f);
  MixInto(reload, seat, 1.0f, Samples(0.62));

  // Charging handle pulled back (a scrape ending in a click) and let go.
  Signal pull = Silence(0.09);
  for (size_t i = 0; i < pull.size(); ++i) {
    pull[i] = random.Bipolar() * static_cast<float>(SecondsAt(static_cast<int>(i)) / 0.09);
  }
  Biquad::BandPass(2800, 2.0).Apply(pull);
  MixInto(reload, pull, 0.5f, Samples(0.93));
  MixInto(reload, MetalClack(random, 2900, 0.025, 0.3f), 0.6f, Samples(1.02));
  Signal slam = MetalClack(random, 1900, 0.07, 0.6f, 0.3);
  MixInto(slam, FallingSine(0.1, 300, 150, 0.02, 0.025), 0.5f);
  MixInto(reload, slam, 1.0f, Samples(1.12));

  reload.resize(static_cast<size_t>(Samples(1.4)));
  RemoveDc(reload);
  FadeOut(reload, 0.05);
  return reload;
}

Signal EmptyClick() {
  Random random(22);
  Signal click = MetalClack(random, 3100, 0.012, 0.2f, 0.12);
  MixInto(click, FallingSine(0.05, 400, 250, 0.01, 0.008), 0.3f);
  Biquad::HighPass(300).Apply(click);
  FadeOut(click, 0.03);
  return click;
}

Signal GrenadeBounce() {
  Random random(23);
  // The casing hits the ground (a dull thud with grit) and rings briefly.
  Signal bounce = NoiseBurst(random, 0.35, 0.012, 0.0005);
  Biquad::LowPass(700).Apply(bounce);
  Scale(bounce, 2.0f);
  MixInto(bounce, FallingSine(0.2, 180, 110, 0.02, 0.03), 0.6f);
  MixInto(bounce, MetalClack(random, 1850, 0.09, 0.35f, 0.35), 0.45f, Samples(0.002));
  RemoveDc(bounce);
  FadeOut(bounce, 0.1);
  return bounce;
}

Signal Explosion() {
  Random random(24);
  const double seconds = 2.4;

  // The blast front: a very short, very loud broadband burst.
  Signal blast = NoiseBurst(random, seconds, 0.03, 0.001);
  Biquad::LowPass(5000).Apply(blast);

  // The body: a deep falling sine and low noise rolling on.
  const Signal boom = FallingSine(seconds, 110, 28, 0.15, 0.45);
  Signal rumble = DarkeningNoise(random, seconds, 0.55, 900, 90, 0.01);
  Biquad::LowShelf(150, 6).Apply(rumble);

  // Debris: sparse crackles thinning out over a second and a half.
  Signal debris = Silence(seconds);
  for (int i = Samples(0.08); i < Samples(1.6); ++i) {
    const double t = SecondsAt(i);
    if (random.Uniform() < 0.012 * std::exp(-t / 0.5)) {
      Signal crackle = NoiseBurst(random, 0.02, random.Range(0.001, 0.004));
      Biquad::BandPass(random.Range(1500, 5000), 2.0).Apply(crackle);
      MixInto(debris, crackle, static_cast<float>(random.Range(0.2, 0.6) * std::exp(-t / 0.7)), i);
    }
  }

  Signal explosion = Silence(seconds);
  MixInto(explosion, blast, 0.9f);
  MixInto(explosion, boom, 1.2f);
  MixInto(explosion, rumble, 2.2f);
  MixInto(explosion, debris, 0.5f);
  NormalizePeak(explosion, 0.0);
  SoftClip(explosion, 3.0f);
  MixInto(explosion, Reverb(explosion, 0.8, 0.5, 0.0), 0.25f);
  explosion.resize(static_cast<size_t>(Samples(seconds)));
  RemoveDc(explosion);
  FadeOut(explosion, 0.8);
  return explosion;
}

}  // namespace gensounds
