#pragma once

#include <filesystem>
#include <string_view>

#include "engine/core/Result.h"
#include "game/npc/NpcDifficulty.h"

namespace engine {
class World;
}

namespace content {

// Reads the NPC difficulty file: {"teamDeathmatchLevel": N, "levels": [ {level, inaccuracy,
// fireRate, burstShots, maximumExtraShots, lookInterval, firstShotsInaccuracy, settleSeconds,
// movingTargetInaccuracy} ]}. Every field of a row is required; rows go in strictly ascending
// level from 1 up; counts are whole numbers of at least 1 (extra shots at least 0), times and
// errors positive (the settle time and the moving-target error may be 0). A bad file is
// refused with a message naming the row and the field.
engine::Result<game::DifficultyTable> LoadDifficultyFile(const std::filesystem::path& file);
engine::Result<game::DifficultyTable> ParseDifficulty(std::string_view jsonText);

// content/data/difficulty.json in the source tree.
std::filesystem::path DefaultDifficultyFile();

// Gives the world the difficulty table of the default file, once; a bad file is logged and
// leaves the world without one (the NPCs then keep their templates' values).
void ProvideDifficulty(engine::World& world);

}  // namespace content
