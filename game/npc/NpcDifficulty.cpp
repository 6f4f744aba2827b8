/*
 * Turns a level into one set of difficulty values. The constructor asserts that rows exist and
 * ascend, which ForLevel relies on to find the pair around a level and have Blend mix them. Levels
 * outside the table get the nearest end row unchanged.
 */
#include "game/npc/NpcDifficulty.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <utility>

#include "engine/math/MathUtil.h"

namespace game {
namespace {

NpcDifficulty Blend(const NpcDifficulty& a, const NpcDifficulty& b, float t) {
  auto mix = [t](float from, float to) { return engine::Lerp(from, to, t); };
  // Counts round to the nearest whole: 3 to 6 at t 0.5 gives 4.5, so 5 shots.
  auto mixCount = [t](int from, int to) {
    return static_cast<int>(
        std::lround(engine::Lerp(static_cast<float>(from), static_cast<float>(to), t)));
  };
  // A field not mixed here would keep its struct default between rows.
  NpcDifficulty blended;
  blended.inaccuracy = mix(a.inaccuracy, b.inaccuracy);
  blended.fireRate = mix(a.fireRate, b.fireRate);
  blended.burstShots = mixCount(a.burstShots, b.burstShots);
  blended.maximumExtraShots = mixCount(a.maximumExtraShots, b.maximumExtraShots);
  blended.lookInterval = mix(a.lookInterval, b.lookInterval);
  blended.firstShotsInaccuracy = mix(a.firstShotsInaccuracy, b.firstShotsInaccuracy);
  blended.settleSeconds = mix(a.settleSeconds, b.settleSeconds);
  blended.movingTargetInaccuracy = mix(a.movingTargetInaccuracy, b.movingTargetInaccuracy);
  return blended;
}

}  // namespace

DifficultyTable::DifficultyTable(std::vector<Row> rows, int teamDeathmatchLevel)
    : rows_(std::move(rows)), teamDeathmatchLevel_(teamDeathmatchLevel) {
  assert(!rows_.empty() && "a DifficultyTable needs at least one row");
  assert(std::is_sorted(rows_.begin(), rows_.end(),
                        [](const Row& a, const Row& b) { return a.level < b.level; }) &&
         "DifficultyTable rows go in ascending level");
}

NpcDifficulty DifficultyTable::ForLevel(int level) const {
  if (level <= rows_.front().level) {
    return rows_.front().values;
  }
  for (size_t i = 1; i < rows_.size(); ++i) {
    const Row& below = rows_[i - 1];
    const Row& above = rows_[i];
    if (level <= above.level) {
      // Earlier rows failed the test, so level exceeds below.level and t is above 0 and at most 1:
      // rows at 1 and 5 put level 2 at 0.25.
      const float t = static_cast<float>(level - below.level) /
                      static_cast<float>(std::max(1, above.level - below.level));
      return Blend(below.values, above.values, t);
    }
  }
  return rows_.back().values;
}

}  // namespace game
