#pragma once

#include <array>
#include <cstddef>

namespace game {

// What an NPC is doing: the mode routine that runs it.
enum class AIMode { Idle, Spawning, Inert, Patrol, StandWatch, Attack, Hunt };

const char* AIModeName(AIMode mode);

// The last few mode switches of one NPC and why each happened, for the debug overlay and
// tests. Reasons are string literals, so recording allocates nothing.
class AIReasonLog {
 public:
  static constexpr size_t kCapacity = 8;

  struct Entry {
    double time = 0.0;  // scaled seconds
    AIMode mode = AIMode::Idle;
    const char* reason = "";
  };

  void Record(double time, AIMode mode, const char* reason);
  void Clear() { count_ = 0; }

  size_t size() const { return count_; }
  bool empty() const { return count_ == 0; }
  // 0 is the newest entry; size() - 1 the oldest kept.
  const Entry& Recent(size_t index) const;

 private:
  std::array<Entry, kCapacity> entries_{};
  size_t next_ = 0;
  size_t count_ = 0;
};

}  // namespace game
