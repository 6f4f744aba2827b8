/*
 * Counts hits, head hits and kills, and stamps the latest hit and kill with the world clock, so
 * elapsed times are worked out when asked for.
 */
#include "content/range/RangeScore.h"

#include "engine/core/World.h"

namespace content {

void RangeScore::CountHit(bool head) {
  ++hits;
  if (head) {
    ++headHits;
  }
  lastHitWasHead_ = head;
  lastHitTime_ = world().clock().time();
}

void RangeScore::CountKill() {
  ++kills;
  lastKillTime_ = world().clock().time();
}

double RangeScore::SecondsSinceHit() const {
  return world().clock().time() - lastHitTime_;
}

double RangeScore::SecondsSinceKill() const {
  return world().clock().time() - lastKillTime_;
}

}  // namespace content
