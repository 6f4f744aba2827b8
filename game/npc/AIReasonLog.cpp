/*
 * Keeps an NPC's latest mode switches in a fixed ring, which Record overwrites oldest first and
 * Recent reads newest first, and gives each mode a short name.
 */
#include "game/npc/AIReasonLog.h"

#include <cassert>

namespace game {

const char* AIModeName(AIMode mode) {
  switch (mode) {
    case AIMode::Idle:
      return "idle";
    case AIMode::Spawning:
      return "spawning";
    case AIMode::Inert:
      return "inert";
    case AIMode::Patrol:
      return "patrol";
    case AIMode::StandWatch:
      return "watch";
    case AIMode::Attack:
      return "attack";
    case AIMode::Hunt:
      return "hunt";
  }
  return "?";
}

void AIReasonLog::Record(double time, AIMode mode, const char* reason) {
  entries_[next_] = Entry{time, mode, reason};
  next_ = (next_ + 1) % kCapacity;
  if (count_ < kCapacity) {
    ++count_;
  }
}

const AIReasonLog::Entry& AIReasonLog::Recent(size_t index) const {
  assert(index < count_ && "AIReasonLog::Recent: ask only for index < size()");
  // next_ is one past the newest entry: with next_ 2 and index 3, (2 + 8 - 1 - 3) % 8 reads slot
  // 6.
  return entries_[(next_ + kCapacity - 1 - index) % kCapacity];
}

}  // namespace game
