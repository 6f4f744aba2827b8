/*
 * Renders two looping pieces of music, one for the menu and one for gameplay, from oscillators and
 * filtered noise. Each instrument function returns a single note or hit, which the two pieces
 * place on separate tracks at positions counted in beats. The tracks are then mixed with echo and
 * reverb, and Master folds whatever rings past the end back onto the start, so it has to come
 * last. Each piece has one Random with a fixed seed that its drums draw from in turn, so
 * reordering those calls changes their noise.
 */
#include "Music.h"

#include <cmath>
#include <vector>

namespace gensounds {
namespace {

// ---- Instruments -------------------------------------------------------------

Signal Kick(Random& random) {
  Signal kick = Silence(0.4);
  // Counts cycles, not radians. The pitch moves during the hit, so the phase is summed sample by
  // sample; multiplying the current pitch by t would give the wrong frequency.
  double phase = 0.0;
  for (size_t i = 0; i < kick.size(); ++i) {
    const double t = SecondsAt(static_cast<int>(i));
    // The pitch drops from 165 Hz towards 45 Hz. After 25 ms it is 45 + 120 / e, about 89 Hz.
    phase += (45.0 + 120.0 * std::exp(-t / 0.025)) / kRate;
    // Noise for the beater, fading in a straight line over 3 ms: its scale is 0.4 at the start and
    // 0.2 at 1.5 ms. Random numbers are drawn during those 3 ms and not after.
    const double click = t < 0.003 ? random.Bipolar() * (1.0 - t / 0.003) * 0.4 : 0.0;
    kick[i] = static_cast<float>(std::sin(2.0 * kPi * phase) * Decay(t, 0.16, 0.001) + click);
  }
  SoftClip(kick, 1.5f);
  return kick;
}

Signal Snare(Random& random) {
  Signal snare = Silence(0.3);
  for (size_t i = 0; i < snare.size(); ++i) {
    const double t = SecondsAt(static_cast<int>(i));
    snare[i] = random.Bipolar() * Decay(t, 0.07, 0.001) * 0.7f;
  }
  Biquad::HighPass(1200).Apply(snare);
  Biquad::Peak(4000, 1.0, 3).Apply(snare);
  // The drum's 185 Hz body is added after the filters, since the 1200 Hz high-pass above would
  // remove most of it. It also dies away faster than the noise.
  for (size_t i = 0; i < snare.size(); ++i) {
    const double t = SecondsAt(static_cast<int>(i));
    snare[i] += static_cast<float>(std::sin(2.0 * kPi * 185.0 * t)) * Decay(t, 0.04, 0.001) * 0.6f;
  }
  return snare;
}

Signal HiHat(Random& random, bool open) {
  Signal hat = Silence(open ? 0.35 : 0.08);
  for (size_t i = 0; i < hat.size(); ++i) {
    hat[i] = random.Bipolar() * Decay(SecondsAt(static_cast<int>(i)), open ? 0.12 : 0.018, 0.0005);
  }
  // Running the same high-pass twice steepens the slope, leaving less noise below 6.5 kHz than one
  // pass would.
  Biquad::HighPass(6500).Apply(hat);
  Biquad::HighPass(6500).Apply(hat);
  return hat;
}

Signal Crash(Random& random) {
  Signal crash = Silence(1.8);
  for (size_t i = 0; i < crash.size(); ++i) {
    crash[i] = random.Bipolar() * Decay(SecondsAt(static_cast<int>(i)), 0.38, 0.002);
  }
  Biquad::HighPass(3500).Apply(crash);
  Biquad::Peak(6000, 0.8, 4).Apply(crash);
  return crash;
}

// A saw with a sub-octave sine under it, through a low-pass that opens on the attack.
Signal Bass(double midi, double seconds, double brightnessHz, float drive) {
  const double hz = MidiHz(midi);
  // The extra 50 ms holds the release. With its 10 ms time constant the gate has fallen to e^-5,
  // under 1%, by the end of the buffer.
  Signal bass = Silence(seconds + 0.05);
  Biquad filter = Biquad::LowPass(brightnessHz, 1.2);
  double phase = 0.0;
  for (size_t i = 0; i < bass.size(); ++i) {
    const double t = SecondsAt(static_cast<int>(i));
    phase += hz / kRate;
    // The cutoff is updated every 32 samples to save recomputing the filter for each one. It
    // starts at brightnessHz and sinks to 35% of it: 700 Hz falls towards 245 Hz.
    if (i % 32 == 0) {
      filter.RetuneLowPass(brightnessHz * (0.35 + 0.65 * std::exp(-t / 0.08)), 1.2);
    }
    const double gate = t < seconds ? 1.0 : std::exp(-(t - seconds) / 0.01);
    // The sine uses pi rather than 2 pi, so it runs at half the saw's frequency. It needs two
    // units of phase per cycle, so wrapping phase at 1 would make it jump.
    const double raw = 0.6 * SawWave(phase, hz / kRate) + 0.5 * std::sin(kPi * phase);
    bass[i] =
        static_cast<float>(filter.Process(static_cast<float>(raw)) * gate * Decay(t, 0.6, 0.004));
  }
  SoftClip(bass, drive);
  return bass;
}

// Three slightly detuned saws per note, softened: a slow, wide chord.
Signal Pad(const std::vector<double>& midis, double seconds, double cutoffHz) {
  constexpr double kDetuneCents[] = {-8.0, 0.0, 7.0};
  constexpr double kAttack = 0.35;
  constexpr double kRelease = 0.6;
  // Leaves 1.8 s after the held part for the release, so a chord overlaps the next one and the
  // last chord rings past the loop's end.
  Signal pad = Silence(seconds + kRelease * 3);
  for (double midi : midis) {
    for (double cents : kDetuneCents) {
      const double hz = MidiHz(midi + cents / 100.0);
      // Gives 0.05, 0.27 and 0.46 of a cycle for the three detunings. With equal phases the saws
      // would start in step and pile up into one sharp edge.
      double phase = (cents + 10.0) / 37.0;  // spread the starting phases
      for (size_t i = 0; i < pad.size(); ++i) {
        const double t = SecondsAt(static_cast<int>(i));
        phase += hz / kRate;
        // The attack is tested first, so seconds should be at least kAttack for the level to join
        // up with the release.
        const double envelope = t < kAttack   ? t / kAttack
                                : t < seconds ? 1.0
                                              : std::exp(-(t - seconds) / kRelease);
        // A triad sums nine saws and a dominant chord twelve, hence the small gain on each.
        pad[i] += static_cast<float>(SawWave(phase, hz / kRate) * envelope * 0.12);
      }
    }
  }
  Biquad::LowPass(cutoffHz).Apply(pad);
  Biquad::LowPass(cutoffHz * 1.4).Apply(pad);
  return pad;
}

// A plucked pulse: bright at the attack, dull and gone a moment later.
Signal Pluck(double midi, double seconds, double width = 0.35) {
  const double hz = MidiHz(midi);
  // There is no gate here: seconds sets the buffer length, while Decay shapes the fade in the same
  // way for short and long notes.
  Signal pluck = Silence(seconds + 0.3);
  Biquad filter = Biquad::LowPass(4000);
  double phase = 0.0;
  for (size_t i = 0; i < pluck.size(); ++i) {
    const double t = SecondsAt(static_cast<int>(i));
    phase += hz / kRate;
    if (i % 32 == 0) {
      // The cutoff falls from 5100 Hz towards 600 Hz, and is near 2250 Hz after 60 ms.
      filter.RetuneLowPass(600.0 + 4500.0 * std::exp(-t / 0.06));
    }
    pluck[i] = filter.Process(PulseWave(phase, hz / kRate, width)) * Decay(t, 0.18, 0.003) * 0.5f;
  }
  return pluck;
}

// Palm-muted power chord: root, fifth and octave, driven hard and cut short.
Signal PowerChord(double rootMidi, double seconds, float drive) {
  Signal chord = Silence(seconds + 0.08);
  for (double interval : {0.0, 7.0, 12.0}) {
    const double hz = MidiHz(rootMidi + interval);
    // Starts the three notes at 0, 0.37 and 0.63 of a cycle so that their edges do not coincide.
    double phase = interval / 19.0;
    for (size_t i = 0; i < chord.size(); ++i) {
      const double t = SecondsAt(static_cast<int>(i));
      phase += hz / kRate;
      const double gate = t < seconds ? 1.0 : std::exp(-(t - seconds) / 0.015);
      chord[i] +=
          static_cast<float>(SawWave(phase, hz / kRate) * gate * Decay(t, 0.25, 0.002) * 0.3);
    }
  }
  // The notes are clipped as a sum, so they distort against one another as through one amplifier.
  // The low-pass follows because clipping creates new high harmonics.
  SoftClip(chord, drive);
  Biquad::LowPass(2600).Apply(chord);
  Biquad::Peak(900, 1.0, 3).Apply(chord);
  return chord;
}

// ---- Harmony ---------------------------------------------------------------

enum class Quality { Minor, Major, Dominant };

struct Chord {
  double root;  // MIDI note of the root in the bass octave
  Quality quality;
};

// Close voicing around middle C: root, third, fifth (and the seventh of a dominant).
std::vector<double> Voicing(const Chord& chord) {
  const double third = chord.quality == Quality::Minor ? 3.0 : 4.0;
  double root = chord.root;
  // Lifts the root by octaves until it lies between 55 and 66. Root 45 becomes 57, while 41 passes
  // through 53 and ends at 65.
  while (root < 55.0) {
    root += 12.0;
  }
  std::vector<double> notes{root, root + third, root + 7.0};
  if (chord.quality == Quality::Dominant) {
    notes.push_back(root + 10.0);
  }
  return notes;
}

// ---- Arrangement -------------------------------------------------------------

// A few tracks on one beat grid, mixed and folded into a seamless loop.
class Loop {
 public:
  // Assumes four beats to the bar.
  Loop(double bpm, int bars) : beatSeconds_(60.0 / bpm), beats_(bars * 4) {}

