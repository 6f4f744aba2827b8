#pragma once

#include <vector>

#include "engine/core/World.h"

namespace game {

// How well a computer-controlled fighter aims and how fast it reacts. On a phone an enemy
// that is deadly the moment it sees the player is no fun, so the first shots after a sighting
// are loose and tighten over settleSeconds, shots at a moving target spread more, and a cone
// that grows with the distance misses more at long range. The values tighten with the level.
struct NpcDifficulty {
  float inaccuracy = 0.03f;  // metres of aim error per metre to the target, once settled
  float fireRate = 0.12f;    // seconds between the shots of a burst
  int burstShots = 3;
  int maximumExtraShots = 3;
  float lookInterval = 0.3f;          // seconds between looks while unhurried
  float firstShotsInaccuracy = 1.0f;  // factor on the error just after spotting its target
  float settleSeconds = 0.0f;         // over which that factor eases back to 1
  // Metres of aim error per metre, added per metre per second the target moves.
  float movingTargetInaccuracy = 0.0f;
};

// Difficulty by level: each row holds from its level on, and the values between two rows
// are interpolated. One per world, provided by whoever loads the table (the scene's content).
class DifficultyTable {
 public:
  struct Row {
    int level = 1;
    NpcDifficulty values;
  };

  // Rows in ascending level; at least one.
  explicit DifficultyTable(std::vector<Row> rows, int teamDeathmatchLevel = 10);

  NpcDifficulty ForLevel(int level) const;
  // The level a team deathmatch plays at, where there are no career levels.
  int teamDeathmatchLevel() const { return teamDeathmatchLevel_; }

  static const DifficultyTable* Of(engine::World& world) {
    return world.services().Find<DifficultyTable>();
  }

 private:
  std::vector<Row> rows_;
  int teamDeathmatchLevel_;
};

}  // namespace game
