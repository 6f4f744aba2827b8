#include "content/sounds/SoundLibrary.h"

#include <algorithm>
#include <cassert>
#include <string>
#include <unordered_map>

#include "content/ContentPaths.h"
#include "engine/audio/AudioClipLoader.h"
#include "engine/core/Log.h"
#include "engine/core/RebuildableCaches.h"

namespace content {
namespace {

// Every file tools/gen-sounds/generate writes.
constexpr std::string_view kNames[] = {
    // Weapons
    "gun_pistol", "gun_rifle_ak47", "gun_rifle_m4", "gun_shotgun", "gun_smg", "gun_sniper",
    "gun_silenced", "weapon_reload", "weapon_empty", "grenade_bounce", "grenade_explosion",
    // Footsteps
    "footstep_walk_1", "footstep_walk_2", "footstep_walk_3", "footstep_walk_4", "footstep_run_1",
    "footstep_run_2", "footstep_run_3", "footstep_run_4", "footstep_metal_1", "footstep_metal_2",
    "footstep_wood_1", "footstep_wood_2",
    // Bullet impacts and feedback to the player
    "impact_concrete", "impact_metal", "impact_wood", "impact_flesh", "impact_dirt", "impact_sand",
    "impact_snow", "hit_marker", "headshot_sting", "pickup", "ui_click",
    // Melee
    "melee_swing", "melee_hit",
    // Voices without words
    "grunt_damage", "death_1", "death_2",
    // Voice lines, each in two voices
    "voice_stay_here_1", "voice_stay_here_2", "voice_follow_me_1", "voice_follow_me_2",
    "voice_moving_1", "voice_moving_2", "voice_enemy_spotted_1", "voice_enemy_spotted_2",
    "voice_take_that_1", "voice_take_that_2", "voice_enemy_down_1", "voice_enemy_down_2",
    "voice_headshot_1", "voice_headshot_2", "voice_lets_go_1", "voice_lets_go_2",
    "voice_reloading_1", "voice_reloading_2", "voice_cover_me_1", "voice_cover_me_2",
    // Music loops
    "music_menu", "music_gameplay",
    // Each environment's ambience, looping
    "ambience_desert", "ambience_snow", "ambience_harbour"};

struct Library {
  std::filesystem::path folder = ContentFolder(ContentKind::Sounds);
  std::unordered_map<std::string, engine::AudioClipRef> loaded;  // null: failed, not retried
  bool folderChecked = false;
  bool folderMissing = false;
};

// Decoded clips that only the library still holds (no source has them) are let go when memory
// is short; the next ask decodes them again.
size_t DropUnheldClips(Library& library) {
  size_t freed = 0;
  std::erase_if(library.loaded, [&freed](const auto& entry) {
    const engine::AudioClipRef& clip = entry.second;
    if (!clip || clip.use_count() > 1) {
      return false;
    }
    freed += clip->samples().size() * sizeof(float);
    return true;
  });
  return freed;
}

Library& TheLibrary() {
  static Library library;
  static const bool registered = [] {
    engine::RegisterRebuildableCache("decoded sounds",
                                     [] { return DropUnheldClips(TheLibrary()); });
    return true;
  }();
  (void)registered;
  return library;
}

// Used by the assertion only, so optimised builds leave it out.
[[maybe_unused]] bool IsKnown(std::string_view name) {
  return std::find(std::begin(kNames), std::end(kNames), name) != std::end(kNames);
}

}  // namespace

engine::AudioClipRef Sound(std::string_view name) {
  assert(IsKnown(name) && "unknown sound: add it to kNames in content/sounds/SoundLibrary.cpp");
  Library& library = TheLibrary();
  const std::string key(name);
  if (auto found = library.loaded.find(key); found != library.loaded.end()) {
    return found->second;
  }

  // A missing folder is one problem, reported once, not one per sound.
  if (!library.folderChecked) {
    library.folderChecked = true;
    library.folderMissing = !std::filesystem::is_directory(library.folder);
    if (library.folderMissing) {
      engine::Log::Warning("the sound folder {} does not exist; the game plays without sounds",
                           library.folder.string());
    }
  }
  engine::AudioClipRef clip;
  if (!library.folderMissing) {
    // The loader logs its own failure; a clip that fails stays null.
    auto result = engine::LoadAudioClip(library.folder / (key + ".ogg"), {.downmixToMono = true});
    if (result) {
      clip = std::move(result.Value());
    }
  }
  library.loaded.emplace(key, clip);
  return clip;
}

std::span<const std::string_view> SoundNames() {
  return kNames;
}

const std::filesystem::path& SoundFolder() {
  return TheLibrary().folder;
}

void SetSoundFolder(std::filesystem::path folder) {
  Library fresh;
  fresh.folder = std::move(folder);
  TheLibrary() = std::move(fresh);
}

}  // namespace content
