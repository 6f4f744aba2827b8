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

  struct Crack {
    float gain = 1.0f;
    double tau = 0.002;  // seconds
    double highPassHz = 2000;
  } crack = {};
  struct Body {
    float gain = 1.0f;
    double lowPassHz = 1500;
    double tau = 0.03;
  } body = {};
  struct Thump {
    float gain = 0.8f;
    double startHz = 200, endHz = 70;
    double tau = 0.04;
  } thump = {};
  struct Tail {
    float gain = 0.3f;
    double tau = 0.12;
    double startHz = 3000, endHz = 400;
  } tail = {};
  struct Tone {
    double presenceHz = 900, presenceDb = 3;  // where the weapon's character sits
    float drive = 2.0f;
  } tone = {};
  struct Action {
    float gain = 0.12f;
    double delay = 0.06;  // seconds after the blast
    double hz = 3500;
  } action = {};
  struct Echo {
    double delay = 0.0;  // 0: none
    float feedback = 0.35f;
    int count = 2;
  } echo = {};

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
  Signal clack = FilteredBurst(random, seconds, 0.004, 0.0005, Biquad::HighPass(1500));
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

  Signal crack = FilteredBurst(random, seconds, recipe.crack.tau, 0.0002,
                               Biquad::HighPass(recipe.crack.highPassHz));

  Signal body = FilteredBurst(random, seconds, recipe.body.tau, 0.0008,
                              Biquad::LowPass(recipe.body.lowPassHz));
  Biquad::LowPass(recipe.body.lowPassHz).Apply(body);

  const Signal thump = FallingSine(seconds, recipe.thump.startHz, recipe.thump.endHz,
                                   recipe.thump.tau * 0.6, recipe.thump.tau);
  const Signal tail = DarkeningNoise(random, seconds, recipe.tail.tau, recipe.tail.startHz,
                                     recipe.tail.endHz, 0.004);

  Signal shot = Silence(seconds);
  MixInto(shot, crack, recipe.crack.gain);
  MixInto(shot, body, recipe.body.gain * 2.5f);  // the double low-pass loses level
  MixInto(shot, thump, recipe.thump.gain);
  MixInto(shot, tail, recipe.tail.gain);

  // The action: two small clicks a moment after the blast.
  for (int click = 0; click < 2; ++click) {
    Signal tick =
        FilteredBurst(random, 0.03, 0.0025, 0.0005,
                      Biquad::BandPass(recipe.action.hz * (click == 0 ? 1.0 : 1.35), 4.0));
    MixInto(shot, tick, recipe.action.gain * (click == 0 ? 1.0f : 0.7f),
            Samples(recipe.action.delay + 0.018 * click));
  }

  Biquad::Peak(recipe.tone.presenceHz, 1.0, recipe.tone.presenceDb).Apply(shot);
  NormalizePeak(shot, 0.0);
  SoftClip(shot, recipe.tone.drive);

  if (recipe.echo.delay > 0.0) {
    const Signal echoes =
        Echoes(shot, recipe.echo.delay, recipe.echo.feedback, 1800.0, recipe.echo.count);
    MixInto(shot, echoes);
  }
  if (recipe.lowPassHz > 0.0) {
    Biquad::LowPass(recipe.lowPassHz).Apply(shot);
    Biquad::LowPass(recipe.lowPassHz).Apply(shot);
  }
  shot.resize(static_cast<size_t>(Samples(seconds)));
  RemoveDcAndFadeOut(shot, seconds * 0.3);
  return shot;
}

}  // namespace

Signal PistolShot() {
  return Gunshot({
      .seed = 11,
      .seconds = 0.45,
      .crack = {.gain = 0.9f},
      .body = {.lowPassHz = 1800, .tau = 0.025},
      .thump = {.gain = 0.6f, .startHz = 260, .endHz = 110, .tau = 0.03},
      .tail = {.tau = 0.09},
      .tone = {.presenceHz = 1200},
      .action = {.delay = 0.05},
  });
}

Signal AkRifleShot() {
  return Gunshot({
      .seed = 12,
      .seconds = 0.7,
      .crack = {.gain = 0.8f, .highPassHz = 1500},
      .body = {.gain = 1.3f, .lowPassHz = 1100, .tau = 0.05},
      .thump = {.gain = 1.1f, .startHz = 170, .endHz = 55, .tau = 0.07},
      .tail = {.gain = 0.4f, .tau = 0.2, .startHz = 2200, .endHz = 300},
      .tone = {.presenceHz = 600, .presenceDb = 4, .drive = 3.0f},
      .action = {.gain = 0.15f, .delay = 0.07, .hz = 2600},
  });
}

