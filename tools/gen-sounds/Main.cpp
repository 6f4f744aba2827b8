// gen-sounds: synthesises the game's effects and music into Ogg Vorbis files.
//   gen_sounds OUTPUT_DIR [--wav WAV_DIR]   every synthesised sound
//   gen_sounds --encode IN.wav OUT.ogg      one recorded sound (the voice lines)
// Run through tools/gen-sounds/generate, which also records the voice lines.

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "Ambience.h"
#include "Dsp.h"
#include "Foley.h"
#include "Music.h"
#include "SoundFile.h"
#include "Vocal.h"
#include "Weapons.h"

namespace {

using gensounds::Signal;

// One row of the output list. The name becomes the file stem for the Ogg file and the optional WAV
// copy. The make function runs when main reaches the row, so building the list renders no audio.
struct Entry {
  std::string name;
  std::function<Signal()> make;
  double peakDb;   // loudness class: shots loudest, feedback and steps under them
  double quality;  // Vorbis quality: music needs more than a click does
};

// Returns every sound in the order main renders it. Names must stay distinct, because two rows
// with one name would write to the same path.
std::vector<Entry> Catalogue() {
  using namespace gensounds;
  constexpr double kEffect = 0.2;  // Vorbis quality
  constexpr double kMusic = 0.3;
  std::vector<Entry> entries = {
      {"gun_pistol", PistolShot, -0.5, kEffect},
      {"gun_rifle_ak47", AkRifleShot, -0.5, kEffect},
      {"gun_rifle_m4", M4RifleShot, -0.5, kEffect},
      {"gun_shotgun", ShotgunShot, -0.5, kEffect},
      {"gun_smg", SmgShot, -1.0, kEffect},
      {"gun_sniper", SniperShot, -0.3, kEffect},
      {"gun_silenced", SilencedShot, -4.0, kEffect},
      {"weapon_reload", Reload, -4.0, kEffect},
      {"weapon_empty", EmptyClick, -6.0, kEffect},
      {"grenade_bounce", GrenadeBounce, -5.0, kEffect},
      {"grenade_explosion", Explosion, -0.3, kEffect},
      {"impact_concrete", ConcreteImpact, -5.0, kEffect},
      {"impact_metal", MetalImpact, -6.0, kEffect},
      {"impact_wood", WoodImpact, -5.0, kEffect},
      {"impact_flesh", FleshImpact, -5.0, kEffect},
      {"impact_dirt", DirtImpact, -7.0, kEffect},
      {"impact_sand", SandImpact, -9.0, kEffect},
      {"impact_snow", SnowImpact, -8.0, kEffect},
      {"melee_swing", MeleeSwing, -7.0, kEffect},
      {"melee_hit", MeleeHit, -4.0, kEffect},
      {"hit_marker", HitMarker, -8.0, kEffect},
      {"headshot_sting", HeadshotSting, -4.0, kEffect},
      {"pickup", Pickup, -6.0, kEffect},
      {"ui_click", UiClick, -4.5, kEffect},
      {"grunt_damage", DamageGrunt, -3.0, kEffect},
      {"death_1", [] { return DeathCry(0); }, -3.0, kEffect},
      {"death_2", [] { return DeathCry(1); }, -3.0, kEffect},
      {"music_menu", MenuMusic, -1.0, kMusic},
      {"music_gameplay", GameplayMusic, -1.0, kMusic},
      {"ambience_desert", DesertAmbience, -6.0, kMusic},
      {"ambience_snow", SnowAmbience, -6.0, kMusic},
      {"ambience_harbour", HarbourAmbience, -6.0, kMusic},
  };
  // Takes count from 0 in code but from 1 in file names, so take 0 becomes footstep_walk_1. The
  // lambdas capture the number by value because they are called after this loop has ended.
  for (int take = 0; take < 4; ++take) {
    const std::string number = std::to_string(take + 1);
    entries.push_back(
        {"footstep_walk_" + number, [take] { return WalkStep(take); }, -9.0, kEffect});
    entries.push_back({"footstep_run_" + number, [take] { return RunStep(take); }, -7.0, kEffect});
  }
  for (int take = 0; take < 2; ++take) {
    const std::string number = std::to_string(take + 1);
    entries.push_back(
        {"footstep_metal_" + number, [take] { return MetalStep(take); }, -8.0, kEffect});
    entries.push_back(
        {"footstep_wood_" + number, [take] { return WoodStep(take); }, -8.0, kEffect});
  }
  return entries;
}

// Matches kEffect, which is local to Catalogue and out of reach here.
constexpr double kVoiceQuality = 0.2;

// Converts one recording and returns the process exit code. An empty error string means success,
// so the write is skipped when the read reports a problem. No peak normalisation is applied here,
// unlike the synthesised sounds.
int Encode(const std::filesystem::path& input, const std::filesystem::path& output) {
  Signal sound;
  std::string error = gensounds::ReadWav(input, sound);
  if (error.empty()) {
    error = gensounds::WriteOgg(output, sound, kVoiceQuality);
  }
  if (!error.empty()) {
    std::fprintf(stderr, "gen-sounds: %s\n", error.c_str());
    return 1;
  }
  return 0;
}

}  // namespace

// Exits with 0 on success, 1 when reading or writing a sound fails and 2 on a bad command line.
int main(int argc, char** argv) {
  // Tested before the folder form because both can have argc 4. Wrapping the argument in
  // std::string compares the text rather than two pointers.
  if (argc == 4 && std::string(argv[1]) == "--encode") {
    return Encode(argv[2], argv[3]);
  }
  if (argc != 2 && !(argc == 4 && std::string(argv[2]) == "--wav")) {
    std::fprintf(stderr, "usage: %s OUTPUT_DIR [--wav WAV_DIR] | --encode IN.wav OUT.ogg\n",
                 argv[0]);
    return 2;
  }
  const std::filesystem::path output = argv[1];
  // An empty path stands for "no WAV copies" through the rest of main.
  const std::filesystem::path wavFolder = argc == 4 ? argv[3] : "";
  std::filesystem::create_directories(output);
  if (!wavFolder.empty()) {
    std::filesystem::create_directories(wavFolder);
  }

  // Renders, writes and frees one sound per pass, so the whole set is not held in memory together.
  for (const Entry& entry : Catalogue()) {
    Signal sound = entry.make();
    // Levels the sound before either file is written, so the Ogg and WAV copies share the same
    // peak.
    gensounds::NormalizePeak(sound, entry.peakDb);
    std::string error = gensounds::WriteOgg(output / (entry.name + ".ogg"), sound, entry.quality);
    if (error.empty() && !wavFolder.empty()) {
      error = gensounds::WriteWav(wavFolder / (entry.name + ".wav"), sound);
    }
    // The first failure ends the run. Files written by earlier passes stay on disk.
    if (!error.empty()) {
      std::fprintf(stderr, "gen-sounds: %s\n", error.c_str());
      return 1;
    }
    // The cast makes this a floating-point division, so short sounds do not print as 0 seconds.
    std::printf("%-20s %6.2f s\n", entry.name.c_str(), sound.size() / double(gensounds::kRate));
  }
  return 0;
}
