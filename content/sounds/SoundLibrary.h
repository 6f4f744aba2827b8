#pragma once

#include <filesystem>
#include <span>
#include <string_view>

#include "engine/audio/AudioClip.h"

namespace content {

// The game's sounds by name: the stem of a file in the sound folder
// ("gun_pistol", "footstep_run_2", "voice_enemy_down_1", "music_menu" …). A
// sound loads, as mono, on first use and stays loaded. A missing or unreadable
// file is logged once and gives a null clip, which sources play as nothing, so
// a run without the files (a bare headless build) still works.
engine::AudioClipRef Sound(std::string_view name);

// Every name Sound knows, in the order of the catalogue.
std::span<const std::string_view> SoundNames();

// The folder the files are read from: ContentFolder(ContentKind::Sounds), the source tree's
// content/sounds/ogg or an installed copy's own. Tests may point it elsewhere; setting it
// forgets every loaded sound.
const std::filesystem::path& SoundFolder();
void SetSoundFolder(std::filesystem::path folder);

}  // namespace content