  double beatSeconds() const { return beatSeconds_; }
  int beats() const { return beats_; }

  void Place(Signal& track, const Signal& sound, double beat, float gain) const {
    MixInto(track, sound, gain, Samples(beat * beatSeconds_));
  }

  // Everything past the loop's end wraps onto its start.
  Signal Fold(const Signal& mix) const {
    // Twelve bars at 100 bpm give 48 * 0.6 = 28.8 s. The length must not be zero, since it is the
    // divisor of the modulo below.
    const size_t length = static_cast<size_t>(Samples(beats_ * beatSeconds_));
    Signal loop(length, 0.0f);
    for (size_t i = 0; i < mix.size(); ++i) {
      // Adds rather than overwrites, so a tail sounds together with the opening. A mix longer than
      // two loops wraps more than once.
      loop[i % length] += mix[i];
    }
    return loop;
  }

 private:
  double beatSeconds_;
  int beats_;
};

// The master bus: a little glue, then a safe peak.
Signal Master(const Loop& loop, Signal mix) {
  // Folding comes first because the wrapped tails can raise the peak. No fade is applied
  // afterwards, as it would break the seam.
  Signal folded = loop.Fold(mix);
  RemoveDc(folded);
  // Sets a known level before the soft clip, so the amount of drive does not depend on how many
  // tracks were mixed. Clipping changes the peak, so it is set again afterwards.
  NormalizePeak(folded, -1.0);
  SoftClip(folded, 1.3f);
  NormalizePeak(folded, -1.0);
  return folded;
}

}  // namespace

Signal MenuMusic() {
  const Loop loop(100.0, 12);
  Random random(51);
  // One chord per bar, so the count must match the bars given to loop and the limit of the bar
  // loop below.
  const Chord chords[12] = {{45, Quality::Minor}, {41, Quality::Major},    {36, Quality::Major},
                            {43, Quality::Major}, {45, Quality::Minor},    {41, Quality::Major},
                            {38, Quality::Minor}, {40, Quality::Dominant}, {41, Quality::Major},
                            {43, Quality::Major}, {45, Quality::Minor},    {40, Quality::Dominant}};
  const double bar = 4.0 * loop.beatSeconds();

  Signal pads, bass, arp, drums;
  // Each drum is rendered once and reused, so its hits differ in gain alone.
  const Signal kick = Kick(random);
  const Signal snare = Snare(random);
  const Signal hat = HiHat(random, false);

  for (int b = 0; b < 12; ++b) {
    const Chord& chord = chords[b];
    const double start = b * 4.0;
    loop.Place(pads, Pad(Voicing(chord), bar * 0.97, 1400), start, 0.8f);

    // Bass: a dotted figure on the root, up an octave on the last eighth.
    const double bassRoot = chord.root < 40 ? chord.root + 12 : chord.root;
    // Beat and length are in beats, but octave is an offset in semitones: 0 or 12.
    struct BassNote {
      double beat, length, octave;
    };
    for (const BassNote& note : {BassNote{0.0, 1.4, 0.0}, BassNote{1.5, 0.4, 0.0},
                                 BassNote{2.0, 1.4, 0.0}, BassNote{3.5, 0.4, 12.0}}) {
      loop.Place(bass,
                 Bass(bassRoot - 12 + note.octave, note.length * loop.beatSeconds(), 700, 1.4f),
                 start + note.beat, 0.5f);
    }

    // Arpeggio: chord tones an octave up, in eighths, quieter in the first four bars.
    const std::vector<double> tones = Voicing(chord);
    // The indices go no higher than 2, so the arpeggio plays root, third and fifth, and a
    // dominant's seventh is left to the pad.
    const int order[8] = {0, 1, 2, 1, 0, 2, 1, 2};
    for (int step = 0; step < 8; ++step) {
      const double midi = tones[order[step] % tones.size()] + 12.0;
      loop.Place(arp, Pluck(midi, loop.beatSeconds() * 0.4), start + step * 0.5,
                 b < 4 ? 0.18f : 0.3f);
    }

    // Drums: a heartbeat kick at first, a soft backbeat from bar five.
    loop.Place(drums, kick, start, 0.8f);
    if (b >= 4) {
      loop.Place(drums, kick, start + 2.5, 0.55f);
      loop.Place(drums, snare, start + 1.0, 0.25f);
      loop.Place(drums, snare, start + 3.0, 0.3f);
    }
    for (int step = 0; step < 8; ++step) {
      loop.Place(drums, hat, start + step * 0.5, step % 2 == 0 ? 0.18f : 0.1f);
    }
  }
  // A short snare run into the top of the loop.
  for (int step = 0; step < 4; ++step) {
    // Beat 47 is the last of the 48. The four sixteenths grow from 0.1 to 0.25 in gain, and the
    // first lands on top of the last bar's backbeat.
    loop.Place(drums, snare, 47.0 + step * 0.25, 0.1f + 0.05f * step);
  }

  // Pads and arpeggio sit in a room; a dotted-eighth echo widens the arpeggio.
  MixInto(arp, Echoes(arp, loop.beatSeconds() * 0.75, 0.35f, 2500, 3), 0.8f);
  // The echoes are already part of arp here, so the reverb below picks them up too. The bass gets
  // no reverb.
  Signal mix;
  MixInto(mix, pads, 0.8f);
  MixInto(mix, Reverb(pads, 0.85, 0.4, 2.0), 0.25f);
  MixInto(mix, bass, 0.9f);
  MixInto(mix, arp, 0.7f);
  MixInto(mix, Reverb(arp, 0.8, 0.5, 2.0), 0.2f);
  MixInto(mix, drums, 0.9f);
  MixInto(mix, Reverb(drums, 0.5, 0.5, 1.0), 0.08f);
  return Master(loop, std::move(mix));
}

Signal GameplayMusic() {
  const Loop loop(140.0, 16);
  Random random(52);
  const Chord chords[16] = {
      {40, Quality::Minor}, {40, Quality::Minor}, {36, Quality::Major}, {38, Quality::Major},
      {40, Quality::Minor}, {40, Quality::Minor}, {36, Quality::Major}, {47, Quality::Major},
      {45, Quality::Minor}, {36, Quality::Major}, {40, Quality::Minor}, {38, Quality::Major},
      {45, Quality::Minor}, {36, Quality::Major}, {47, Quality::Major}, {47, Quality::Dominant}};
  const double beat = loop.beatSeconds();
  const double bar = 4.0 * beat;

  Signal guitar, bass, pads, lead, drums;
  const Signal kick = Kick(random);
  const Signal snare = Snare(random);
  const Signal closedHat = HiHat(random, false);
  const Signal openHat = HiHat(random, true);
  const Signal crash = Crash(random);

  for (int b = 0; b < 16; ++b) {
    const Chord& chord = chords[b];
    const double start = b * 4.0;
    const double root = chord.root < 40 ? chord.root + 12 : chord.root;  // E2 … D#3

    // Driving eighths: bass on the root, muted power chords with accents on 1 and 3.
    for (int step = 0; step < 8; ++step) {
      const bool lastEighth = step == 7;
      // Each note lasts 0.42 of a beat in a half-beat slot, which leaves a small gap before the
      // next. The last eighth jumps up an octave to lead into the next bar.
      loop.Place(bass, Bass(root - 12 + (lastEighth ? 12 : 0), beat * 0.42, 900, 2.0f),
                 start + step * 0.5, 0.45f);
      const bool accent = step == 0 || step == 4;
      // Accented chords last 0.45 of a beat, about 193 ms, and the muted ones 0.2, about 86 ms.
      loop.Place(guitar, PowerChord(root, beat * (accent ? 0.45 : 0.2), 3.0f), start + step * 0.5,
                 accent ? 0.45f : 0.28f);
    }
    loop.Place(pads, Pad(Voicing(chord), bar * 0.97, 1100), start, 0.35f);

    // Rock beat: kick on 1, 3 and the "and" of 3; snare on 2 and 4; eighth hats.
    loop.Place(drums, kick, start, 0.9f);
    loop.Place(drums, kick, start + 2.0, 0.8f);
    loop.Place(drums, kick, start + 2.5, 0.6f);
    loop.Place(drums, snare, start + 1.0, 0.55f);
    // Bars 8 and 16 close the two halves of the piece.
    const bool fillBar = b == 7 || b == 15;
    if (fillBar) {
      // Six sixteenths from beat 2.5 to 3.75 of the bar, rising from 0.3 to 0.55. The third falls
      // on beat 3, so the usual backbeat there is left out.
      for (int step = 0; step < 6; ++step) {
        loop.Place(drums, snare, start + 2.5 + step * 0.25, 0.3f + 0.05f * step);
      }
    } else {
      loop.Place(drums, snare, start + 3.0, 0.6f);
    }
    for (int step = 0; step < 8; ++step) {
      const bool open = step == 7 && !fillBar;
      loop.Place(drums, open ? openHat : closedHat, start + step * 0.5,
                 step % 2 == 0 ? 0.28f : 0.16f);
    }
    // Marks the start of each half; the second crash falls on beat 32, where the lead enters.
    if (b == 0 || b == 8) {
      loop.Place(drums, crash, start, 0.2f);
    }
  }

  // A lead over the second half: a short E minor pentatonic call and answer.
  struct LeadNote {
    // Beats count from the start of the loop, not of the bar.
    double beat, length, midi;
  };
  const LeadNote melody[] = {
      {32.0, 1.5, 76}, {33.5, 0.5, 74}, {34.0, 1.0, 71}, {35.0, 1.0, 69}, {36.0, 2.0, 71},
      {38.0, 1.0, 67}, {39.0, 1.0, 69}, {40.0, 1.5, 76}, {41.5, 0.5, 79}, {42.0, 1.0, 78},
      {43.0, 1.0, 76}, {44.0, 3.0, 74}, {47.0, 1.0, 71}, {48.0, 1.5, 72}, {49.5, 0.5, 71},
      {50.0, 2.0, 69}, {52.0, 1.5, 72}, {53.5, 0.5, 74}, {54.0, 2.0, 76}, {56.0, 1.5, 75},
      {57.5, 0.5, 76}, {58.0, 2.0, 78}, {60.0, 4.0, 75},
  };
  for (const LeadNote& note : melody) {
    // A width of 0.5 gives a square wave, with a hollower tone than the default 0.35.
    loop.Place(lead, Pluck(note.midi, note.length * beat, 0.5), note.beat, 0.45f);
  }
  MixInto(lead, Echoes(lead, beat * 0.75, 0.3f, 3000, 2), 0.7f);

  Signal mix;
  MixInto(mix, guitar, 0.75f);
  MixInto(mix, bass, 0.9f);
  MixInto(mix, pads, 0.6f);
  MixInto(mix, Reverb(pads, 0.8, 0.4, 1.5), 0.2f);
  MixInto(mix, lead, 0.55f);
  MixInto(mix, Reverb(lead, 0.75, 0.5, 1.5), 0.2f);
  MixInto(mix, drums, 1.0f);
  MixInto(mix, Reverb(drums, 0.45, 0.5, 0.8), 0.07f);
  // The last lead note starts at beat 60 and is given four beats, so its ring and echoes pass beat
  // 64 and rely on the fold.
  return Master(loop, std::move(mix));
}

}  // namespace gensounds
