#pragma once

#include <vector>

#include "engine/core/Prefab.h"

namespace content {

// The enemies of a career mission, one template per kind of soldier, each on the enemy side
// with the NPC behaviour, the kit's damage, hit zones and attack, a kill report for the level
// and a damage-direction marker for the player, all waiting switched off for the spawner's
// SetMyReady:
//   Rifleman   olive fatigues and helmet; the AK-47 (30 rounds, 2 s reload); plain armour.
//   Scout      sand shirt, cap and goggles; the SMG (40 rounds, quick reload, short reach);
//              lightly dressed, every hit counts for a quarter more.
//   Gunner     dark grey with a backpack; the M4 (30 rounds, slow reload, long reach) and a
//              plated vest and helmet: hits count for 0.6, some two thirds more to bring down.
// The spawner gives every enemy of a level the same hit points; what a kind shrugs off or takes
// more of is its hit zones' share, so its hit points in effect are the level's over that share.
std::vector<engine::Prefab> EnemyTemplates();
// Builds every kind's meshes ahead of the first spawn.
void PrepareEnemyModels();

}  // namespace content
