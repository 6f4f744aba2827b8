#pragma once

#include <limits>

#include "engine/core/Component.h"
#include "kit/UpdateOrder.h"

namespace content {

// The range's tally: the player's hits, how many of them struck a head, and kills, and when the
// latest hit and kill came. RangeHud shows it.
class RangeScore : public engine::Component {
 public:
  int UpdateOrder() const override { return kit::kUpdateGameRules; }

  int hits = 0;
  int headHits = 0;  // counted in hits as well
  int kills = 0;

  void CountHit(bool head);
  void CountKill();

  // Scaled seconds since the latest hit or kill; infinity before the first.
  double SecondsSinceHit() const;
  double SecondsSinceKill() const;
  bool lastHitWasHead() const { return lastHitWasHead_; }

 private:
  double lastHitTime_ = -std::numeric_limits<double>::infinity();
  double lastKillTime_ = -std::numeric_limits<double>::infinity();
  bool lastHitWasHead_ = false;
};

}  // namespace content
