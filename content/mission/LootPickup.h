#pragma once

#include "engine/core/Prefab.h"

namespace content {

// The loot a killed enemy leaves: a trigger on the pickup layer that the player walks into,
// a glow rising from the ground in one of three colours, and the reward turning above it: a
// grenade, a medical kit or one of the player's weapons (the AK-47, the shotgun, the SMG, the
// sniper rifle), every glow and model hidden until the drop picks one of each.
engine::Prefab LootPickupPrefab();

}  // namespace content
