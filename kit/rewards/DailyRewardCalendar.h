#pragma once

#include <array>
#include <chrono>
#include <functional>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/EventList.h"

namespace kit {

// One reward of the week: the player takes it on a calendar day of their own after the one
// before it.
struct DailyRewardTile {
  int day = 1;                  // 1 to 7
  bool claimed = false;         // taken in the current week
  bool claimable = false;       // waiting to be taken today
  engine::EventList<> OnClaim;  // raised once per claim, after the claim is stored
};

// A week of seven daily rewards kept in the world's key-value store. The tiles are taken in
// order, at most one a calendar day of the player's local time; a missed day only waits, and
// after the seventh the week starts again at the first. Its whole state is two stored values
// written together, so a claim is either recorded or not at all:
//  - a clock set back never reopens a day already claimed (nothing is claimable until the
//    clock passes the day of the last claim again);
//  - a clock set forward opens the next tile only, however many days it skips.
class DailyRewardCalendar : public engine::Component {
 public:
  static constexpr int kTileCount = 7;
  // Tiles taken in the current week (0 to 7), and the local day of the last claim counted
  // from 1970-01-01 (absent until the first claim).
  static constexpr std::string_view kClaimedKey = "dailyRewardClaimed";
  static constexpr std::string_view kLastClaimDayKey = "dailyRewardLastDay";

  using Clock = std::function<std::chrono::local_days()>;

  // Today's date in the player's local time; the system's clock and time zone when unset.
  Clock clock;
  // Scaled seconds after the calendar starts at which OnStartCheck is raised, once.
  double startCheckDelay = 3.0;
  engine::EventList<> OnStartCheck;
  engine::EventList<> OnTilesRefreshed;

  std::array<DailyRewardTile, kTileCount> tiles;

  DailyRewardCalendar();

  // Reads the stored state against today's date into the tiles.
  void RefreshTiles();
  bool AnyClaimable() const;
  // Claims tile `index` (0 to 6) when it is the claimable one: stores the claim, refreshes the
  // tiles, then raises the tile's OnClaim. False, with nothing changed, when it is not
  // claimable, there is no store, or the store refused the write.
  bool ClaimTile(int index);

  static std::chrono::local_days LocalToday();

 protected:
  void Start() override;

 private:
  struct Week {
    int claimed = 0;         // tiles taken in the week shown today
    bool openToday = false;  // the next tile may be taken today
  };
  Week ReadWeek() const;
  std::chrono::local_days Today() const;
};

}  // namespace kit