Signal M4RifleShot() {
  return Gunshot({
      .seed = 13,
      .seconds = 0.6,
      .crack = {.gain = 1.2f, .tau = 0.0025, .highPassHz = 2500},
      .body = {.lowPassHz = 1900, .tau = 0.035},
      .thump = {.gain = 0.8f, .startHz = 210, .endHz = 75, .tau = 0.045},
      .tail = {.gain = 0.35f, .tau = 0.16, .startHz = 4500, .endHz = 500},
      .tone = {.presenceHz = 2200, .presenceDb = 4, .drive = 2.2f},
      .action = {.delay = 0.055, .hz = 4200},
  });
}

Signal ShotgunShot() {
  return Gunshot({
      .seed = 14,
      .seconds = 1.0,
      .crack = {.gain = 0.7f, .tau = 0.004, .highPassHz = 1200},
      .body = {.gain = 1.6f, .lowPassHz = 900, .tau = 0.09},
      .thump = {.gain = 1.3f, .startHz = 140, .endHz = 42, .tau = 0.11},
      .tail = {.gain = 0.5f, .tau = 0.3, .startHz = 2000, .endHz = 250},
      .tone = {.presenceHz = 450, .presenceDb = 4, .drive = 3.5f},
      .action = {.gain = 0.0f},  // pumped separately, not cycled by the blast
      .echo = {.delay = 0.21, .feedback = 0.25f},
  });
}

Signal SmgShot() {
  return Gunshot({
      .seed = 15,
      .seconds = 0.3,
      .crack = {.gain = 1.0f, .tau = 0.0015, .highPassHz = 2800},
      .body = {.gain = 0.8f, .lowPassHz = 2200, .tau = 0.018},
      .thump = {.gain = 0.5f, .startHz = 300, .endHz = 130, .tau = 0.02},
      .tail = {.gain = 0.25f, .tau = 0.07, .startHz = 3500},
      .tone = {.presenceHz = 1600, .drive = 1.8f},
      .action = {.gain = 0.18f, .delay = 0.035, .hz = 3800},
  });
}

Signal SniperShot() {
  return Gunshot({
      .seed = 16,
      .seconds = 1.8,
      .crack = {.gain = 1.6f, .tau = 0.003, .highPassHz = 1800},
      .body = {.gain = 1.4f, .lowPassHz = 1300, .tau = 0.06},
      .thump = {.gain = 1.2f, .startHz = 150, .endHz = 45, .tau = 0.09},
      .tail = {.gain = 0.45f, .tau = 0.45, .startHz = 2500, .endHz = 200},
      .tone = {.presenceHz = 800, .presenceDb = 3, .drive = 3.0f},
      .action = {.gain = 0.0f},  // a bolt action does not cycle by itself
      .echo = {.delay = 0.33, .feedback = 0.4f, .count = 3},
  });
}

Signal SilencedShot() {
  return Gunshot({
      .seed = 17,
      .seconds = 0.3,
      .crack = {.gain = 0.15f, .tau = 0.0015},
      .body = {.gain = 1.0f, .lowPassHz = 900, .tau = 0.02},
      .thump = {.gain = 0.5f, .startHz = 220, .endHz = 120, .tau = 0.025},
      .tail = {.gain = 0.08f, .tau = 0.05, .startHz = 1500},
      .tone = {.presenceHz = 700, .drive = 1.5f},
      // With the blast muffled, the action is what one hears.
      .action = {.gain = 0.5f, .delay = 0.03, .hz = 3000},
      .lowPassHz = 3200,
  });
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
  RemoveDcAndFadeOut(reload, 0.05);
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
  Signal bounce = FilteredBurst(random, 0.35, 0.012, 0.0005, Biquad::LowPass(700));
  Scale(bounce, 2.0f);
  MixInto(bounce, FallingSine(0.2, 180, 110, 0.02, 0.03), 0.6f);
  MixInto(bounce, MetalClack(random, 1850, 0.09, 0.35f, 0.35), 0.45f, Samples(0.002));
  RemoveDcAndFadeOut(bounce, 0.1);
  return bounce;
}

Signal Explosion() {
  Random random(24);
  const double seconds = 2.4;

  // The blast front: a very short, very loud broadband burst.
  Signal blast = FilteredBurst(random, seconds, 0.03, 0.001, Biquad::LowPass(5000));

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
  RemoveDcAndFadeOut(explosion, 0.8);
  return explosion;
}

}  // namespace gensounds
