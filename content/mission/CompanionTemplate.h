#pragma once

#include "engine/core/Prefab.h"

namespace content {

// A companion of the player's team in a team deathmatch: a soldier of the player's side
// (woodland green, blue patches), ready to play as soon as it is made, that the player's shots
// cannot hurt. Its deaths are reported to the match like the opponents'.
engine::Prefab CompanionTemplate();

}  // namespace content
